#include "game/screens/level_button.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/core/file_utils.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/game_manager.hpp"
#include "game/utils/scene_transition.hpp"
#include "game/utils/sprite_swapper.hpp"
#include "game/utils/toast_message_utils.hpp"

namespace game {

namespace {

using K = GamePlayerPrefsKeys;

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
  levelNumber = number;
  Show(bossLevelBg, number % 10 == 0);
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
  if (reached < 2) reached = 1;

  locked_ = levelNumber > reached;
  if (levelButtonImage) levelButtonImage->sprite = locked_ ? lockedButtonSprite : openButtonSprite;
  if (levelNumber == reached) {
    Show(currentLevelBorder, true);
    Show(currentLevelBg, true);
  }
  if (locked_ && levelNumberText) levelNumberText->gameObject().SetActive(false);

  if (levelNumber % 10 == 0 && bossLevelBg) {
    if (auto* swapper = bossLevelBg->GetComponent<SpriteSwapper>())
      swapper->SetEnabled(reached >= levelNumber, false);
  }

  const int stars = GamePlayerPrefs::GetInt(
      K::LevelStars + std::to_string(world) + "_" + std::to_string(levelNumber), 0);
  const bool known = stars >= 1 && stars <= 3;
  Show(star1, known && stars >= 1);
  Show(star2, known && stars >= 2);
  Show(star3, known && stars >= 3);
}

void LevelButton::OnButtonPressed() {
  if (locked_) return;
  engine::GameObject* sceneObject = engine().Find(kLevelSceneObject);
  BaseScene* scene = sceneObject ? sceneObject->GetComponent<BaseScene>() : nullptr;
  if (!scene) return;

  if (GamePlayerPrefs::GetInt(K::LivesNumber, GameConfig::maxLives) <= 0) {
    scene->OpenDialog<BaseDialog>(kBuyLivesDialog, {}, true, 220);
    return;
  }
  const int world = SelectedWorld();
  if (FileUtils::FileExists(LevelResource(world, levelNumber))) {
    if (GameManager* gm = GameManager::Instance) {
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

}  // namespace game
