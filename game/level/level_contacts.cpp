/*
 * Shared lookups for level objects: who touched them, who the level's player is, and how to spawn
 * a template by its path.
 */
#include "game/level/level_contacts.hpp"

#include "engine/core/engine.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/game_player.hpp"

namespace game {

GamePlayer* PlayerOf(const engine::Collider2D& collider) {
  return collider.gameObject().GetComponent<GamePlayer>();
}

GamePlayer* CurrentPlayer() {
  return GameManager::Instance ? GameManager::Instance->gamePlayer.Get() : nullptr;
}

engine::GameObject* SpawnTemplate(engine::Engine& engine, const engine::TemplateRef& which,
                                  engine::Vec2 position, engine::Transform* parent) {
  if (which.empty()) return nullptr;
  const engine::Template* t = engine.templates().Find(which.path);
  if (!t) {
    engine.log().Error("no template \"" + which.path + "\" to spawn");
    return nullptr;
  }
  // The callback sets the place before the object wakes, so its Awake already sees it. For
  // position {3, 2} and a template z of 5 the object stands at {3, 2, 5}.
  return &engine.Instantiate(*t, parent, [position](engine::GameObject& o) {
    const float z = o.transform().position().z;
    o.transform().SetPosition({position.x, position.y, z});
  });
}

}  // namespace game
