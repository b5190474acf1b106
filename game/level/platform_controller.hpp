#pragma once

#include "engine/core/handle.hpp"
#include "game/level/carrying_platform.hpp"
#include "game/level/waypoint_path.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class FireBall;

// A platform that travels its waypoints and carries its riders (see CarryingPlatform). It
// waits `startDelay` seconds after the level opens, counting them down even while the game is
// paused; the route itself stops while paused. A fire ball riding such a route turns over on
// its way up.
class PlatformController : public CarryingPlatform, public WaypointPath {
 public:
  float startDelay = 0;
  engine::Handle<FireBall> fireBall;  // a fire ball on the same object, found at start

  static void RegisterType(engine::TypeRegistry& types);
  // A plank of wood three units wide on the "Platform" layer carrying the player and monsters.
  static void BuildTemplate(engine::GameObject& root);

  void Start() override;
  void Update() override;
};

}  // namespace game
