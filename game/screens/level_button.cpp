/*
 * Builds one tile of the level grid, shows the stored progress on it and starts its level.
 * SetLevelButton fixes the number and clears the current-level marks, then UpdateLevelButton reads
 * the progress and sets lock, badge and stars. It leaves the lock in locked_, which
 * OnButtonPressed trusts without reading the progress again. A press that passes the checks writes
 * the chosen level to GameManager and hands over to the SceneTransition.
 */
#include "game/screens/level_button.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/file_utils.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/game_manager.hpp"
#include "game/utils/interface_pieces.hpp"
#include "game/utils/scene_transition.hpp"
#include "game/utils/sprite_swapper.hpp"
#include "game/utils/toast_message_utils.hpp"

namespace game {

namespace {

using K = GamePlayerPrefsKeys;

std::shared_ptr<engine::Sprite> Art(engine::Engine& engine, const std::string& reference) {
  return engine.ModuleOrCreate<engine::RenderModule>().sprites().Find(reference);
}

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

std::string LevelButton::LevelResource(int world, int level) {
  const std::string w = std::to_string(world);
  return "Levels/World" + w + "/" + w + "_" + std::to_string(level);
}

int LevelButton::SelectedWorld() {
  return GameManager::Instance ? GameManager::Instance->selectedWorld : 1;
}

void LevelButton::SetLevelButton(int number) {
  // Stored first, since UpdateLevelButton takes the number from this field.
  levelNumber = number;
  Show(bossLevelBg, number % 10 == 0);
  // UpdateLevelButton only ever turns these marks on, so a tile that is given another number would
  // keep them if they were not cleared here.
  Show(currentLevelBorder, false);
  Show(currentLevelBg, false);
  UpdateLevelButton();
}

void LevelButton::UpdateLevelButton() {
  const int world = SelectedWorld();
  if (levelNumberText) {
    levelNumberText->SetText(std::to_string(levelNumber));
    levelNumberText->gameObject().SetActive(true);
  }
  int reached = GamePlayerPrefs::GetInt(K::WorldLevelReached + std::to_string(world), 1);
  // A stored 0 or negative value becomes 1, so level 1 is open whatever is stored.
  if (reached < 2) reached = 1;

  // With level 7 reached, tiles 1 to 7 are open, 8 and up are locked, and 7 alone gets the
  // current-level marks.
  locked_ = levelNumber > reached;
  if (levelButtonImage) {
    levelButtonImage->sprite = locked_ ? lockedButtonSprite : openButtonSprite;
    levelButtonImage->color = locked_ ? kLockedTint : engine::Color::White();
  }
  if (levelNumber == reached) {
    Show(currentLevelBorder, true);
    Show(currentLevelBg, true);
  }
  // A locked level keeps its number, greyed, with a small padlock in the corner.
  if (levelNumberText) levelNumberText->color.a = locked_ ? kLockedNumberAlpha : 1;
  Show(lockBadge, locked_);

  // The badge lights up once the boss level itself is reached: tile 10 has it off at 9 and on at
  // 10.
  if (levelNumber % 10 == 0 && bossLevelBg) {
    if (auto* swapper = bossLevelBg->GetComponent<SpriteSwapper>())
      swapper->SetEnabled(reached >= levelNumber, false);
  }

  const int stars = GamePlayerPrefs::GetInt(
      K::LevelStars + std::to_string(world) + "_" + std::to_string(levelNumber), 0);
  // A value outside 1 to 3 lights no star, while 2 lights the first two.
  const bool known = stars >= 1 && stars <= 3;
  Show(star1, known && stars >= 1);
  Show(star2, known && stars >= 2);
  Show(star3, known && stars >= 3);
}

void LevelButton::OnButtonPressed() {
  if (locked_) return;
  engine::GameObject* sceneObject = engine().Find(kLevelSceneObject);
  // The scene is needed to open the lives shop, so without it the press does nothing, even when
  // lives remain.
  BaseScene* scene = sceneObject ? sceneObject->GetComponent<BaseScene>() : nullptr;
  if (!scene) return;

  // With no stored entry the player counts as having full lives. This comes before the file check,
  // so a player without lives gets the shop even for a level that has no file.
  if (GamePlayerPrefs::GetInt(K::LivesNumber, GameConfig::maxLives) <= 0) {
    scene->OpenDialog<BaseDialog>(kBuyLivesDialog, {}, true, BaseScene::kDialogBackdrop);
    return;
  }
  const int world = SelectedWorld();
  if (FileUtils::FileExists(LevelResource(world, levelNumber))) {
    if (GameManager* gm = GameManager::Instance) {
      // Set before the transition starts, so that the choice is in place when the next scene
      // loads.
      gm->selectedLevel = levelNumber;
      gm->rewardBooster = false;
    }
    if (auto* transition = GetComponent<SceneTransition>()) {
      transition->PerformTransition();
    } else {
      log().Error("LevelButton " + gameObject().name() +
                  ": no scene transition to start the level");
    }
    return;
  }
  ToastMessageUtils::ShowMessage(
      engine(),
      "This level does not exist:" + std::to_string(world) + "_" + std::to_string(levelNumber),
      ToastMessageUtils::bottom, 2);
}

void LevelButton::RegisterType(engine::TypeRegistry& types) {
  types.Register<LevelButton>("LevelButton")
      .Field("levelNumber", &LevelButton::levelNumber)
      .Property<bool>("locked", [](const LevelButton& b) { return b.locked(); })
      .Op("SetLevelButton", &LevelButton::SetLevelButton)
      .Op("UpdateLevelButton", &LevelButton::UpdateLevelButton)
      .Op("OnButtonPressed", &LevelButton::OnButtonPressed);
}

void LevelButton::BuildTemplate(engine::GameObject& root) {
  engine::Engine& engine = root.engine();
  InterfacePieces ui(engine);
  engine::RectTransform::Of(root).sizeDelta = {180, 200};
  auto& button = root.AddComponent<LevelButton>();
  // It goes on the root with LevelButton, where OnButtonPressed looks for it; the clickable engine
  // Button sits on the face below instead.
  auto& transition = root.AddComponent<SceneTransition>();
  transition.scene = "Game";

  engine::Image& bg =
      ui.Picture("CurrentBg", root, "Art/Ui#ui/level_current_bg", {140, 140}, {0, 10});
  // The marks, padlock, boss badge and stars all give up raycastTarget, so they do not keep a
  // click from the face.
  bg.raycastTarget = false;
  engine::Image& face = ui.Picture("Button", root, "Art/Ui#ui/level_open", {140, 140}, {0, 10});
  button.levelButtonImage = &face;
  button.openButtonSprite = Art(engine, "Art/Ui#ui/level_open");
  // Locked, the open tile in grey (tinted by the button), so the number and a small padlock
  // both show.
  button.lockedButtonSprite = Art(engine, "Art/Ui#ui/level_open");
  auto& click = face.gameObject().AddComponent<engine::Button>();
  click.onClick.AddListener(InterfacePieces::Calling(button, &LevelButton::OnButtonPressed));
  engine::Image& border =
      ui.Picture("CurrentBorder", root, "Art/Ui#ui/level_current_border", {150, 150}, {0, 10});
  border.raycastTarget = false;
  button.currentLevelBg = &bg.gameObject();
  button.currentLevelBorder = &border.gameObject();
  button.levelNumberText = &ui.Caption("Number", face.gameObject(), "1", 52, {130, 100});
  engine::Image& lock =
      ui.Picture("LockBadge", face.gameObject(), "Art/Ui#ui/icon_lock", {46, 46}, {48, -40});
  lock.raycastTarget = false;
  // Hidden until UpdateLevelButton finds the level locked.
  lock.gameObject().SetActive(false);
  button.lockBadge = &lock.gameObject();

  engine::Image& boss =
      ui.Picture("BossBadge", root, "Art/Ui#ui/boss_badge_on", {60, 60}, {58, 68});
  boss.raycastTarget = false;
  // The swapper must be on the badge object itself, because UpdateLevelButton reaches it through
  // bossLevelBg.
  auto& swapper = boss.gameObject().AddComponent<SpriteSwapper>();
  swapper.enabledSprite = Art(engine, "Art/Ui#ui/boss_badge_on");
  swapper.disabledSprite = Art(engine, "Art/Ui#ui/boss_badge_off");
  button.bossLevelBg = &boss.gameObject();

  // Pointers to the three handles let the loop fill the fields in order, with the stars at x -46,
  // 0 and 46.
  engine::Handle<engine::GameObject>* stars[] = {&button.star1, &button.star2, &button.star3};
  for (int i = 0; i < 3; ++i) {
    engine::Image& star =
        ui.Picture("Star" + std::to_string(i + 1), root, "Art/Ui#ui/star_small_on", {42, 42},
                   {static_cast<float>(i - 1) * 46, -72});
    star.raycastTarget = false;
    *stars[i] = &star.gameObject();
  }
}

}  // namespace game
