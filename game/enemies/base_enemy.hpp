#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "game/core/health_type.hpp"
#include "game/core/i_can_take_damage.hpp"
#include "game/flow/i_player_respawn_listener.hpp"

namespace engine {
class Animator;
class GameObject;
class SkeletonAnimation;
class TypeRegistry;
}  // namespace engine

namespace game {

class GamePlayer;
class MotionController;

// The walking monster every walker, shell and flyer of the levels derives from.
//
// Life of an enemy:
//   Asleep   (activiteDistance > 0, the player is still more than that far to its left)
//   Walking  (isPlaying): walks along `direction`, turns at walls and ledges, shoots if it can
//   Pushed   (isPlaying false for 0.35 s after a hit or a contact push)
//   Dead     (isDead): colliders off, no more damage taken, score paid once
// A shell (the snail) adds isSocking: no walking, no contact damage.
//
// Contact with the player is not handled here: GiveDamageToPlayer on the body and KillOnHead on
// a child named "KillOnHead" call TakeDamage / PushEnemyBack. The player's shots and blocks hit
// from below call TakeDamage too.
//
// To write a monster: derive, give it its shipped tuning in its constructor where it differs
// from the defaults below, override the protected hooks that change how it looks or dies,
// register it with .Base<BaseEnemy>() and build its template (enemy_template_kit.hpp has the
// walker's body and picture), then add it to EnemyKinds(). Call the base version first in every
// override unless the hook's comment says otherwise.
class BaseEnemy : public engine::Component, public ICanTakeDamage, public IPlayerRespawnListener {
 public:
  // Motion.
  float gravity = 35;                   // units/s², downward
  engine::Vec2 startDirection{-1, 0};   // walking direction at start and after a respawn
  float moveSpeed = 3;                  // units/s
  bool ignoreCheckGroundAhead = false;  // walk off ledges instead of turning there
  float activiteDistance = 0;           // wake-up distance; 0: awake from the start

  // Health.
  HealthType healthType = HealthType::HitToKill;
  int maxHitToKill = 1;  // with HitToKill: hits to die, whatever their damage
  float health = 0;      // with HealthAmount: starting health

  // Rewards and effects.
  int scoreToAdd = 100;
  engine::TemplateRef spawnItemWhenDead;  // dropped at pointSpawn on death
  engine::TemplateRef destroyEffect;      // where it dies
  engine::TemplateRef hurtEffect;         // at the hit point of every hit

  // Sounds, by clip name.
  // Any hit by the player himself (a stomp, a god-mode touch).
  std::string hurtByJumpOnHeadSound = "StompMonster";
  float hurtByJumpOnHeadSoundVolume = 0.5f;
  std::string hurtSound = "HurtMonster";  // a hit by anything else that leaves it alive
  float hurtSoundVolume = 0.5f;
  std::string deadSound = "KillMonster";  // death, except by a stomp
  float deadSoundVolume = 0.5f;

  // Look: state triggers ("hit", "dead", ...) for a frame animator, and the frame art.
  engine::Handle<engine::Animator> animator;              // the same object's when unset
  engine::Handle<engine::SkeletonAnimation> armatureRig;  // optional

  // Shooting: a ray from pointSpawn along `direction` that reaches the player fires.
  bool isUseProjectile = false;
  std::uint32_t shootableLayer = 0;               // what the sight ray sees (and is blocked by)
  engine::Handle<engine::GameObject> pointSpawn;  // muzzle, and where the death item drops
  engine::TemplateRef projectile;                 // a template with a BaseProjectile
  float fireRate = 1;                             // seconds between shots, at least
  float detectDistance = 10;                      // length of the sight ray

  // Run-time state.
  engine::Vec2 pushForce{};  // the last push received
  int currentHitLeft = 0;
  float currentHealth = 0;
  bool isActivated = true;  // false while asleep
  float nextFire = 0;       // game time after which the next shot may go
  bool isPlaying = false;   // walks under its own control
  bool isSocking = false;   // in its shell
  bool isDead = false;
  engine::Vec3 velocity{};
  engine::Vec2 direction{-1, 0};
  engine::Vec2 startPosition{};
  engine::Vec2 startScale{1, 1};
  float lastTurnTime = 0;
  bool killOnHead = false;     // the current hit is a stomp (KillOnHead sets it before the hit)
  bool killByGodMode = false;  // the current hit is a god-mode touch (GiveDamageToPlayer sets it)
  engine::Handle<MotionController> controller;

  // ICanTakeDamage. Ignored once dead. Counts the hit by healthType; a block instigator and a
  // god-mode touch by the player kill at once (a stomp never counts as god mode); plays the hit
  // sound, then calls HitEvent().
  void TakeDamage(float damage, engine::Vec2 force, engine::GameObject* instigator,
                  engine::Vec2 hitPoint) override;
  // IPlayerRespawnListener: back to the start point, scale and direction, full health, walking,
  // colliders on, object active; then OnRespawn(). Being awake, nextFire, lastTurnTime and
  // pushForce are kept.
  void OnPlayerRespawnInThisCheckPoint(CheckPoint& checkpoint, GamePlayer& player) override;

  // Throws the enemy by `force` for 0.35 s without hurting it (a contact with the player).
  void PushEnemyBack(engine::Vec2 force);
  // Sets the velocity. A dead enemy's x becomes pushForce.x pointing away from the player, so
  // corpses fly off the way they were hit.
  void SetForce(float x, float y);
  // The push-back: not walking, thrown by the player's facing × pushForce.x and pushForce.y;
  // after `delay` s at rest again, then Dead() if the hit was fatal, else walking.
  engine::Routine PushBack(float delay);

  static void RegisterType(engine::TypeRegistry& types);

  // Engine handlers; a monster overriding one calls the base first.
  // Finds the animator when none is set.
  void Awake() override;
  // First activation: facing, start point, health, score total of the level, asleep or not.
  void Start() override;
  // Waking, the Finish switch-off, turning at walls and ledges, the sight ray and shots.
  void Update() override;
  // Walking velocity, gravity and the move through the motion controller.
  void LateUpdate() override;

 protected:
  // Hooks, in the order the game reaches them.
  // The sight ray sees the player and the fire rate allows a shot. Default: the projectile at
  // pointSpawn, unrotated, flying along `direction`.
  virtual void FireEvent();
  // After every hit TakeDamage counted (the enemy may be isDead now). Default: stop the
  // routines and start PushBack(0.35); a plain BaseEnemy dies when the push-back ends.
  // Monsters that die at once call Dead() here themselves after the base.
  virtual void HitEvent();
  // Death: not playing, routines stopped, dead sound unless stomped, score with a yellow floating
  // text, destroy effect, the dropped item, box and circle colliders off. What the body does
  // next (fling, fall through the level) is the monster's business.
  virtual void Dead();
  // End of a respawn, after the base restored everything (the motion controller holds the
  // body again). Default: nothing.
  virtual void OnRespawn() {}

  // How a walker's corpse shows and leaves, for LeaveAsCorpse.
  struct CorpseStyle {
    const char* walkAnimation = "move";  // played again once the corpse's pose is over
    float flingUp = 5;                   // units/s, the corpse's throw
    bool playDeath = true;               // a plain hit plays "death" (where the art has one)
    bool godModeLikeAHit = false;        // a god-mode touch shows as a plain hit
  };
  // The walkers' end, called by their Dead() after the base: the animator's "dead" trigger,
  // then by what killed it
  //   a god-mode touch: the pose holds a while, the corpse is flung (killByGodMode cleared);
  //   a stomp, with a skeleton: the pose holds, the body drops through the floor where it was
  //     flattened (killOnHead cleared);
  //   anything else: "death" plays once and then the walk (the pose holds without one), and
  //     the corpse is flung.
  void LeaveAsCorpse(const CorpseStyle& style);

  // Horizontal scale -1 when `dir` points right, +1 otherwise (the art faces left).
  void FaceDirection(engine::Vec2 dir);
  // Every box and circle collider of this object (not of its children).
  void SetBodyCollidersEnabled(bool enabled);
  // Throws a corpse up at `upSpeed` (SetForce: away from the player) and lets it fall through
  // the level: the motion controller stops holding it.
  void Fling(float upSpeed);
  // The level's player, or null while there is none.
  GamePlayer* Player() const;
  float Now() const;

 private:
  void TryFire();
};

}  // namespace game
