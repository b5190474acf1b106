#include "game/enemies/fire_evil.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "game/core/game_state.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/game_player.hpp"

namespace game {

void FireEvil::Start() {
  direction = transform().localScale().x > 0 ? -1.0f : 1.0f;
  oldPosition = transform().position();
  if (activiteDistance > 0) isActivated = false;
}

void FireEvil::Update() {
  if (!GameManager::Instance || GameManager::Instance->gameState != GameState::Playing) return;
  if (!isActivated) {
    GamePlayer* player = LevelPlayer();
    if (!player) return;
    if (transform().position().x - player->transform().position().x > activiteDistance) return;
    isActivated = true;
  }
  transform().Translate({speed * time().deltaTime * direction, 0, 0});
}

void FireEvil::OnBecameInvisible() {
  gameObject().SetActive(false);
}

void FireEvil::OnPlayerRespawnInThisCheckPoint(CheckPoint& /*checkpoint*/, GamePlayer& /*player*/) {
  transform().SetPosition(oldPosition);
  gameObject().SetActive(true);
}

}  // namespace game
