/*
 * Wins the level when the player enters the castle's door trigger. The contact first ends the walk
 * that the flag keeps up, then hands over to the GameManager. The flag is looked up at Start only
 * when the level has not set it; if none is found, the contact skips that step and still finishes
 * the game.
 */
#include "game/level/game_finish_castle.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/content/template_kit.hpp"
#include "game/flow/game_manager.hpp"
#include "game/level/game_finish_flag.hpp"
#include "game/level/level_contacts.hpp"
#include "game/level/level_object_look.hpp"

namespace game {

namespace {
// The door's trigger, standing on the castle's foot.
constexpr engine::Vec2 kDoorSize{1.2f, 2.5f};
}  // namespace

void GameFinishCastle::Start() {
  if (!gameFinishFlag) gameFinishFlag = engine().FindObjectOfType<GameFinishFlag>(true);
}

void GameFinishCastle::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!PlayerOf(other)) return;
  // Cleared before GameFinish, so that the flag's Update no longer pushes the player right.
  if (gameFinishFlag) gameFinishFlag->reachDestination = false;
  if (GameManager::Instance) GameManager::Instance->GameFinish();
}

void GameFinishCastle::RegisterType(engine::TypeRegistry& types) {
  types.Register<GameFinishCastle>("GameFinishCastle")
      .Field("gameFinishFlag", &GameFinishCastle::gameFinishFlag);
}

void GameFinishCastle::BuildTemplate(engine::GameObject& root) {
  PutOnItems(root);
  kit::TriggerBox(root, kDoorSize, {0, kDoorSize.y / 2});
  root.AddComponent<GameFinishCastle>();
  kit::AnimatedSprite(kit::Child(root, "Castle"), kMarkerOrder, nullptr, "Art/Items#castle/idle");
}

}  // namespace game
