/*
 * Opens a tutorial guide through the GameManager when the player enters the trigger. hasShowGuide
 * is the state between the two callbacks: the contact sets it, so later contacts do nothing, and
 * the respawn callback clears it to arm the trigger again.
 */
#include "game/level/game_user_guide.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/content/template_kit.hpp"
#include "game/flow/game_manager.hpp"
#include "game/level/level_contacts.hpp"
#include "game/level/level_object_look.hpp"

namespace game {

namespace {
constexpr engine::Vec2 kTriggerSize{1, 3};
}  // namespace

void GameUserGuide::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!PlayerOf(other) || hasShowGuide) return;
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  // Leaves before hasShowGuide is set: a player with 0 bullets passes without using up the guide
  // and gets it on a later entry, once he has some.
  if (guideType == UserGuideType::Attack && gm->totalBullets <= 0) return;
  hasShowGuide = true;
  gm->ShowUserGuide(guideType);
}

void GameUserGuide::OnPlayerRespawnInThisCheckPoint(CheckPoint& /*checkpoint*/,
                                                    GamePlayer& /*player*/) {
  if (isRespawnCheckPoint) hasShowGuide = false;
}

void GameUserGuide::RegisterType(engine::TypeRegistry& types) {
  types.Register<GameUserGuide>("GameUserGuide")
      .Field("guideType", &GameUserGuide::guideType)
      .Field("hasShowGuide", &GameUserGuide::hasShowGuide)
      .Field("isRespawnCheckPoint", &GameUserGuide::isRespawnCheckPoint);
}

void GameUserGuide::BuildTemplate(engine::GameObject& root) {
  PutOnItems(root);
  kit::TriggerBox(root, kTriggerSize);
  root.AddComponent<GameUserGuide>();
}

}  // namespace game
