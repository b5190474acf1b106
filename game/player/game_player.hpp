#pragma once

#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/render/i_camera_target.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "engine/core/routine.hpp"
#include "game/core/health_type.hpp"
#include "game/core/i_can_take_damage.hpp"
#include "game/player/player_template_paths.hpp"

namespace engine {
class Animator;
class GameObject;
class Material;
class SkeletonAnimation;
class TypeRegistry;
}  // namespace engine

namespace game {

class MotionController;
class ProjectileAttack;
class RaycastController;

// The character the user steers. Each frame it turns input (the touch buttons, the keyboard,
// a gamepad) into a velocity, adds gravity, and moves its body once through the
// MotionController on the same object: smoothed running, a ground jump and air jumps of set
// heights, a shorter jump when the button is let go early, the next jump by itself when the
// button is held, wall sliding and three wall jumps. It holds the health (hits or an amount),
// is invulnerable for a while after a hit, dies and comes back at check points, carries the
// magnet, run-shoes and shield boosters, shoots through its ProjectileAttack and picks the
// character's animation. One per level; everyone reaches it through GameManager::gamePlayer.
// Units: world units, seconds of game time, units per second.
class GamePlayer : public engine::Component, public ICanTakeDamage, public engine::ICameraTarget {
 public:
  // Tuning -----------------------------------------------------------------------------------
  // Shield on: no damage, and enemies die at a touch. Set by the shield booster.
  bool godMode = false;
  // Run.
  float moveSpeed = 4;
  float accelerationTimeGrounded = 0.1f;  // smoothing time of the run speed on the ground
  float accelerationTimeAirborne = 0.2f;  // and in the air
  // Jump. The speeds and gravity are worked out from these heights when play starts.
  float firstJumpHeight = 3;   // the ground jump
  float secondJumpHeight = 1;  // an air jump from rest
  float jumpOffHeight = 1;     // what is kept when the button is let go early
  float timeToJumpApex = 0.5f;
  // Jumps per airborne phase, the ground jump included: 2 gives one air jump.
  int numberOfJumpMax = 2;
  // Holding the button this long after a ground jump makes the next jump by itself.
  float longPressJumpDelay = 0.4f;
  // Wall. The jump vectors' x is a size, pointed away from the wall.
  engine::Vec2 wallJumpClimb{5, 12};  // jumping while pushing into the wall
  engine::Vec2 wallJumpOff{6, 7};     // jumping with no sideways input
  engine::Vec2 wallLeap{9, 13};       // jumping while pushing away from the wall
  float wallSlideSpeedMax = 3;        // fastest fall while sliding
  // How long the body stays on the wall when the input no longer pushes into it, so a wall
  // jump away can still be started.
  float wallStickTime = 0.25f;
  bool allowSlideWall = true;
  // Attacks.
  bool allowProjectileAttack = true;
  bool allowMeleeAttack = false;  // there is no melee attack; the flag changes nothing
  // Health: in the HitToKill model health counts hits (start health at most maxHealth); in
  // HealthAmount it is an amount capped at maxHealth.
  HealthType healthType = HealthType::HitToKill;
  int maxHealth = 3;

  // Presentation -----------------------------------------------------------------------------
  engine::TemplateRef jumpFog{PlayerTemplatePaths::kJumpFog};        // dust spawned at jumps
  engine::TemplateRef hurtEffect{PlayerTemplatePaths::kHurtEffect};  // at the hitter when hurt
  engine::Handle<engine::GameObject> magentEffect;  // aura shown while the magnet works
  engine::Handle<engine::GameObject> deadSprite;    // shown when the character dies
  // Tinted while invulnerable (shared by the character's renderers).
  std::shared_ptr<engine::Material> playerMaterial;
  engine::Handle<engine::SkeletonAnimation> armatureRig;        // the character
  engine::Handle<engine::SkeletonAnimation> shieldArmatureRig;  // the shield bubble
  engine::Handle<engine::Animator> playerAnimator;  // used only when there is no skeleton
  // Sounds, by name, each with its volume.
  std::string jumpSound = "PlayerJump";
  float jumpSoundVolume = 0.5f;
  std::string landSound = "PlayerLand";
  float landSoundVolume = 0.5f;
  std::string shootSound = "PlayerShoot";
  float shootSoundVolume = 0.5f;
  std::string hurtSound = "PlayerHurt";
  float hurtSoundVolume = 0.5f;
  std::string deadSound = "PlayerDead";
  float deadSoundVolume = 0.5f;

  // Run-time state ---------------------------------------------------------------------------
  int health = 0;              // hits left or health points, by healthType
  bool isPlaying = false;      // alive and steerable
  bool isFinish = false;       // read by enemies; nothing here sets it
  bool magnetMode = false;     // the magnet booster works (golds and bullets fly to the player)
  float magneticTime = 0;      // seconds of magnet left
  float runShoesAddition = 0;  // 3 while the run shoes work, else 0
  bool isSafeTime = false;     // invulnerable after a hit or a return to a check point
  // Worked out from the tuning when play starts (defaults: -24, 12, 6.93, 6.93).
  float gravity = 0;
  float firstJumpVelocity = 0;
  float secondJumpVelocity = 0;
  float jumpOffVelocity = 0;
  engine::Vec3 velocity{};  // z always 0
  float velocityXSmoothing = 0;
  // x: the run input, -1..1 (at least 0.5 in size when set by a move); y: -1 asks to drop
  // through one-way platforms.
  engine::Vec2 playerInput{};
  int numberOfJumpLeft = 0;    // jumps left in this airborne phase
  bool wallSliding = false;    // sliding down a wall this frame
  int wallDirX = 1;            // -1 when the wall is on the left, else 1
  bool allowCheckWall = true;  // false for 0.1 s after a wall jump
  float timeToWallUnstick = 0;
  bool isPressJumpDown = false;  // the ground jump's button may still be held
  float lastPressJumpTime = 0;
  bool isPlayedLandSound = false;  // the landing sound was played for this ground contact
  bool isRespawn = false;          // true for 2 s after a respawn: no landing sound
  float testSlopeBugs = 0;         // game time the idle or falling animation was last started
  engine::Handle<MotionController> playerController;
  engine::Handle<ProjectileAttack> projectileAttack;

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  // Operations -------------------------------------------------------------------------------
  // Run right / left at `speed` (at least 0.5 in size), facing that way; ignored unless
  // playing. Also grows the camera's wanted size and records the time of the move.
  void MoveRight(float speed);
  void MoveLeft(float speed);
  // No run input.
  void StopMove();
  // Drops through the one-way platform underfoot.
  void FallDown();
  // A wall jump, a ground jump or an air jump; `showJumpFog` false makes an air jump silent
  // and dustless (the automatic jump of a held button).
  void Jump(bool showJumpFog);
  // The jump button was let go: a rising jump is cut to the jump-off speed.
  void JumpOff();
  // Shoots through the ProjectileAttack when shooting is allowed and it can fire.
  void BulletAttack();
  // There is no melee attack; nothing happens.
  void MeleeAttack();
  // Turns the character round (not while wall sliding).
  void Flip();
  bool isFacingRight() const;
  // Replaces the velocity (stomp bounces, push-backs); an upward force ends a held jump.
  void SetForce(engine::Vec2 force);
  void AddForce(engine::Vec2 force);
  // A hit: ignored while not playing, invulnerable or shielded. Costs a hit or `damage`
  // health points, kills at 0 and knocks the player back when `force` is not zero.
  void TakeDamage(float damage, engine::Vec2 force, engine::GameObject* instigator,
                  engine::Vec2 hitPoint) override;
  // Dies: the death look, a hop, and the body falls through the level. Only while playing.
  void Kill();
  // Comes back at `position` (a check point) with the health the level allows.
  void RespawnAt(engine::Vec3 position);
  // The follow camera frames the height the player stands at: on the ground, alive, in play.
  bool StandsForCamera() const override;
  // One health point for a fall; false (and nothing taken) with less than 2 left.
  bool DeductionHealth();
  // Invulnerable for `seconds` (the blink); nothing when already invulnerable.
  void SetSafeTime(float seconds);
  // A health pick-up or reward: + `hearthToGive` up to maxHealth, or one hit up to 3.
  void AddHealth(int hearthToGive, engine::GameObject* instigator = nullptr);
  void EatMagneticBooster(float addTime);
  void EatHealthPackBooster();
  // Higher jumps and the ghost trail for a while; ignored while the shoes already work.
  void EatRunShoesBooster();
  // The shield for a while; ignored while it is on.
  void EatShieldBooster();
  // The level is won: the character stops steering and runs on.
  void GameFinish();
  // The idle look.
  void ResetAnimation();
  // Falling onto `monster` from higher than `heightOffest` (feet to feet).
  bool isTreadMonster(const RaycastController& monster, float heightOffest) const;
  // Wall detection is allowed again (ends the short pause after a wall jump).
  void AllowCheckWall();

  // Creation: takes the MotionController, the sprite animator and the ProjectileAttack of the
  // same object.
  void Awake() override;
  // First activation: the jump speeds and gravity, the start health, jumps, colour, shield.
  void Start() override;
  // Unless paused: blink, input, animation, run speed, wall slide, gravity, landing, jump
  // refill and magnet, in that order.
  void Update() override;
  // Unless paused: the move of this frame through the MotionController.
  void LateUpdate() override;

 private:
  void ReadInput();
  void SelectAnimation();
  // False when the frame's update stops at the wall (the 0.1 s after a wall jump).
  bool UpdateWallSlide(float dt);
  void UpdateMagnet(float dt);
  void SpawnJumpFog(float below);
  void PlaySound(const std::string& name, float volume);
  // The shot of BulletAttack, one main-loop tick after the command.
  engine::Routine FireOnNextTick();
  void SetMaterialColor(engine::Color color);
  void SetObjectActive(engine::GameObject* object, bool active);
};

}  // namespace game
