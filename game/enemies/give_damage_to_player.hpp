#pragma once

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Collider2D;
class TypeRegistry;
}  // namespace engine

namespace game {

// Contact damage, on an enemy's (or a shot's, or a hazard's) object next to its trigger: the
// playing player who touches it is thrown away and loses `damageToPlayer`, at most once per
// `rateDamage` seconds. A god-mode player kills the toucher instead; a player who has just
// stomped the enemy (its "KillOnHead" child) is spared by the body for `rateDamage` seconds.
class GiveDamageToPlayer : public engine::Component {
 public:
  int damageToPlayer = 1;  // 0: no contact damage
  float rateDamage = 0.2f;
  bool pushPlayerBack = true;                  // the strong push
  engine::Vec2 pushPlayerBackMinForce{10, 5};  // its minimum speeds
  bool smallPushPlayerBack = true;             // the weak push, when the strong one is off
  bool pushEnemyBack = true;                   // the enemy recoils too
  float damageOnHead = 0;                      // dealt to the enemy by a god-mode touch
  bool isDestroyWhenHitPlayer = false;         // shots and hazards that vanish on a hit
  engine::TemplateRef destroyFx;
  float nextDamage = 0;  // game time of the last contact that counted

  static void RegisterType(engine::TypeRegistry& types);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

 private:
  void Contact(engine::Collider2D& other);
};

}  // namespace game
