/*
 * Adds a fixed step to the object's local rotation on each update.
 */
#include "game/utils/rotate_around.hpp"

#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"

namespace game {

void RotateAround::Update() {
  // The sign of speed is dropped, so -3 and 3 both turn by 3 and isClockwise alone picks the
  // direction.
  const float step = std::fabs(speed);
  transform().SetLocalRotation(transform().localRotation() + (isClockwise ? -step : step));
}

void RotateAround::RegisterType(engine::TypeRegistry& types) {
  types.Register<RotateAround>("RotateAround")
      .Field("speed", &RotateAround::speed)
      .Field("isClockwise", &RotateAround::isClockwise);
}

}  // namespace game
