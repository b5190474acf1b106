#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/core/i_can_take_damage.hpp"

namespace engine {
class Animator;
class GameObject;
class Rigidbody2D;
class SkeletonAnimation;
class TypeRegistry;
}  // namespace engine

namespace game {

class HealthBarEnemy;

// The stone boss: stands where the level puts it and, once Play() starts the fight, throws a
// stone every minAttackTime to maxAttackTime seconds while the game is played. Play() also
// shuts the arena behind the player: the level's left border comes to 13 units left of the
// boss and the screen no longer scrolls back. Every hit costs it damagePerHit, whatever hit it
// (ten hits with the shipped values). At no health it dies and the level is won. Its body does
// not hurt unless the level gives it contact damage.
class StoneBoss : public engine::Component, public ICanTakeDamage {
 public:
  float health = 100;
  float damagePerHit = 10;
  engine::Handle<HealthBarEnemy> healthBar;
  // Stones: stoneBullet at attackPoint (an offset from the boss, in its own facing).
  engine::TemplateRef stoneBullet;
  engine::Vec2 attackPoint{-1.1f, 1.6f};
  float minAttackTime = 2, maxAttackTime = 4;
  float arenaWidth = 13;  // the left border comes this far left of the boss
  std::string deadSound = "BossDead";
  float deadSoundVolume = 0.5f;
  bool isDead = false;

  // A frame animator whose "attack" calls ThrowStone() by name; without one, the skeleton's
  // "shot" throws throwMoment seconds into it.
  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::SkeletonAnimation> armatureRig;
  float throwMoment = 0.3f;
  engine::Handle<engine::Rigidbody2D> rig;

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void Start() override;

  // Starts the fight (called by name by the level's zone).
  void Play();
  // A stone at attackPoint, now (the art's throw calls it).
  void ThrowStone();
  void TakeDamage(float damage, engine::Vec2 force, engine::GameObject* instigator,
                  engine::Vec2 hitPoint) override;

 private:
  void Attack(float delay);
};

}  // namespace game
