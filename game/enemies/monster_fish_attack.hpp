#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "game/core/i_can_take_damage.hpp"
#include "game/flow/i_player_respawn_listener.hpp"

namespace engine {
class GameObject;
class Rigidbody2D;
class TypeRegistry;
}  // namespace engine

namespace game {

// The leaping fish: waits (kinematic) until its MonsterDetectPlayer zone calls Attack(), turns
// towards `attackdirection`, and after delayAttack s leaps along its turned "left" as a
// dynamic body. Any hit kills it (score, effect, colliders off); it then falls out of sight.
class MonsterFishAttack : public engine::Component,
                          public ICanTakeDamage,
                          public IPlayerRespawnListener {
 public:
  engine::Vec2 attackdirection{-1, 0};
  float attackForce = 750;
  float delayAttack = 0.35f;
  engine::TemplateRef deadFx;
  int scoreToAdd = 200;
  std::string deadSound = "KillMonster";
  float deadSoundVolume = 0.5f;
  std::string attackSound = "FishLeap";
  float attackSoundVolume = 0.5f;
  engine::Vec3 oldPosition{};
  float rotation = 0;  // degrees the fish turns before it leaps
  engine::Handle<engine::Rigidbody2D> rig;

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void Start() override;
  void Attack();
  void TakeDamage(float damage, engine::Vec2 force, engine::GameObject* instigator,
                  engine::Vec2 hitPoint) override;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint& checkpoint, GamePlayer& player) override;

  // Minus the unsigned angle between `direction` and (-1, 0), in degrees: (-1, -1) and (-1, 1)
  // both give -45.
  static float AttackRotation(engine::Vec2 direction);

 private:
  engine::Routine Leap();
  void SetCollidersEnabled(bool enabled);
};

}  // namespace game
