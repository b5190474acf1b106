#include "game/level/gold.hpp"

#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"

namespace game {

void Gold::Start() {
  MagnetPickUp::Start();
  if (NormalSprite) NormalSprite->SetActive(true);
  if (DoubleSprete) DoubleSprete->SetActive(false);
}

void Gold::LateUpdate() {
  MagnetPickUp::LateUpdate();
  if (GameManager::Instance && GameManager::Instance->watchStartBoosterAd && DoubleSprete &&
      !DoubleSprete->activeSelf()) {
    DoubleSprete->SetActive(true);
    if (NormalSprite) NormalSprite->SetActive(false);
  }
}

void Gold::CollectedCoin() {
  if (!BeginTake()) return;
  PlaySoundFx(engine(), "CollectCoin", 1);
  if (GameManager* gm = GameManager::Instance) {
    gm->AddGolds(gm->watchStartBoosterAd ? goldToAdd * 2 : goldToAdd);
    gm->AddScore(scoreToAdd);
  }
  EndTake();
}

}  // namespace game
