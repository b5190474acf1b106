/*
 * Moves an object along its waypoints: Start places them around its first position, then Update
 * asks WaypointPath for each frame's displacement and applies it.
 */
#include "game/level/pathed_moving.hpp"

#include <cmath>

#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "game/flow/game_manager.hpp"

namespace game {

void PathedMoving::RegisterType(engine::TypeRegistry& types) {
  auto type = types.Register<PathedMoving>("PathedMoving");
  type.Field("startDelay", &PathedMoving::startDelay);
  WaypointPath::RegisterFields(type);
}

void PathedMoving::Start() {
  PlaceWaypoints(transform().position());
}

void PathedMoving::Update() {
  const float dt = static_cast<float>(time().deltaTime);
  if (startDelay > 0) {
    startDelay -= dt;
    // The frame that uses up the delay does not move either; its leftover time is dropped.
    return;
  }
  if (GameManager::Instance && GameManager::Instance->isPauseGame) return;
  const engine::Vec3 d =
      CalculatePlatformMovement(static_cast<float>(time().time), dt, transform().position());
  // Along the object's own axes: turned by its rotation about z.
  const float radians = transform().rotation() * engine::kDeg2Rad;
  // At 90 degrees c is 0 and s is 1, so a step (1, 0) becomes (0, 1).
  const float c = std::cos(radians), s = std::sin(radians);
  transform().Translate({d.x * c - d.y * s, d.x * s + d.y * c, d.z});
}

}  // namespace game
