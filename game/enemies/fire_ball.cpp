/*
 * Gives a hazard its body and picture and decides what a hit does to it. Being put out means being
 * switched off, not destroyed, so the same object can be switched on again when the player
 * respawns at its checkpoint.
 */
#include "game/enemies/fire_ball.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/enemies/enemy_template_kit.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/player/base_projectile.hpp"
#include "game/player/game_player.hpp"

namespace game {

namespace {
constexpr engine::Vec2 kBodySize{0.8f, 0.8f};
constexpr float kShotDownVolume = 0.5f;  // "ShootEnemy", shot down by the player
}  // namespace

void FireBall::RegisterType(engine::TypeRegistry& types) {
  types.Register<FireBall>("FireBall")
      .Field("isKillByProjectile", &FireBall::isKillByProjectile)
      .Field("destroyEffect", &FireBall::destroyEffect);
}

void FireBall::BuildTemplate(engine::GameObject& root) {
  enemy_kit::HurtingBody(root, kBodySize);
  enemy_kit::MonsterPicture(root, "fireball", "idle");
  root.AddComponent<FireBall>();
}

// A projectile is recognised by its BaseProjectile component, and a god-mode touch by the
// GamePlayer on the instigator, which is the object GiveDamageToPlayer passes in. The damage
// amount is ignored, so one such hit is enough.
void FireBall::TakeDamage(float /*damage*/, engine::Vec2 /*force*/, engine::GameObject* instigator,
                          engine::Vec2 /*hitPoint*/) {
  if (!isKillByProjectile) return;
  if (instigator) {
    const GamePlayer* player = instigator->GetComponent<GamePlayer>();
    if (instigator->GetComponent<BaseProjectile>() || (player && player->godMode))
      gameObject().SetActive(false);
  }
  // This part runs for a null or unrelated instigator too, and after the object may have been
  // switched off.
  const engine::Vec3 at = transform().position();
  SpawnEffectAt(engine(), destroyEffect, {at.x, at.y}, transform().rotation());
  PlaySoundFx(engine(), "ShootEnemy", kShotDownVolume);
}

void FireBall::OnPlayerRespawnInThisCheckPoint(CheckPoint& /*checkpoint*/, GamePlayer& /*player*/) {
  gameObject().SetActive(true);
}

}  // namespace game
