#include "game/flow/level_scene.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/game_state.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/screens/select_level_controller.hpp"
#include "game/utils/transition.hpp"

namespace game {

namespace {

using K = GamePlayerPrefsKeys;

int ReachedLevelOfWorldOne() {
  return GamePlayerPrefs::GetInt(std::string(K::WorldLevelReached) + "1", 1);
}

}  // namespace

void LevelScene::Start() {
  AdapterNotchScreen();
  GameManager* gm = GameManager::Instance;
  if (!gm) {
    log().Error("LevelScene: no game manager; showing the world page");
    ShowWorldPage();
    return;
  }
  if (PlayerInfoManager::CanBackHomePage() || GameManager::dailyChallengeStage > 0)
    gm->gameState = GameState::Home;
  if (gm->gameState != GameState::Home) {
    ShowLevelPage();
  } else {
    ShowWorldPage();
    PlayerInfoManager::UpdateBackHomePageTime();
  }
  gm->gameState = GameState::Level;

  if (gm->finishedGameCount >= GameConfig::finishedGameCountToShowRateDialog &&
      PlayerInfoManager::CanShowRateDialog() &&
      ReachedLevelOfWorldOne() >= GameConfig::openShowReteDialogLevel)
    gm->ShowRateDialog();

  gm->ShowFps();
  PlayMusic(engine(), kMusic, 1);
  OpenDailyChallengeRewards();
  if (VelzoGame::instance) VelzoGame::instance->LoadAllAds();
}

void LevelScene::Update() {
  if (auto* input = engine().Module<engine::Input>()) {
    if (input->GetKeyDown("Escape") || input->GetKeyDown("Backspace")) {
      if (!currentDialogs.empty())
        CloseCurrentDialog();
      else
        OnBackButtonPress();
    }
  }
  if (dailyAwardVideoWidget && !dailyAwardVideoWidget->activeSelf()) {
    const bool videoReady = GameManager::isDebugMode ||
                            (VelzoGame::instance && VelzoGame::instance->IsRewardedVideoLoaded());
    if (ReachedLevelOfWorldOne() >= GameConfig::openDailyVideoAwardLevel && videoReady)
      dailyAwardVideoWidget->SetActive(true);
  }
}

void LevelScene::OnWorldButtonPressed(int world) {
  if (GameManager* gm = GameManager::Instance) gm->selectedWorld = world;
  ShowLevelPage();
}

void LevelScene::OnSettingsButtonPressed() {
  if (!clickable) return;
  OpenDialog<BaseDialog>(kSettingsDialog, {}, true, BaseScene::kDialogBackdrop);
}

void LevelScene::OnBackButtonPress() {
  if (onLevelPage()) {
    ShowWorldPage();
    return;
  }
  Transition::LoadLevel(engine(), "Home", 1, engine::Color::Black());
}

void LevelScene::OpenDailyChallengeRewards() {
  if (GameManager::dailyChallengeStage >= 0 && clickable)
    OpenDialog<BaseDialog>(kDailyChallengeDialog, {}, true, BaseScene::kDialogBackdrop);
  GameManager::dailyChallengeStage = -1;
}

bool LevelScene::onLevelPage() const {
  return levelPanel && levelPanel->activeSelf();
}

void LevelScene::ShowLevelPage() {
  if (worldPanel) worldPanel->SetActive(false);
  if (widgetPanel) widgetPanel->SetActive(false);
  if (!levelPanel) return;
  levelPanel->SetActive(true);
  SelectLevelController* grid = nullptr;
  if (engine::Transform* view = levelPanel->transform().Find("LevelScrollView"))
    grid = view->gameObject().GetComponent<SelectLevelController>();
  if (!grid) grid = levelPanel->GetComponentInChildren<SelectLevelController>();
  if (grid)
    grid->UpdateLevleInfo();
  else
    log().Error("LevelScene: the level page has no \"LevelScrollView\"");
}

void LevelScene::ShowWorldPage() {
  if (levelPanel) levelPanel->SetActive(false);
  if (worldPanel) worldPanel->SetActive(true);
  if (widgetPanel) widgetPanel->SetActive(true);
}

void LevelScene::RegisterType(engine::TypeRegistry& types) {
  types.Register<LevelScene>("LevelScene")
      .Base<BaseScene>()
      .Field("clickable", &LevelScene::clickable)
      .Property<bool>("onLevelPage", [](const LevelScene& l) { return l.onLevelPage(); })
      .Op("OnWorldButtonPressed", &LevelScene::OnWorldButtonPressed)
      .Op("OnSettingsButtonPressed", &LevelScene::OnSettingsButtonPressed)
      .Op("OnBackButtonPress", &LevelScene::OnBackButtonPress);
}

}  // namespace game
