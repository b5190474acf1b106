#pragma once

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Collider2D;
class TypeRegistry;
}  // namespace engine

namespace game {

// The stomp, on a child named "KillOnHead" whose trigger covers the top of an enemy: the
// playing player falling onto it from above bounces off and hurts the parent by
// `damageOnHead`. Two touches within `rateDamage` count once; an enemy that is an IStompGuard
// may refuse the stomp.
class KillOnHead : public engine::Component {
 public:
  float rateDamage = 0.2f;
  engine::Vec2 pushPlayerUpForce{5, 20};  // the bounce: x along his facing, y upwards
  float damageOnHead = 1;
  engine::TemplateRef destroyFx;  // at the trigger, on a stomp
  float nextDamage = 0;           // last contact by the playing player, stomp or not
  float killOnHeadTime = 0;       // last stomp that reached the enemy (GiveDamageToPlayer reads it)

  static void RegisterType(engine::TypeRegistry& types);

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
