#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/core/field_codec.hpp"

namespace engine {

// The shape of a tween's progress over its duration. "In" starts slow, "Out" ends slow.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
};

// Eased progress for linear progress t; t is clamped to [0, 1], and 0 and 1 map to themselves.
float EaseValue(Ease ease, float t);

template <>
struct EnumTraits<Ease> {
  static constexpr std::array<std::pair<std::string_view, Ease>, 7> members{{
      {"Linear", Ease::Linear},
      {"InQuad", Ease::InQuad},
      {"OutQuad", Ease::OutQuad},
      {"InOutQuad", Ease::InOutQuad},
      {"InCubic", Ease::InCubic},
      {"OutCubic", Ease::OutCubic},
      {"InOutCubic", Ease::InOutCubic},
  }};
};

}  // namespace engine
