/*
 * Builds the closing screen and leads from it to the level map. BuildTemplate connects both the
 * Continue button and the full-screen catcher to OnContinueButtonPressed, which calls Close; Close
 * lets the base dialog close and then runs the SceneTransition on the same object. The star line
 * is worked out from the stored progress, once for the template and again in Start.
 */
#include "game/screens/game_complete_dialog.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/game_manager.hpp"
#include "game/utils/interface_pieces.hpp"
#include "game/utils/scene_transition.hpp"

namespace game {

namespace {

using K = GamePlayerPrefsKeys;
using engine::GameObject;
using engine::Vec2;

constexpr const char* kLevelMapScene = "Level";
// Serves both as the highest stored value that counts and as the factor for the total on offer, so
// the sum gathered cannot pass the total.
constexpr int kMostStarsPerLevel = 3;
// The worlds that have levels: the last card of the world page is the world still to come.
constexpr int kWorldsWithLevels = GameConfig::worldNumber - 1;

}  // namespace

int GameCompleteDialog::StarsGathered() {
  int stars = 0;
  for (int world = 1; world <= kWorldsWithLevels; ++world)
    for (int level = 1; level <= GameManager::kLevelsPerWorld; ++level) {
      // The key ends in world and level: world 2, level 15 reads the entry ending in "2_15". It
      // has to match the key LevelButton reads for its stars; a level with no entry counts 0.
      const int s = GamePlayerPrefs::GetInt(
          K::LevelStars + std::to_string(world) + "_" + std::to_string(level), 0);
      // A stored value outside 0 to 3 shows no stars on its button, so it counts none here.
      if (s >= 1 && s <= kMostStarsPerLevel) stars += s;
    }
  return stars;
}

int GameCompleteDialog::StarsOnOffer() {
  // Five worlds of 30 levels, for example, would give 5 * 30 * 3 = 450.
  return kWorldsWithLevels * GameManager::kLevelsPerWorld * kMostStarsPerLevel;
}

std::string GameCompleteDialog::StarsLine() {
  return "Stars: " + std::to_string(StarsGathered()) + " / " + std::to_string(StarsOnOffer());
}

void GameCompleteDialog::Start() {
  BaseDialog::Start();
  // The text set by BuildTemplate holds the count at building time, so it is replaced with the
  // present one.
  if (engine::Text* t = starsText.Get()) t->SetText(StarsLine());
}

void GameCompleteDialog::Close() {
  // A further press while the screen is closing ends here, so the transition is not started twice.
  if (isClosing()) return;
  BaseDialog::Close();
  if (!leaveOnClose) return;
  if (auto* transition = GetComponent<SceneTransition>())
    transition->PerformTransition();
  else
    log().Error("closing screen: no scene transition on the dialog; staying");
}

void GameCompleteDialog::OnContinueButtonPressed() {
  Close();
}

void GameCompleteDialog::BuildTemplate(GameObject& root) {
  InterfacePieces ui(root.engine(), InterfacePieces::MissingArt::kGreyed);
  InterfacePieces::DialogRoot(root);
  auto& dialog = root.AddComponent<GameCompleteDialog>();
  // It must sit on the root beside the dialog, because Close looks for it with GetComponent on its
  // own object.
  root.AddComponent<SceneTransition>().scene = kLevelMapScene;

  GameObject& panel =
      ui.Frame(root, "Art/UiMenu#ui_menu/panel_large", {900, 580}, "Congratulations!", 285);
  engine::Image& shine =
      ui.Picture("Shine", panel, "Art/UiMenu#ui_menu/shine", {300, 300}, {0, 140});
  shine.raycastTarget = false;
  shine.color = {1, 1, 1, 0.6f};
  ui.Sized("Trophy", panel, "Art/Ui#ui/icon_trophy", {150, 150}, {0, 140}).raycastTarget = false;

  ui.Label("Message", panel, "Thank you for playing Bramblix!", 42, {820, 64}, {0, 20});
  ui.Label("Worlds", panel, "You have crossed all five worlds. A new world is coming soon.", 26,
           {820, 44}, {0, -40});
  GameObject& stars = ui.Element("Stars", panel, {420, 56}, {0, -95});
  ui.Sized("StarIcon", stars, "Art/Ui#ui/star_small_on", {52, 52}, {-150, 0}).raycastTarget = false;
  // The handle is kept so that Start can rewrite the line.
  dialog.starsText = &ui.Label("StarsText", stars, StarsLine(), 34, {320, 56}, {30, 0});

  engine::Button& next =
      ui.LongButton("ContinueButton", panel, "green", "Continue", {0, -170},
                    InterfacePieces::Calling(dialog, &GameCompleteDialog::OnContinueButtonPressed));
  dialog.continueButton = &next.gameObject();
  // Enter and Escape (A and B) both go on.
  dialog.mainButton = &next.gameObject();
  dialog.backButton = &next.gameObject();
  ui.Label("Hint", panel, "Tap anywhere to go on", 22, {600, 36}, {0, -235});

  // A click anywhere on the screen closes it: a clear catcher over everything
  // (the keys press the Continue button under it).
  GameObject& catcher = ui.Stretched("ClickCatcher", root);
  // Unlike the decorations above, this image leaves raycastTarget alone: though invisible, it is
  // what a click lands on.
  catcher.AddComponent<engine::Image>().color = {0, 0, 0, 0};
  catcher.AddComponent<engine::Button>().onClick.AddListener(
      InterfacePieces::Calling(dialog, &GameCompleteDialog::OnContinueButtonPressed));
}

void GameCompleteDialog::RegisterType(engine::TypeRegistry& types) {
  types.Register<GameCompleteDialog>("GameCompleteDialog")
      .Base<BaseDialog>()
      .Field("starsText", &GameCompleteDialog::starsText)
      .Field("continueButton", &GameCompleteDialog::continueButton)
      .Field("leaveOnClose", &GameCompleteDialog::leaveOnClose)
      .Op("OnContinueButtonPressed", &GameCompleteDialog::OnContinueButtonPressed);
}

}  // namespace game
