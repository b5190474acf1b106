/*
 * Helpers shared by the enemies: two ways to reach the player, from a touched collider or through
 * the game manager, and one way to spawn a copy of a template at a point.
 */
#include "game/enemies/enemy_contacts.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/resources/template_library.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/game_player.hpp"

namespace game {

GamePlayer* PlayerOfCollider(const engine::Collider2D& collider) {
  return collider.gameObject().GetComponent<GamePlayer>();
}

GamePlayer* LevelPlayer() {
  // Covers both a missing manager and a manager whose player handle is empty, so callers have to
  // test the result, as ChasingStone::Start does.
  return GameManager::Instance ? GameManager::Instance->gamePlayer.Get() : nullptr;
}

engine::GameObject* SpawnEffectAt(engine::Engine& engine, const engine::TemplateRef& which,
                                  engine::Vec2 position, float rotation) {
  if (which.empty()) return nullptr;
  const engine::Template* t = engine.templates().Find(which.path);
  if (!t) {
    engine.log().Error("enemy: no template \"" + which.path + "\" to spawn");
    return nullptr;
  }
  return &engine.Instantiate(*t, nullptr, [&](engine::GameObject& made) {
    // Only x and y come from the caller: a copy whose own z is 2, spawned at (3, 4), ends up at
    // (3, 4, 2).
    const float z = made.transform().position().z;
    made.transform().SetPosition({position.x, position.y, z});
    made.transform().SetRotation(rotation);
  });
}

}  // namespace game
