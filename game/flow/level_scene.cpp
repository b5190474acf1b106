/*
 * Shows one of two pages, worlds or levels, by switching their panels on and off; the page on show
 * is read back from the level panel's active state. Start picks the page from the state the game
 * manager still holds, then marks the game as being on the level map and makes its offers. Each
 * frame, Update gives keys to the back action first, then to dialogs, then to the page on show.
 * Choosing a world stores it in the game manager before the level grid refreshes.
 */
#include "game/flow/level_scene.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/focus_navigator.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/game_state.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/screens/level_button.hpp"
#include "game/screens/select_level_controller.hpp"
#include "game/screens/select_world_scroll_view.hpp"
#include "game/utils/transition.hpp"

namespace game {

namespace {

using K = GamePlayerPrefsKeys;

// The rate prompt and the daily video widget both test this value, so progress in other worlds
// does not unlock them.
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
  // Forcing Home makes the next test choose the world page. A stage of 2 gives the world page with
  // the daily dialog; a stage of 0 still opens the dialog but leaves the page to gameState; -1
  // does neither.
  if (PlayerInfoManager::CanBackHomePage() || GameManager::dailyChallengeStage > 0)
    gm->gameState = GameState::Home;
  if (gm->gameState != GameState::Home) {
    ShowLevelPage();
  } else {
    ShowWorldPage();
    PlayerInfoManager::UpdateBackHomePageTime();
  }
  // Must follow the page choice, which reads the state left from before this scene.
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
    // One press undoes one step: with a dialog open over the level page, the first closes the
    // dialog, the second shows the worlds and the third loads Home.
    if (input->GetKeyDown("Escape") || input->GetKeyDown("Backspace")) {
      if (!currentDialogs.empty())
        CloseCurrentDialog();
      else
        OnBackButtonPress();
    } else if (!ReadDialogKeys(false)) {
      ReadPageKeys(*input);
    }
  }
  // Checked each frame while the widget is hidden, because a rewarded video can finish loading
  // long after Start. Once shown, the widget is not hidden again here.
  if (dailyAwardVideoWidget && !dailyAwardVideoWidget->activeSelf()) {
    const bool videoReady = GameManager::isDebugMode ||
                            (VelzoGame::instance && VelzoGame::instance->IsRewardedVideoLoaded());
    if (ReachedLevelOfWorldOne() >= GameConfig::openDailyVideoAwardLevel && videoReady)
      dailyAwardVideoWidget->SetActive(true);
  }
}

void LevelScene::ReadPageKeys(const engine::Input& input) {
  const bool levelPage = onLevelPage();
  engine::GameObject* page = levelPage ? levelPanel.Get() : contentPanel.Get();
  if (!page) return;
  // The focus scope is reset just on the frame the page differs from the last one read. The flag
  // starts false, so a scene that opens on the level page resets once too.
  if (levelPage != focusOnLevelPage_) {
    focusOnLevelPage_ = levelPage;
    focus().ResetScope();
  }
  engine::GameObject* preferred = levelPage ? LatestLevelButton() : ChosenWorldCard();
  engine::FocusNavigator& nav = focus();
  // On the middle world card, Left and Right turn the carousel to the next card, the focus
  // riding on it (the daily widgets beside it are reached with Up and Down).
  const engine::Button* on = nav.highlightShown() ? nav.focused() : nullptr;
  const int turn = input.GetActionDown(engine::InputAction::Left)    ? -1
                   : input.GetActionDown(engine::InputAction::Right) ? 1
                                                                     : 0;
  // Needs a visible highlight on the middle card itself. The return below keeps the same key press
  // from also moving the focus through ReadScreenKeys.
  if (!levelPage && on && turn != 0 && &on->gameObject() == preferred) {
    if (auto* carousel = page->GetComponentInChildren<SelectWorldScrollView>()) {
      // Turn first: targetCard() is read afterwards so that the focus lands on the card being
      // turned to.
      carousel->TurnBy(turn);
      if (engine::GameObject* card = ChosenWorldCard(carousel->targetCard()))
        nav.Focus(card->GetComponent<engine::Button>());
      return;
    }
  }
  ReadScreenKeys(page, preferred);
}

engine::GameObject* LevelScene::ChosenWorldCard(int index) const {
  engine::GameObject* content = contentPanel.Get();
  if (!content) return nullptr;
  auto* carousel = content->GetComponentInChildren<SelectWorldScrollView>();
  if (!carousel) return nullptr;
  // A negative index, the default, stands for the carousel's target card.
  if (index < 0) index = carousel->targetCard();
  engine::GameObject* card = carousel->Card(index);
  engine::Transform* image = card ? card->transform().Find("Image") : nullptr;
  return image ? &image->gameObject() : nullptr;
}

engine::GameObject* LevelScene::LatestLevelButton() {
  engine::GameObject* page = levelPanel.Get();
  if (!page) return nullptr;
  // The reached level's tile on the page on show: where a returning player goes on.
  engine::GameObject* latest = nullptr;
  // Later tiles overwrite earlier ones, so the last unlocked tile the navigator accepts wins: with
  // tiles 1 to 8 and 1 to 5 unlocked, tile 5. With none, the result is null.
  for (LevelButton* tile : page->GetComponentsInChildren<LevelButton>()) {
    if (tile->locked()) continue;
    if (auto* b = tile->gameObject().GetComponentInChildren<engine::Button>();
        b && focus().IsCandidate(*b))
      latest = &b->gameObject();
  }
  return latest;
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
  // Cleared whether or not the dialog opened, and only after Start has tested the stage for its
  // page choice.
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
  // The grid refreshes on each opening, so it follows the world selected just before.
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
