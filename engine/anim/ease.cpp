/*
 * Maps linear progress to eased progress with polynomials; the Out halves mirror the In ones
 * through the time left, so InOutCubic at 0.75 gives 1 - 4 * 0.25^3 = 0.9375.
 */
#include "engine/anim/ease.hpp"

#include <algorithm>

namespace engine {

float EaseValue(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float u = 1.0f - t;  // time left
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1.0f - u * u;
    case Ease::InOutQuad:
      return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.0f - u * u * u;
    case Ease::InOutCubic:
      return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
  }
  return t;
}

}  // namespace engine
