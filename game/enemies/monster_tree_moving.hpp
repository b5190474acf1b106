#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "game/core/i_can_take_damage.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// A tree that glides along its waypoints (offsets from where it starts), easing in and out
// and waiting at each; without `cyclic` it goes to the last one and back the same way. It
// shows up `delayTime` s after it is made, and a hit destroys it for the rest of the level.
class MonsterTreeMoving : public engine::Component, public ICanTakeDamage {
 public:
  std::vector<engine::Vec3> localWaypoints;
  std::vector<engine::Vec3> globalWaypoints;
  float speed = 1;
  bool cyclic = false;
  float waitTime = 0;
  float delayTime = 0;
  float easeAmount = 0;  // 0: linear
  int fromWaypointIndex = 0;
  float percentBetweenWaypoints = 0;
  float nextMoveTime = 0;

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void Awake() override;
  void Start() override;
  void Update() override;
  void TakeDamage(float damage, engine::Vec2 force, engine::GameObject* instigator,
                  engine::Vec2 hitPoint) override;

  // x^a / (x^a + (1 - x)^a) with a = easeAmount + 1.
  float Ease(float x) const;
  // This frame's displacement along the path.
  engine::Vec3 CalculatePlatformMovement();
};

}  // namespace game
