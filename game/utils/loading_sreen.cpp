#include "game/utils/loading_sreen.hpp"

#include "engine/core/game_object.hpp"

namespace game {

LoadingSreen* LoadingSreen::Instance = nullptr;

void LoadingSreen::Awake() {
  Instance = this;
  gameObject().SetActive(false);
}

void LoadingSreen::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void LoadingSreen::Show() {
  if (Instance) Instance->gameObject().SetActive(true);
}

}  // namespace game
