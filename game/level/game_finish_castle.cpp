#include "game/level/game_finish_castle.hpp"

#include "engine/core/engine.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/flow/game_manager.hpp"
#include "game/level/game_finish_flag.hpp"
#include "game/level/level_contacts.hpp"

namespace game {

void GameFinishCastle::Start() {
  if (!gameFinishFlag) gameFinishFlag = engine().FindObjectOfType<GameFinishFlag>(true);
}

void GameFinishCastle::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!PlayerOf(other)) return;
  if (gameFinishFlag) gameFinishFlag->reachDestination = false;
  if (GameManager::Instance) GameManager::Instance->GameFinish();
}

}  // namespace game
