#include "game/level/game_user_guide.hpp"

#include "engine/physics/collider_2d.hpp"
#include "game/flow/game_manager.hpp"
#include "game/level/level_contacts.hpp"

namespace game {

void GameUserGuide::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!PlayerOf(other) || hasShowGuide) return;
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  if (guideType == UserGuideType::Attack && gm->totalBullets <= 0) return;
  hasShowGuide = true;
  gm->ShowUserGuide(guideType);
}

void GameUserGuide::OnPlayerRespawnInThisCheckPoint(CheckPoint& /*checkpoint*/,
                                                    GamePlayer& /*player*/) {
  if (isRespawnCheckPoint) hasShowGuide = false;
}

}  // namespace game
