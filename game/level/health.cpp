#include "game/level/health.hpp"

#include "engine/core/engine.hpp"
#include "game/level/level_contacts.hpp"
#include "game/player/game_player.hpp"
#include "game/flow/sound_fx.hpp"

namespace game {

void Health::OnTriggerEnter2D(engine::Collider2D& other) {
  GamePlayer* player = PlayerOf(other);
  if (!player) return;
  player->AddHealth(healthToAdd, &gameObject());
  SpawnTemplate(engine(), eatEffect, transform().position().xy(), transform().parent());
  PlaySoundFx(engine(), "CollectLife", 1);
  gameObject().SetActive(false);
}

void Health::OnPlayerRespawnInThisCheckPoint(CheckPoint& /*checkpoint*/, GamePlayer& /*player*/) {
  if (isRespawnCheckPoint) gameObject().SetActive(true);
}

}  // namespace game
