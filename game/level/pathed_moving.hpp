#pragma once

#include "engine/core/component.hpp"
#include "game/level/waypoint_path.hpp"

namespace engine {
class TypeRegistry;
}

namespace game {

// Moves its object along its waypoints, carrying nobody: scenery, hazards and anything else
// that just travels a route. It starts `startDelay` seconds after the level opens (counted down
// even while paused) and stops while the game is paused. The displacement follows the object's
// own axes, so a turned object travels its route turned.
class PathedMoving : public engine::Component, public WaypointPath {
 public:
  float startDelay = 0;

  static void RegisterType(engine::TypeRegistry& types);

  void Start() override;
  void Update() override;
};

}  // namespace game
