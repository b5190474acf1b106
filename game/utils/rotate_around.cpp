#include "game/utils/rotate_around.hpp"

#include <cmath>

#include "engine/core/transform.hpp"

namespace game {

void RotateAround::Update() {
  const float step = std::fabs(speed);
  transform().SetLocalRotation(transform().localRotation() + (isClockwise ? -step : step));
}

}  // namespace game
