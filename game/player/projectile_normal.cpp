/*
 * Moves a shot in a straight line each frame and ends it on timeout, on a hit or when something
 * shoots it down. These endings meet in DestroyProjectile, which spawns the effect and removes the
 * object; the callers choose the sound, and a timeout is silent.
 */
#include "game/player/projectile_normal.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/player/game_player.hpp"

namespace game {

void ProjectileNormal::RegisterType(engine::TypeRegistry& types) {
  using N = ProjectileNormal;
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
}

void ProjectileNormal::Update() {
  // An object marked for destruction can still be reached, so a finished shot must neither move
  // nor age.
  if (gameObject().IsBeingDestroyed()) return;
  if (GameManager::Instance && GameManager::Instance->isPauseGame) return;
  const float dt = time().deltaTime;
  timeToLive -= dt;
  if (timeToLive <= 0) {
    DestroyProjectile();
    return;
  }
  // Only the sideways part of initialVelocity counts, and speed scales it too: direction (1, 0),
  // initialVelocity (0.5, 3), speed 10 and dt 0.02 give a step of (0.3, 0).
  const engine::Vec2 step = (direction + engine::Vec2{initialVelocity.x, 0}) * (speed * dt);
  transform().Translate({step.x, step.y, 0});
}

void ProjectileNormal::OnCollideTakeDamage(engine::Collider2D& /*other*/, ICanTakeDamage& target) {
  const engine::Vec3 at = transform().position();
  target.TakeDamage(static_cast<float>(damage), pushForce, &gameObject(), {at.x, at.y});
  PlaySoundFx(engine(), hitSound, hitSoundVolume);
  DestroyProjectile();
}

void ProjectileNormal::OnCollideOther(engine::Collider2D& /*other*/) {
  PlaySoundFx(engine(), missSound, missSoundVolume);
  DestroyProjectile();
}

void ProjectileNormal::TakeDamage(float /*damage*/, engine::Vec2 /*force*/,
                                  engine::GameObject* instigator, engine::Vec2 /*hitPoint*/) {
  // A second hit on a shot already ending must not pay the score again.
  if (gameObject().IsBeingDestroyed()) return;
  GameManager* gm = GameManager::Instance;
  if (scoreToGivePlayer != 0 && gm && instigator && gm->gamePlayer) {
    const BaseProjectile* shot = instigator->GetComponent<BaseProjectile>();
    // Ownership decides the reward: the instigator must be a projectile whose owner is the current
    // player's object.
    if (shot && shot->owner == &gm->gamePlayer->gameObject()) {
      const engine::Vec3 at = transform().position();
      gm->PayScore(scoreToGivePlayer, {at.x, at.y}, GameManager::kScoreYellow);
    }
  }
  PlaySoundFx(engine(), missSound, missSoundVolume);
  DestroyProjectile();
}

void ProjectileNormal::DestroyProjectile() {
  // Keeps repeated calls from spawning a second effect.
  if (gameObject().IsBeingDestroyed()) return;
  if (!destroyEffect.empty()) {
    if (engine::GameObject* effect = engine().Instantiate(destroyEffect.path))
      effect->transform().SetPosition(transform().position());
  }
  engine().Destroy(gameObject());
}

}  // namespace game
