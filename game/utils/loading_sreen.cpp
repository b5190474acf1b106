/*
 * Keeps a static pointer to the current cover so that Show can reach it while it is hidden.
 */
#include "game/utils/loading_sreen.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"

namespace game {

LoadingSreen* LoadingSreen::Instance = nullptr;

void LoadingSreen::Awake() {
  Instance = this;
  gameObject().SetActive(false);
}

void LoadingSreen::OnDestroy() {
  // A newer cover may already have taken over Instance, and its pointer must survive.
  if (Instance == this) Instance = nullptr;
}

void LoadingSreen::Show() {
  if (Instance) Instance->gameObject().SetActive(true);
}

void LoadingSreen::RegisterType(engine::TypeRegistry& types) {
  types.Register<LoadingSreen>("LoadingSreen");
}

}  // namespace game
