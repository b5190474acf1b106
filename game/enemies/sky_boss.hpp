#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/core/i_can_take_damage.hpp"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class Rigidbody2D;
class SkeletonAnimation;
class TypeRegistry;
}  // namespace engine

namespace game {

class HealthBarEnemy;

// The sky boss: drifts slowly between its back-up points, dives at the player after a random
// wait of attackMin to attackMax seconds, and after reaching him (or being hit) flies back fast
// to one of the points and waits for its next dive. It flies through the level. It has no safe
// time: every hit counts and sends it back. At no health it falls with a kick upwards, is gone
// 3 s later, and the level is won.
class SkyBoss : public engine::Component, public ICanTakeDamage {
 public:
  // Flight.
  float speedFly = 3;                   // patrols at half of it, retreats at twice it
  float speedAttack = 0;                // the dive's speed: every level sets its own
  float attackMin = 5, attackMax = 10;  // the wait before a dive, seconds
  // Where it patrols and retreats to: offsets from where it starts (PointBackUps are those
  // points in the world, placed at its first activation). At least one.
  std::vector<engine::Vec2> localPointBackUps{{-4, 0}, {4, 0}, {0, 2}};
  std::vector<engine::Vec2> PointBackUps;
  // Body contact.
  int damageToPlayer = 0;
  float rateDamage = 0.2f;
  // Health and sounds.
  float health = 100;
  engine::Handle<HealthBarEnemy> healthBar;
  std::string deadSound = "BossDead";
  float deadSoundVolume = 0.5f;
  std::string attackSound = "BossDive";  // at the start of a dive, optional
  float attackSoundVolume = 0.5f;

  engine::Handle<engine::SkeletonAnimation> armatureRig;
  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::Rigidbody2D> rig;

  // State.
  engine::Vec2 pointBackUp{};         // the retreat's target
  engine::Vec2 currentPatrolPoint{};  // the patrol's target
  bool attack = false;                // diving
  bool backup = false;                // retreating
  float oldPos = 0, currentPos = 0;   // x of the last and this frame, for its facing
  bool isDead = false;
  float nextDamage = 0;  // game time of the last body contact

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;

  // Starts the fight: the first dive's timer.
  void Play();
  // Off back to a random back-up point.
  void BackUp();
  void TakeDamage(float damage, engine::Vec2 force, engine::GameObject* instigator,
                  engine::Vec2 hitPoint) override;

 private:
  engine::Vec2 RandomBackUpPoint();
  void StartDiveTimer();
  // Straight towards `target` by at most `step`; true when closer than the arrival distance.
  bool FlyTowards(engine::Vec2 target, float step);
  void Contact(engine::Collider2D& other);
};

}  // namespace game
