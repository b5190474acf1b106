#include "game/enemies/fire_ball.hpp"

#include "engine/core/game_object.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/player/base_projectile.hpp"
#include "game/player/game_player.hpp"
#include "game/flow/sound_fx.hpp"

namespace game {

void FireBall::TakeDamage(float /*damage*/, engine::Vec2 /*force*/, engine::GameObject* instigator,
                          engine::Vec2 /*hitPoint*/) {
  if (!isKillByProjectile) return;
  if (instigator) {
    const GamePlayer* player = instigator->GetComponent<GamePlayer>();
    if (instigator->GetComponent<BaseProjectile>() || (player && player->godMode))
      gameObject().SetActive(false);
  }
  const engine::Vec3 at = transform().position();
  SpawnEffectAt(engine(), destroyEffect, {at.x, at.y}, transform().rotation());
  PlaySoundFx(engine(), "ShootEnemy", 0.5f);
}

void FireBall::OnPlayerRespawnInThisCheckPoint(CheckPoint& /*checkpoint*/, GamePlayer& /*player*/) {
  gameObject().SetActive(true);
}

}  // namespace game
