#include "game/player/projectile_normal.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/player/game_player.hpp"

namespace game {

namespace {
// The floating text of points earned by shooting a shot down.
}  // namespace

void ProjectileNormal::Update() {
  if (gameObject().IsBeingDestroyed()) return;
  if (GameManager::Instance && GameManager::Instance->isPauseGame) return;
  const float dt = time().deltaTime;
  timeToLive -= dt;
  if (timeToLive <= 0) {
    DestroyProjectile();
    return;
  }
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
  if (gameObject().IsBeingDestroyed()) return;
  GameManager* gm = GameManager::Instance;
  if (scoreToGivePlayer != 0 && gm && instigator && gm->gamePlayer) {
    const BaseProjectile* shot = instigator->GetComponent<BaseProjectile>();
    if (shot && shot->owner == &gm->gamePlayer->gameObject()) {
      const engine::Vec3 at = transform().position();
      gm->PayScore(scoreToGivePlayer, {at.x, at.y}, GameManager::kScoreYellow);
    }
  }
  PlaySoundFx(engine(), missSound, missSoundVolume);
  DestroyProjectile();
}

void ProjectileNormal::DestroyProjectile() {
  if (gameObject().IsBeingDestroyed()) return;
  if (!destroyEffect.empty()) {
    if (engine::GameObject* effect = engine().Instantiate(destroyEffect.path))
      effect->transform().SetPosition(transform().position());
  }
  engine().Destroy(gameObject());
}

}  // namespace game
