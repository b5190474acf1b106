#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "game/core/i_can_take_damage.hpp"
#include "game/level/waypoint_path.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// A tree that glides along its waypoints (see WaypointPath). It shows up `delayTime` s after
// it is made, and a hit destroys it for the rest of the level.
class MonsterTreeMoving : public engine::Component, public ICanTakeDamage, public WaypointPath {
 public:
  float delayTime = 0;

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void Awake() override;
  void Start() override;
  void Update() override;
  void TakeDamage(float damage, engine::Vec2 force, engine::GameObject* instigator,
                  engine::Vec2 hitPoint) override;
};

}  // namespace game
