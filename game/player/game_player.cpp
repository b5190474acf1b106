/*
 * Drives the player's character in two halves of a frame. Update reads the input, picks the
 * animation and works gravity, smoothing and wall sliding into velocity; LateUpdate then hands
 * velocity times the frame time to MotionController::Move. The contact flags Update reads
 * therefore come from the previous Move, and jumps, hits and outside forces act by writing
 * velocity in between. isPlaying gates steering, jumps, attacks and damage: Kill and GameFinish
 * clear it, RespawnAt sets it again. Boosters, safe time and the wall jump end through delayed
 * Invoke callbacks.
 */
#include "game/player/game_player.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/render/material.hpp"
#include "game/core/game_config.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/player/base_projectile.hpp"
#include "game/player/motion_controller.hpp"
#include "game/player/projectile_attack.hpp"

namespace game {

namespace {

using engine::Vec2;
using engine::Vec3;

// Animation names of the character and of the shield.
constexpr const char* kIdle = "zhanli";
constexpr const char* kRun = "run";
constexpr const char* kWallHold = "hold";
constexpr const char* kRise = "jump-shang";
constexpr const char* kFall = "jump_xia";
constexpr const char* kShot = "shot";
constexpr const char* kShieldShow = "hudun-show";
constexpr const char* kShieldFade = "hudun-dis";

// Seconds the shield blinks away before it ends.
constexpr float kShieldFadeTime = 2;
// Seconds after a respawn without a landing sound.
constexpr float kRespawnQuietTime = 2;
// Seconds the dead look shows before the skeleton is back.
constexpr float kDeadSpriteTime = 1.5f;
// Seconds of wall blindness after a wall jump.
constexpr float kWallJumpNoCheckTime = 0.1f;
// The idle and falling looks are not restarted sooner than this (no flicker on slopes).
constexpr float kIdleFallGuard = 0.1f;
// Invulnerability after a hit by anything but a shot.
constexpr float kHitSafeTime = 3;
// A rising platform or spring: above this the jump adds to the speed.
constexpr float kRisingSpeed = 1;
// A jump from a rising platform reaches at most the ground jump plus this much of an air jump.
constexpr float kRisingJumpShare = 0.5f;
// The jump dust lands this far below the object: the feet for a ground jump, higher in the air.
constexpr float kGroundFogBelow = 1;
constexpr float kAirFogBelow = 0.5f;
// The level manager settles the start health this long after the first activation.
constexpr double kStartHealthDelay = 0.2;
// Slowest run a move command makes, and the input below which the player counts as standing.
constexpr float kMinRunInput = 0.5f;
constexpr float kStandingInput = 0.1f;
// The shot pose goes back to idle this long after a shot.
constexpr double kShotPoseTime = 0.1;
// A knock-back throws the player at least this hard, and no harder than kKnockBackMax, sideways
// and (at least kKnockBackMinUp) up or down.
constexpr float kKnockBackMinSide = 10;
constexpr float kKnockBackMinUp = 5;
constexpr float kKnockBackMax = 15;
// The hop of a death, before the body falls through the level.
constexpr Vec3 kDeathHop{0, 7, 0};
// Hits the HitToKill model holds at most.
constexpr int kMaxHits = 3;
// Jump speed the run shoes add: twice this to the ground jump, once to an air jump.
constexpr float kRunShoesAddition = 3;
// The free start booster makes the shield last this many times as long.
constexpr float kBoosterShieldFactor = 2;

// Without a game manager the game counts as running.
bool Paused() {
  const GameManager* gm = GameManager::Instance;
  return gm && gm->isPauseGame;
}

}  // namespace

void GamePlayer::RegisterType(engine::TypeRegistry& types) {
  using P = GamePlayer;
  types
      .Register<P>("GamePlayer")
      // Tuning.
      .Field("godMode", &P::godMode)
      .Field("moveSpeed", &P::moveSpeed)
      .Field("accelerationTimeGrounded", &P::accelerationTimeGrounded)
      .Field("accelerationTimeAirborne", &P::accelerationTimeAirborne)
      .Field("firstJumpHeight", &P::firstJumpHeight)
      .Field("secondJumpHeight", &P::secondJumpHeight)
      .Field("jumpOffHeight", &P::jumpOffHeight)
      .Field("timeToJumpApex", &P::timeToJumpApex)
      .Field("numberOfJumpMax", &P::numberOfJumpMax)
      .Field("longPressJumpDelay", &P::longPressJumpDelay)
      .Field("wallJumpClimb", &P::wallJumpClimb)
      .Field("wallJumpOff", &P::wallJumpOff)
      .Field("wallLeap", &P::wallLeap)
      .Field("wallSlideSpeedMax", &P::wallSlideSpeedMax)
      .Field("wallStickTime", &P::wallStickTime)
      .Field("allowSlideWall", &P::allowSlideWall)
      .Field("allowProjectileAttack", &P::allowProjectileAttack)
      .Field("allowMeleeAttack", &P::allowMeleeAttack)
      .Field("healthType", &P::healthType)
      .Field("maxHealth", &P::maxHealth)
      // Presentation.
      .Field("jumpFog", &P::jumpFog)
      .Field("hurtEffect", &P::hurtEffect)
      .Field("magentEffect", &P::magentEffect)
      .Field("deadSprite", &P::deadSprite)
      .Field("armatureRig", &P::armatureRig)
      .Field("shieldArmatureRig", &P::shieldArmatureRig)
      .Field("playerAnimator", &P::playerAnimator)
      .Field("jumpSound", &P::jumpSound)
      .Field("jumpSoundVolume", &P::jumpSoundVolume)
      .Field("landSound", &P::landSound)
      .Field("landSoundVolume", &P::landSoundVolume)
      .Field("shootSound", &P::shootSound)
      .Field("shootSoundVolume", &P::shootSoundVolume)
      .Field("hurtSound", &P::hurtSound)
      .Field("hurtSoundVolume", &P::hurtSoundVolume)
      .Field("deadSound", &P::deadSound)
      .Field("deadSoundVolume", &P::deadSoundVolume)
      // Run-time state.
      .Field("health", &P::health)
      .Field("isPlaying", &P::isPlaying)
      .Field("isFinish", &P::isFinish)
      .Field("magnetMode", &P::magnetMode)
      .Field("magneticTime", &P::magneticTime)
      .Field("runShoesAddition", &P::runShoesAddition)
      .Field("isSafeTime", &P::isSafeTime)
      .Field("gravity", &P::gravity)
      .Field("firstJumpVelocity", &P::firstJumpVelocity)
      .Field("secondJumpVelocity", &P::secondJumpVelocity)
      .Field("jumpOffVelocity", &P::jumpOffVelocity)
      .Field("velocity", &P::velocity)
      .Field("velocityXSmoothing", &P::velocityXSmoothing)
      .Field("playerInput", &P::playerInput)
      .Field("numberOfJumpLeft", &P::numberOfJumpLeft)
      .Field("wallSliding", &P::wallSliding)
      .Field("wallDirX", &P::wallDirX)
      .Field("allowCheckWall", &P::allowCheckWall)
      .Field("timeToWallUnstick", &P::timeToWallUnstick)
      .Field("isPressJumpDown", &P::isPressJumpDown)
      .Field("lastPressJumpTime", &P::lastPressJumpTime)
      .Field("isPlayedLandSound", &P::isPlayedLandSound)
      .Field("isRespawn", &P::isRespawn)
      .Field("testSlopeBugs", &P::testSlopeBugs)
      .Field("playerController", &P::playerController)
      .Field("projectileAttack", &P::projectileAttack)
      .Property<bool>("isFacingRight", [](const P& p) { return p.isFacingRight(); })
      // Operations.
      .Op("MoveRight", &P::MoveRight)
      .Op("MoveLeft", &P::MoveLeft)
      .Op("StopMove", &P::StopMove)
      .Op("FallDown", &P::FallDown)
      .Op("Jump", &P::Jump)
      .Op("JumpOff", &P::JumpOff)
      .Op("BulletAttack", &P::BulletAttack)
      .Op("MeleeAttack", &P::MeleeAttack)
      .Op("Flip", &P::Flip)
      .Op("SetForce", &P::SetForce)
      .Op("AddForce", &P::AddForce)
      .Op("Kill", &P::Kill)
      .Op("RespawnAt", &P::RespawnAt)
      .Op("DeductionHealth", &P::DeductionHealth)
      .Op("SetSafeTime", &P::SetSafeTime)
      .Op("EatMagneticBooster", &P::EatMagneticBooster)
      .Op("EatHealthPackBooster", &P::EatHealthPackBooster)
      .Op("EatRunShoesBooster", &P::EatRunShoesBooster)
      .Op("EatShieldBooster", &P::EatShieldBooster)
      .Op("GameFinish", &P::GameFinish)
      .Op("ResetAnimation", &P::ResetAnimation)
      .Op("AllowCheckWall", &P::AllowCheckWall);
}

// Creation and first activation ---------------------------------------------------------------

void GamePlayer::Awake() {
  playerController = GetComponent<MotionController>();
  if (!playerAnimator) playerAnimator = GetComponent<engine::Animator>();
  projectileAttack = GetComponent<ProjectileAttack>();
}

void GamePlayer::Start() {
  // Gravity and take-off speed follow from the wanted height and the time to the top, which must
  // not be zero. A height of 4 in 0.4 seconds gives gravity -50 and a first jump speed of 20.
  gravity = -2 * firstJumpHeight / (timeToJumpApex * timeToJumpApex);
  firstJumpVelocity = std::fabs(gravity) * timeToJumpApex;
  // Under the same gravity, the speed for a height h is the root of 2 * g * h: with gravity -50 a
  // height of 1 needs 10.
  secondJumpVelocity = std::sqrt(2 * std::fabs(gravity) * secondJumpHeight);
  jumpOffVelocity = std::sqrt(2 * std::fabs(gravity) * jumpOffHeight);

  if (healthType == HealthType::HealthAmount) {
    health = maxHealth;
  } else {
    // The level manager settles the start health when the level opens.
    Invoke(kStartHealthDelay, [this] {
      // Without a level manager, its default start health of 1.
      const LevelManager* level = LevelManager::Instance;
      const int start = level ? level->startPlayerHealth : 1;
      // maxHealth caps the level's value: a maximum of 3 and a level start of 5 give 3.
      health = std::min(maxHealth, start);
    });
  }

  numberOfJumpLeft = numberOfJumpMax;
  isPlaying = true;
  SetMaterialColor(engine::Color::White());
  // A player set to godMode before Start keeps the shield object as it is.
  if (!godMode && shieldArmatureRig) SetObjectActive(&shieldArmatureRig->gameObject(), false);
}

// The frame -----------------------------------------------------------------------------------

void GamePlayer::Update() {
  if (Paused() || !playerController) return;
  const float dt = time().deltaTime;
  const CollisionInfo& collisions = playerController->collisions;

  if (isSafeTime) {
    // A triangle wave over each second of game time: at 0.25 a is 0.5 and green is 0.65, at 0.5
    // green is lowest at 0.3, and at the full second the colour is white again. SetSafeTime's
    // callback restores white at the end.
    double whole = 0;
    const float t = static_cast<float>(std::modf(time().time, &whole));
    const float a = 1 - std::fabs(2 * t - 1);
    SetMaterialColor({1, 1 - 0.7f * a, 1, 1});
  }

  // The input comes first, so the animation and the target speed below already follow this frame's
  // buttons and a jump made here.
  ReadInput();
  SelectAnimation();

  // This is 1 also when no wall is touched, so it has a meaning only together with a left or right
  // contact.
  wallDirX = collisions.left ? -1 : 1;

  const float targetVelocityX = playerInput.x * moveSpeed;
  // velocityXSmoothing carries the smoothing state from frame to frame. Whoever stops velocity.x
  // abruptly has to clear it too, as the wall slide does.
  velocity.x =
      engine::SmoothDamp(velocity.x, targetVelocityX, velocityXSmoothing,
                 collisions.below ? accelerationTimeGrounded : accelerationTimeAirborne, dt);

  // A false result skips the rest of the frame: gravity, landing, the refill of jumps and the
  // magnet timer. The smoothing above has already been applied.
  if (!UpdateWallSlide(dt)) return;

  // No wall on the side last steered to: the slide is over, and wall checks open again even if the
  // timer of the wall jump has not run out.
  if ((collisions.faceDir == -1 && !collisions.left) ||
      (collisions.faceDir == 1 && !collisions.right)) {
    wallSliding = false;
    allowCheckWall = true;
  }

  // Gravity acts on a standing player too; LateUpdate zeroes velocity.y after each contact, so no
  // falling speed builds up on the ground.
  velocity.y += gravity * dt;

  if (collisions.below) {
    if (!isPlayedLandSound) {
      // Marked as played even while isRespawn keeps it silent, or the sound would come late, when
      // the quiet time ends with the player already standing.
      isPlayedLandSound = true;
      if (!isRespawn) PlaySound(landSound, landSoundVolume);
    }
  } else {
    isPlayedLandSound = false;
  }

  if (collisions.below) numberOfJumpLeft = numberOfJumpMax;

  UpdateMagnet(dt);
}

void GamePlayer::LateUpdate() {
  if (Paused() || !playerController) return;
  // ReadInput stops during the guide but leaves playerInput as it was, and MoveLeft or MoveRight
  // can still be called directly, so the input is cleared here before the move.
  if (GameManager::Instance && GameManager::Instance->showUserGuide) playerInput = {0, 0};
  playerController->Move(velocity * time().deltaTime, playerInput, false);
  const CollisionInfo& collisions = playerController->collisions;
  // A bumped head starts to fall at once instead of hanging until gravity has used up the rise,
  // and a landing ends the wall slide.
  if (collisions.above || collisions.below) {
    velocity.y = 0;
    wallSliding = false;
    allowCheckWall = true;
  }
}

void GamePlayer::ReadInput() {
  const GameManager* gm = GameManager::Instance;
  if (!gm || gm->gameState != GameState::Playing || gm->showUserGuide) return;

  bool jumpReleased = false;
  if (const engine::Input* input = engine().Module<engine::Input>()) {
    using engine::InputAction;
    // Left wins when both are held. A release counts when neither is held, so letting go of left
    // with right still down runs on to the right. Input is zeroed just on the frame of release,
    // which leaves a direction set by other callers alone.
    if (input->GetAction(InputAction::Left))
      MoveLeft(-1);
    else if (input->GetAction(InputAction::Right))
      MoveRight(1);
    else if (input->GetActionUp(InputAction::Left) || input->GetActionUp(InputAction::Right))
      playerInput = {0, 0};

    // With left or right still held this lasts one frame, for the next poll writes the running
    // input back.
    if (input->GetActionDown(InputAction::Down)) playerInput = {0, -1};
    if (input->GetActionUp(InputAction::Down)) playerInput = {0, 0};

    if (input->GetActionDown(InputAction::Jump)) Jump(true);
    jumpReleased = input->GetActionUp(InputAction::Jump);

    if (input->GetActionDown(InputAction::Fire)) BulletAttack();
  }

  // The held jump, whichever button started it (the touch button keeps isPressJumpDown too).
  if (jumpReleased) {
    // Release wins over the hold: the rise is cut and the pending second jump dropped.
    JumpOff();
  } else if (isPressJumpDown &&
             time().time - lastPressJumpTime > static_cast<double>(longPressJumpDelay)) {
    // Holding the button past the delay makes the second jump by itself. Jump clears
    // isPressJumpDown first, so this comes once for each ground jump that armed it.
    Jump(false);
  }
}

void GamePlayer::SelectAnimation() {
  const CollisionInfo& collisions = playerController->collisions;
  if (engine::SkeletonAnimation* rig = armatureRig.Get()) {
    const std::string& last = rig->LastAnimationName();
    // The shot pose stays until the callback set in BulletAttack plays the idle look; without this
    // return the next frame would replace it.
    if (last == kShot) return;
    const float now = static_cast<float>(time().time);
    if (wallSliding) {
      if (last != kWallHold) rig->Play(kWallHold, 1);
    } else if (collisions.below) {
      if (std::fabs(playerInput.x) > kStandingInput) {
        if (last != kRun) rig->Play(kRun);
      } else if (last != kIdle && now - testSlopeBugs > kIdleFallGuard) {
        testSlopeBugs = now;
        rig->Play(kIdle);
      }
    } else if (velocity.y > 0) {
      if (last != kRise) rig->Play(kRise, 1);
    } else if (last != kFall && now - testSlopeBugs > kIdleFallGuard) {
      testSlopeBugs = now;
      rig->Play(kFall, 1);
    }
  } else if (engine::Animator* animator = playerAnimator.Get()) {
    animator->SetFloat("speedX", std::fabs(playerInput.x));
    animator->SetFloat("speedY", velocity.y);
    animator->SetBool("isGrounded", collisions.below);
    animator->SetBool("isWall", wallSliding);
  }
}

bool GamePlayer::UpdateWallSlide(float dt) {
  const CollisionInfo& collisions = playerController->collisions;
  wallSliding = false;
  // The comparison is exact: the keys send 1 or -1, while a partial input such as 0.7 does not
  // count as pushing into the wall.
  const bool pushesIntoWall =
      (collisions.left && playerInput.x == -1) || (collisions.right && playerInput.x == 1);
  // A stick time still running is enough by itself, so the slide goes on for a moment after the
  // player stops pushing.
  const bool applies = timeToWallUnstick > 0 ||
                       (allowSlideWall && pushesIntoWall && !collisions.below && velocity.y < 0);
  if (!applies) return true;
  // Just after a wall jump nothing else acts, so the jump leaves the wall at full speed.
  if (!allowCheckWall) return false;

  // Walls with another tag are not held on to; the remaining stick time is then left as it is.
  if ((collisions.left || collisions.right) && collisions.horizontalTag == "Ground") {
    wallSliding = true;
    // Limits the fall and leaves a rise alone: with a maximum of 3, a speed of -12 becomes -3 and
    // a speed of 4 stays.
    velocity.y = std::max(velocity.y, -wallSlideSpeedMax);
    // While the stick time lasts, the body is held at the wall. Pushing into the wall refills it
    // and any other input uses it up, which leaves a short time in which Jump finds input away
    // from the wall and picks the leap.
    if (timeToWallUnstick > 0) {
      velocityXSmoothing = 0;
      velocity.x = 0;
      if (playerInput.x != static_cast<float>(wallDirX))
        timeToWallUnstick -= dt;
      else
        timeToWallUnstick = wallStickTime;
    } else {
      timeToWallUnstick = wallStickTime;
    }
  }
  return true;
}

void GamePlayer::UpdateMagnet(float dt) {
  magneticTime -= dt;
  if (magneticTime > 0) {
    magnetMode = true;
    SetObjectActive(magentEffect.Get(), true);
  } else {
    // Held at zero, so the timer does not sink further below it while no magnet is active.
    magneticTime = 0;
    magnetMode = false;
    SetObjectActive(magentEffect.Get(), false);
  }
}

// Steering ------------------------------------------------------------------------------------

void GamePlayer::MoveRight(float speed) {
  if (!isPlaying) return;
  // Raises weak input to a run: 0.2 becomes 0.5, and so would a negative value. Stronger input
  // passes unchanged, with no upper limit here.
  speed = std::max(speed, kMinRunInput);
  if (GameManager* gm = GameManager::Instance) {
    gm->lastMoveTime = static_cast<float>(time().time);
    gm->cameraOrtho += std::fabs(speed) * gm->zoomSpeed;
  }
  playerInput = {speed, 0};
  if (!isFacingRight()) Flip();
}

void GamePlayer::MoveLeft(float speed) {
  if (!isPlaying) return;
  // The mirror of MoveRight: -0.2 becomes -0.5, and a positive value would also become -0.5.
  speed = std::min(speed, -kMinRunInput);
  if (GameManager* gm = GameManager::Instance) {
    gm->lastMoveTime = static_cast<float>(time().time);
    gm->cameraOrtho += std::fabs(speed) * gm->zoomSpeed;
  }
  playerInput = {speed, 0};
  if (isFacingRight()) Flip();
}

void GamePlayer::StopMove() {
  playerInput = {0, 0};
}

void GamePlayer::FallDown() {
  // Stays in force until StopMove, steering or a released key writes playerInput again.
  playerInput = {0, -1};
}

void GamePlayer::Flip() {
  // The figure keeps its side while it holds the wall. Jump clears wallSliding before it calls
  // Flip for this reason.
  if (wallSliding) return;
  Vec3 scale = transform().localScale();
  scale.x = -scale.x;
  transform().SetLocalScale(scale);
}

bool GamePlayer::isFacingRight() const {
  return transform().localScale().x > 0;
}

void GamePlayer::Jump(bool showJumpFog) {
  if (!isPlaying || !playerController) return;
  // Any jump ends the running hold; the ground jump below can arm a new one.
  isPressJumpDown = false;

  if (wallSliding) {
    // The player still touches the wall on the next frame, and UpdateWallSlide would catch the
    // jump again. The timer lifts the block, or sooner a floor or ceiling contact or a free side
    // in Update.
    allowCheckWall = false;
    Invoke(kWallJumpNoCheckTime, [this] { allowCheckWall = true; });
    // With the wall on the left wallDirX is -1, so away is 1 and the positive x of the three
    // settings throws the player to the right.
    const float away = static_cast<float>(-wallDirX);
    // Input towards the wall climbs it, no input drops off it, and other input leaps away and
    // turns the figure. None of the three touches numberOfJumpLeft, so the air jumps stay as they
    // were.
    if (playerInput.x == static_cast<float>(wallDirX)) {
      velocity = {away * wallJumpClimb.x, wallJumpClimb.y, 0};
    } else if (playerInput.x == 0) {
      velocity = {away * wallJumpOff.x, wallJumpOff.y, 0};
    } else {
      wallSliding = false;
      Flip();
      velocity = {away * wallLeap.x, wallLeap.y, 0};
    }
    PlaySound(jumpSound, jumpSoundVolume);
    return;
  }

  // With jump speeds 20 and 10 the limit is 25. A rise of 3 makes a ground jump of 23, and a rise
  // of 8 would make 28 but is cut to 25.
  const float highest = firstJumpVelocity + kRisingJumpShare * secondJumpVelocity;
  if (playerController->collisions.below) {
    if (velocity.y > kRisingSpeed)
      velocity.y = std::min(velocity.y + firstJumpVelocity, highest);
    else
      velocity.y = firstJumpVelocity;
    if (!jumpFog.empty()) {
      SpawnJumpFog(kGroundFogBelow);
      // Arms the held second jump, which ReadInput triggers after longPressJumpDelay. It is armed
      // together with the dust, so it needs a jumpFog to be set.
      isPressJumpDown = true;
      lastPressJumpTime = static_cast<float>(time().time);
    }
    PlaySound(jumpSound, jumpSoundVolume);
    numberOfJumpLeft = numberOfJumpMax;
    return;
  }

  // The count includes the jump from the ground. With a maximum of 2, the first jump in the air
  // lowers it to 1 and goes ahead, and the next lowers it to 0 and is refused. Walking off a ledge
  // gives the same single air jump.
  numberOfJumpLeft -= 1;
  if (numberOfJumpLeft < 1) return;
  if (velocity.y > kRisingSpeed)
    velocity.y = std::min(velocity.y + secondJumpVelocity, highest);
  else
    velocity.y = secondJumpVelocity;
  // The held jump passes false and so rises without dust or sound.
  if (!jumpFog.empty() && showJumpFog) {
    SpawnJumpFog(kAirFogBelow);
    PlaySound(jumpSound, jumpSoundVolume);
  }
}

void GamePlayer::JumpOff() {
  isPressJumpDown = false;
  // Makes a short press a low hop: with a limit of 8, a rise of 15 drops to 8, while a slower rise
  // or a fall is left alone.
  if (velocity.y > jumpOffVelocity) velocity.y = jumpOffVelocity;
}

void GamePlayer::SpawnJumpFog(float below) {
  engine::GameObject* fog = engine().Instantiate(jumpFog.path);
  if (!fog) return;
  const Vec3 at = transform().position();
  fog->transform().SetPosition({at.x, at.y - below, 0});
  fog->transform().SetRotation(transform().rotation());
}

// Attacks -------------------------------------------------------------------------------------

void GamePlayer::BulletAttack() {
  if (!isPlaying || !allowProjectileAttack || !projectileAttack || !projectileAttack->CanFire())
    return;
  if (engine::SkeletonAnimation* rig = armatureRig.Get()) {
    // Each shot sets its own return to idle, and a shot fired while the pose shows does not
    // restart it. The rig is looked up again in the callback because it may be gone by then.
    Invoke(kShotPoseTime, [this] {
      if (engine::SkeletonAnimation* r = armatureRig.Get()) r->Play(kIdle);
    });
    if (rig->LastAnimationName() != kShot) rig->Play(kShot, 1);
  } else if (engine::Animator* animator = playerAnimator.Get()) {
    animator->SetTrigger("projectileAttack");
  }
  StartCoroutine(FireOnNextTick());
}

engine::Routine GamePlayer::FireOnNextTick() {
  co_await engine::WaitFrame();
  // Tested again because a frame has passed since BulletAttack checked it, and the component may
  // have gone.
  if (projectileAttack) projectileAttack->Fire();
  PlaySound(shootSound, shootSoundVolume);
}

void GamePlayer::MeleeAttack() {}

// Forces and damage ---------------------------------------------------------------------------

void GamePlayer::SetForce(Vec2 force) {
  // An upward throw, from a spring for example, drops the held jump, which would otherwise change
  // the speed in mid-flight.
  if (force.y > 0) isPressJumpDown = false;
  velocity = {force.x, force.y, 0};
}

void GamePlayer::AddForce(Vec2 force) {
  // Adds to the present speed and, unlike SetForce, leaves a held jump pending.
  velocity += Vec3{force.x, force.y, 0};
}

void GamePlayer::TakeDamage(float damage, Vec2 force, engine::GameObject* instigator,
                            Vec2 /*hitPoint*/) {
  if (!isPlaying || isSafeTime || godMode) return;

  PlaySound(hurtSound, hurtSoundVolume);
  if (!hurtEffect.empty() && instigator) {
    if (engine::GameObject* effect = engine().Instantiate(hurtEffect.path))
      effect->transform().SetPosition(instigator->transform().position());
  }

  // The amount counts just for HealthAmount, with its fraction cut off: 1.9 takes 1 and 0.5 takes
  // nothing. In the other model each hit takes one.
  health -= healthType == HealthType::HealthAmount ? static_cast<int>(damage) : 1;

  if (health <= 0) {
    if (LevelManager* level = LevelManager::Instance)
      level->KillPlayer();
    else
      Kill();
  } else if (!instigator || !instigator->GetComponent<BaseProjectile>()) {
    // Shots in quick succession can therefore each count, while contact with an enemy's body
    // counts at most once in this time.
    SetSafeTime(kHitSafeTime);
  }

  // Thrown away from the hitter; a falling player bounces up, a rising or resting one is
  // pushed down. After a fatal hit this replaces the death hop.
  if (force.x != 0 || force.y != 0) {
    const float instigatorX =
        instigator ? instigator->transform().position().x : transform().position().x;
    // The passed force merely switches the throw on; its size is not used. A player at x 2 hit
    // from x 5 while moving at 6 and falling at 8 is thrown with -10 sideways, raised to the
    // minimum, and 8 upwards.
    const float direction = engine::Sign(transform().position().x - instigatorX);
    const Vec2 push{direction * std::clamp(std::fabs(velocity.x), kKnockBackMinSide, kKnockBackMax),
                    -engine::Sign(velocity.y) *
                        std::clamp(std::fabs(velocity.y), kKnockBackMinUp, kKnockBackMax)};
    SetForce(push);
  }
}

void GamePlayer::Kill() {
  // A second call finds isPlaying cleared and does nothing, so the sound and the hop come once for
  // each death.
  if (!isPlaying) return;
  isPlaying = false;
  playerInput = {0, 0};
  PlaySound(deadSound, deadSoundVolume);

  engine::GameObject* rigObject = armatureRig ? &armatureRig->gameObject() : nullptr;
  if (engine::SkeletonAnimation* rig = armatureRig.Get()) {
    // Set before the rig is hidden, so that it does not come back in a shot pose, which
    // SelectAnimation would leave standing.
    rig->Play(kIdle);
    SetObjectActive(deadSprite.Get(), true);
    SetObjectActive(rigObject, false);
    Invoke(kDeadSpriteTime, [this] {
      SetObjectActive(deadSprite.Get(), false);
      if (armatureRig) SetObjectActive(&armatureRig->gameObject(), true);
    });
  } else if (engine::Animator* animator = playerAnimator.Get()) {
    animator->SetTrigger("dead");
  }

  // Covers a player without a rig as well. After the rig branch these calls change nothing, since
  // SetObjectActive skips an object already in the wanted state.
  SetObjectActive(deadSprite.Get(), true);
  SetObjectActive(rigObject, false);
  isPressJumpDown = false;
  velocity = kDeathHop;
  // RespawnAt takes a health of zero as the sign of a death and then starts from the level's own
  // start health.
  health = 0;
  // Stays off until RespawnAt sets it again; the two have to be kept in step.
  if (playerController) playerController->handlePhysic = false;
}

bool GamePlayer::StandsForCamera() const {
  const MotionController* controller = playerController.Get();
  return isPlaying && controller && controller->collisions.below;
}

void GamePlayer::RespawnAt(Vec3 position) {
  transform().SetPosition({position.x, position.y, 0});
  isPlaying = true;
  isRespawn = true;
  Invoke(kRespawnQuietTime, [this] { isRespawn = false; });

  // Coming back after a fall keeps the hits left; a new attempt after a death (the first
  // spawn, a revive) starts with the level's own start health, not the empty health it left.
  int kept = std::max(health, 1);
  // A fall with 2 hits left comes back with 2. After a death with a level start of 3 it is 3, and
  // a level start of 0 still gives 1.
  if (LevelManager* level = LevelManager::Instance; level && health <= 0)
    kept = std::max(level->levelStartHealth, 1);
  int start = kept;
  if (LevelManager* level = LevelManager::Instance) {
    // Start's delayed callback reads startPlayerHealth. Storing the value here makes a spawn
    // before that callback end with the same number, up to maxHealth.
    level->startPlayerHealth = kept;
    start = level->startPlayerHealth;
  }
  // The HealthAmount model refills completely and ignores the value worked out above.
  health = healthType == HealthType::HealthAmount ? maxHealth : std::min(start, kMaxHits);

  ResetAnimation();
  for (engine::BoxCollider2D* box : gameObject().GetComponents<engine::BoxCollider2D>())
    box->SetEnabled(true);
  for (engine::CircleCollider2D* circle : gameObject().GetComponents<engine::CircleCollider2D>())
    circle->SetEnabled(true);
  if (playerController) playerController->handlePhysic = true;
}

bool GamePlayer::DeductionHealth() {
  // Refuses to take the last point, so it cannot kill: 2 becomes 1 and returns true, while 1 stays
  // and returns false.
  if (health < 2) return false;
  health -= 1;
  return true;
}

void GamePlayer::SetSafeTime(float seconds) {
  // A safe time already running is not extended, even by a longer one; a second timer would have
  // its flag cleared by the first.
  if (isSafeTime) return;
  isSafeTime = true;
  Invoke(seconds, [this] {
    isSafeTime = false;
    SetMaterialColor(engine::Color::White());
  });
}

// Health and boosters -------------------------------------------------------------------------

void GamePlayer::AddHealth(int hearthToGive, engine::GameObject* /*instigator*/) {
  // The amount matters just here: 80 plus 50 with a maximum of 100 gives 100. The other model adds
  // one hit whatever the amount, up to kMaxHits.
  if (healthType == HealthType::HealthAmount)
    health = std::min(health + hearthToGive, maxHealth);
  else
    health = std::min(health + 1, kMaxHits);
}

void GamePlayer::EatMagneticBooster(float addTime) {
  // Replaces the time left rather than adding to it: with 4 seconds left and 10 given, 10 remain.
  magneticTime = addTime;
}

void GamePlayer::EatHealthPackBooster() {
  health = maxHealth;
}

void GamePlayer::EatRunShoesBooster() {
  // A second pair while one is active neither adds speed nor lengthens the time, so the callback
  // takes off exactly what was put on.
  if (runShoesAddition > 0) return;
  runShoesAddition = kRunShoesAddition;
  // Jump speeds of 20 and 10 become 26 and 13. The callback must zero runShoesAddition last,
  // because both subtractions still need it.
  firstJumpVelocity += 2 * runShoesAddition;
  secondJumpVelocity += runShoesAddition;
  Invoke(GameConfig::runShoesTime, [this] {
    firstJumpVelocity -= 2 * runShoesAddition;
    secondJumpVelocity -= runShoesAddition;
    runShoesAddition = 0;
  });
}

void GamePlayer::EatShieldBooster() {
  // Ignored while godMode is on for any reason, so the callbacks below cannot end a protection
  // this booster did not start.
  if (godMode) return;
  godMode = true;
  if (engine::SkeletonAnimation* shield = shieldArmatureRig.Get()) {
    SetObjectActive(&shield->gameObject(), true);
    if (shield->LastAnimationName() != kShieldShow) {
      PlaySound("ShowShield", 1);
      shield->Play(kShieldShow);
    }
  }
  float duration = GameConfig::shieldTime;
  if (GameManager::Instance && GameManager::Instance->watchStartBoosterAd)
    duration *= kBoosterShieldFactor;
  // With a shieldTime of 10 doubled to 20, the blinking starts after 18 seconds and the protection
  // ends at 20. The duration has to be longer than kShieldFadeTime, or this delay is not positive.
  Invoke(duration - kShieldFadeTime, [this] {
    engine::SkeletonAnimation* shield = shieldArmatureRig.Get();
    if (shield && godMode && shield->LastAnimationName() == kShieldShow)
      shield->Play(kShieldFade, 1);
    Invoke(kShieldFadeTime, [this] {
      godMode = false;
      // The bubble goes with the protection, so no shield shows that does not protect.
      if (shieldArmatureRig) SetObjectActive(&shieldArmatureRig->gameObject(), false);
    });
  });
}

// The end of a level --------------------------------------------------------------------------

void GamePlayer::GameFinish() {
  // The last input holds for another 0.2 seconds, so the player runs on a little before slowing
  // down. With isPlaying cleared, MoveLeft and MoveRight cannot replace it.
  Invoke(0.2, [this] { playerInput = {0, 0}; });
  isPlaying = false;
  if (engine::SkeletonAnimation* rig = armatureRig.Get())
    rig->Play(kRun);
  else if (engine::Animator* animator = playerAnimator.Get())
    animator->SetTrigger("finish");
}

void GamePlayer::ResetAnimation() {
  if (engine::SkeletonAnimation* rig = armatureRig.Get()) {
    rig->Play(kIdle);
  } else if (engine::Animator* animator = playerAnimator.Get()) {
    // The parameters are set to a standing player first, so that after the reset the animator does
    // not act on values from the moment of death.
    animator->SetFloat("speedX", 0);
    animator->SetFloat("speedY", 0);
    animator->SetBool("isGrounded", true);
    animator->SetBool("isWall", false);
    animator->SetTrigger("reset");
  }
}

bool GamePlayer::isTreadMonster(const RaycastController& monster, float heightOffest) const {
  if (!playerController) return false;
  // Compares the lower edges of the two ray boxes, not the object positions, and needs a falling
  // player. Edges at 1.2 and 0.5 differ by 0.7, which passes an offset of 0.6; an equal difference
  // does not count.
  return velocity.y < 0 &&
         playerController->raycastOrigins.bottomLeft.y - monster.raycastOrigins.bottomLeft.y >
             heightOffest;
}

void GamePlayer::AllowCheckWall() {
  allowCheckWall = true;
}

// Helpers -------------------------------------------------------------------------------------

void GamePlayer::PlaySound(const std::string& name, float volume) {
  PlaySoundFx(engine(), name, volume);
}

void GamePlayer::SetMaterialColor(engine::Color color) {
  if (playerMaterial) playerMaterial->color = color;
}

void GamePlayer::SetObjectActive(engine::GameObject* object, bool active) {
  // Accepts null, and skips an object already in the wanted state, which lets UpdateMagnet call it
  // each frame without switching the effect again.
  if (object && object->activeSelf() != active) object->SetActive(active);
}

}  // namespace game
