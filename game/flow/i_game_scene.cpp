/*
 * Finds the open game scene by casting each component in turn, passing over those that are dead,
 * inactive, disabled or on an object being destroyed.
 */
#include "game/flow/i_game_scene.hpp"

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace game {

IGameScene* IGameScene::Find(engine::Engine& engine) {
  for (engine::Component* c : engine.AllComponents()) {
    if (!c || !c->Token()->alive || !c->isActiveAndEnabled()) continue;
    if (c->gameObject().IsBeingDestroyed()) continue;
    if (auto* scene = dynamic_cast<IGameScene*>(c)) return scene;
  }
  return nullptr;
}

}  // namespace game
