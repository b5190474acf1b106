/*
 * Gives the type registry the names by which the player, its gun, its shots and its ghost trail
 * are read, written and called. Each field, property or operation ties a string to a member
 * pointer or to small accessor functions, so the values stay in the objects and nothing is stored
 * here. RegisterPlayerTypes is the entry point: it looks up the player's name and, when that is
 * absent, runs the two helpers, the player's first and then the one for the gun, the shots and the
 * trail. The base shot is entered before the shot that names it as its base.
 */
#include "game/player/player_types.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/layer_mask_field.hpp"
#include "game/player/base_projectile.hpp"
#include "game/player/game_player.hpp"
#include "game/player/make_ghost.hpp"
#include "game/player/motion_controller.hpp"
#include "game/player/projectile_attack.hpp"
#include "game/player/projectile_normal.hpp"

namespace game {

namespace {

// Tuning, presentation and run-time state are registered in the same way, so a value that changes
// during play, such as velocity or health, is as reachable by name as a designer's setting.
// isFacingRight differs: it is computed by a member function, has no member to point at, and is
// given a getter without a setter, so it can be read but not assigned.
void RegisterGamePlayer(engine::TypeRegistry& types) {
  using P = GamePlayer;
  // One chained expression that ends at AllowCheckWall; a new entry belongs before that last
  // semicolon. The strings repeat the members' spelling letter for letter, "magentEffect"
  // included. The compiler checks the member pointer but not the string, so a string changed alone
  // still builds while data or callers using the former name no longer match.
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

// Registers four types in one go. Keep BaseProjectile ahead of ProjectileNormal, whose Base call
// refers to it.
void RegisterProjectiles(engine::TypeRegistry& types) {
  using engine::LayerMaskField;
  // nextFire is a moment in game time, not a duration: setting it to 20 by name refuses fire
  // commands until the clock has passed 20 seconds. Shoot is private and not offered as an
  // operation, so a by-name Fire still goes through CanFire and pays its bullet.
  types.Register<ProjectileAttack>("ProjectileAttack")
      .Field("firePoint", &ProjectileAttack::firePoint)
      .Field("projectile", &ProjectileAttack::projectile)
      .Field("fireDelay", &ProjectileAttack::fireDelay)
      .Field("fireRate", &ProjectileAttack::fireRate)
      .Field("inverseDirection", &ProjectileAttack::inverseDirection)
      .Field("nextFire", &ProjectileAttack::nextFire)
      .Op("CanFire", &ProjectileAttack::CanFire)
      .Op("Fire", &ProjectileAttack::Fire);

  // LayerCollision is exposed through a getter and setter pair because the member holds the bare
  // mask bits; wrapping them in LayerMaskField on the way out and taking m.bits on the way in is
  // what lets layer names be used as well as a number.
  types.Register<BaseProjectile>("BaseProjectile")
      .Field("speed", &BaseProjectile::speed)
      .Property<LayerMaskField>(
          "LayerCollision",
          [](const BaseProjectile& p) { return LayerMaskField{p.LayerCollision}; },
          [](BaseProjectile& p, LayerMaskField m) { p.LayerCollision = m.bits; })
      .Field("owner", &BaseProjectile::owner)
      .Field("direction", &BaseProjectile::direction)
      .Field("initialVelocity", &BaseProjectile::initialVelocity)
      .Field("hasTakeDamage", &BaseProjectile::hasTakeDamage);

  using N = ProjectileNormal;
  // Lists what this shot adds; speed, owner, direction and the rest come from the base entry.
  // timeToLive is a setting and a countdown in one, since Update subtracts from it, so reading it
  // in flight gives the seconds left. DestroyProjectile called by name spawns the end effect but
  // plays no sound, because the sounds belong to the hit handlers.
  types.Register<N>("ProjectileNormal")
      .Base<BaseProjectile>()
      .Field("damage", &N::damage)
      .Field("destroyEffect", &N::destroyEffect)
      .Field("scoreToGivePlayer", &N::scoreToGivePlayer)
      .Field("timeToLive", &N::timeToLive)
      .Field("canBreakBlock", &N::canBreakBlock)
      .Field("hitSound", &N::hitSound)
      .Field("missSound", &N::missSound)
      .Field("hitSoundVolume", &N::hitSoundVolume)
      .Field("missSoundVolume", &N::missSoundVolume)
      .Field("pushForce", &N::pushForce)
      .Op("DestroyProjectile", &N::DestroyProjectile);

  // The trail has fields only and no operations, so by name it can be inspected and adjusted but
  // not triggered.
  types.Register<MakeGhost>("MakeGhost")
      .Field("trailSize", &MakeGhost::trailSize)
      .Field("spacing", &MakeGhost::spacing)
      .Field("playerGhostTemplate", &MakeGhost::playerGhostTemplate)
      .Field("ghostList", &MakeGhost::ghostList)
      .Field("spacingCounter", &MakeGhost::spacingCounter)
      .Field("alpha", &MakeGhost::alpha);
}

}  // namespace

void RegisterPlayerTypes(engine::TypeRegistry& types) {
  // The player's name stands for all five types, which holds because they are entered together
  // below. If "GamePlayer" were registered elsewhere beforehand, this would return with the gun,
  // shots and trail still unregistered by this function.
  if (types.Find("GamePlayer")) return;
  RegisterGamePlayer(types);
  RegisterProjectiles(types);
}

}  // namespace game
