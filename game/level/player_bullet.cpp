#include "game/level/player_bullet.hpp"

#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"

namespace game {

void PlayerBullet::CollectBullet() {
  if (!BeginTake()) return;
  PlaySoundFx(engine(), "EatItem", 1);
  if (GameManager* gm = GameManager::Instance) {
    gm->AddBullet(bulletToAdd);
    gm->AddScore(scoreToAdd);
  }
  EndTake();
}

}  // namespace game
