#pragma once

#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/raycast_hit_2d.hpp"
#include "game/core/i_can_take_damage.hpp"
#include "game/enemies/i_chasing_stone_aim.hpp"
#include "game/enemies/i_stomp_guard.hpp"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class Material;
class Rigidbody2D;
class SkeletonAnimation;
class TypeRegistry;
}  // namespace engine

namespace game {

class HealthBarEnemy;
class MotionController;

// The monkey boss: once Play() starts the fight it walks towards the player it sees on either
// side (left first), swings at him when he is within reach and then rests a moment, and, while
// it stands idle with him in sight, throws a stone at most every rateRangeAttacking seconds.
// A bullet makes it safe for 2 s, a stomp for 3 s: it then pulses pink, takes no hits and
// neither pushes nor is stomped. At no health it dies and the level is won. Its stones roll the
// way it faces.
class MonkeyBoss : public engine::Component,
                   public ICanTakeDamage,
                   public IStompGuard,
                   public IChasingStoneAim {
 public:
  // Walking and sight.
  float speed = 1;
  std::uint32_t playerLayer = 0;    // the player's layers, for every sight and hit test
  float distanceDetectPlayer = 10;  // length of the two sight rays
  // The swing: a circle of attackZone around centerPoint (an offset from the boss, in its own
  // facing), tested delayHit s after the swing starts.
  engine::Vec2 centerPoint{-1.2f, 1.2f};
  float attackZone = 2;
  float givePlayerDamage = 30;
  float delayHit = 0.1f;
  // Body contact: a push, and damageToPlayer (0: push only) at most every rateDamage s; a
  // stone waits rateDamage s after a contact.
  int damageToPlayer = 0;
  float rateDamage = 0.2f;
  // Stones: stoneBullet appears at attackPoint (an offset, in its own facing), at most one
  // every rateRangeAttacking s.
  engine::TemplateRef stoneBullet;
  engine::Vec2 attackPoint{-1.3f, 1.6f};
  float rateRangeAttacking = 5;
  float gravity = 35;
  // Health and death.
  float health = 100;
  engine::Handle<HealthBarEnemy> healthBar;
  std::string deadSound = "BossDead";
  float deadSoundVolume = 0.5f;

  std::shared_ptr<engine::Material> bossMaterial;  // tinted during safe time
  engine::Handle<engine::SkeletonAnimation> armatureRig;
  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::Rigidbody2D> rig;
  engine::Handle<MotionController> controller;

  // State.
  float nextDamage = 0;       // game time of the last body contact
  float nextRangeDamage = 0;  // game time of the last throw
  bool isSafeTime = false;
  engine::RaycastHit2D hit;  // the last sight test
  bool moving = false;       // walking and swinging: from Play(), but not while resting
  float direction = 1;       // its horizontal scale at first activation (facing the left)
  bool isDead = false;
  engine::Vec3 velocity{};  // only y is used (gravity)

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

  // Starts the fight (called by name by the level's zone).
  void Play();
  // Safe for `seconds`, unless it already is.
  void SetSafeTime(float seconds);
  void TakeDamage(float damage, engine::Vec2 force, engine::GameObject* instigator,
                  engine::Vec2 hitPoint) override;

  bool IgnoresStomps() const override;
  engine::Vec2 ChasingStoneDirection() const override;

  // The melee zone's centre and the stones' start in the world, by its facing.
  engine::Vec2 CenterPointWorld() const;
  engine::Vec2 AttackPointWorld() const;

 private:
  bool PlayerInZone() const;
  void Melee();
  void IdlePause(float min, float max);
  void Throw();
  void Contact(engine::Collider2D& other);
  void FaceAndBar(float scaleX);
  std::string LastAnimation() const;
};

}  // namespace game
