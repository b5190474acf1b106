/*
 * Runs the start screen. Start sets the game state to Home and launches a coroutine that loads the
 * level map without activating it. That coroutine fills the bar one step a frame, then swaps it
 * for the play button and starts the music. Pressing play sends a new player into the Game scene
 * through Transition, and others through the SceneTransition on the same object.
 */
#include "game/flow/home_scene.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/image.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/game_state.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/utils/scene_transition.hpp"
#include "game/utils/transition.hpp"

namespace game {

namespace {
using K = GamePlayerPrefsKeys;
}  // namespace

void HomeScene::Start() {
  if (GameManager* gm = GameManager::Instance) gm->gameState = GameState::Home;
  LoadingScene("Level");
  if (GameManager* gm = GameManager::Instance) gm->finishedGameCount = 0;
  if (VelzoGame::instance) VelzoGame::instance->LoadAllAds();
  backTimes = 0;
}

void HomeScene::LoadingScene(const std::string& name) {
  if (playBtn) playBtn->SetActive(false);
  if (loadingBar) loadingBar->SetActive(true);
  if (loadingProgress) loadingProgress->SetFillAmount(0);
  loaded_ = false;
  mLoadingRoutine = StartCoroutine(Preload(name));
}

engine::Routine HomeScene::Preload(std::string name) {
  std::shared_ptr<engine::AsyncOperation> op = engine().scenes().LoadSceneAsync(name);
  op->allowSceneActivation = false;
  int shown = 0;
  while (!op->isDone) {
    // The load counts as complete at a progress of 0.9: 0.45 gives p = 0.5 and leaves the target
    // at 0, while 0.9 gives p = 1 and raises the target to 100.
    const float p = std::clamp(op->progress / 0.9f, 0.0f, 1.0f);
    const int target = p >= 1 ? kFullBar : 0;
    if (shown < target) {
      ++shown;
      if (loadingProgress) loadingProgress->SetFillAmount(static_cast<float>(shown) / kFullBar);
      co_await engine::WaitFrame();
      continue;
    }
    co_await engine::WaitFrame();
    // With p at 1 this is reached only once shown has climbed to 100, so even a quick load fills
    // the bar over a hundred frames. The break does not wait for isDone, because activation is
    // still held back.
    if (p >= 1) break;
  }
  // The level map stays loaded, held back, until the player leaves for it. A scene that
  // could not be loaded (logged by the engine) still leaves the play button.
  if (loadingBar) loadingBar->SetActive(false);
  if (playBtn) playBtn->SetActive(true);
  loaded_ = true;
  PlayMusic(engine(), kMusic, 1);
}

void HomeScene::OnPlayButtonPressed() {
  // Both values default to 1, so a player with nothing stored counts as new. The second key is the
  // world-level key with the world number 1 appended.
  const bool newPlayer = GamePlayerPrefs::GetInt(K::WorldReached, 1) == 1 &&
                         GamePlayerPrefs::GetInt(std::string(K::WorldLevelReached) + "1", 1) < 2;
  if (newPlayer) {
    if (GameManager* gm = GameManager::Instance) gm->selectedWorld = 1;
    Transition::LoadLevel(engine(), "Game", 1, engine::Color::Black());
    return;
  }
  if (auto* transition = GetComponent<SceneTransition>()) {
    transition->PerformTransition();
  } else {
    log().Error("HomeScene: no scene transition to the level map");
  }
}

void HomeScene::Update() {
  if (!ReadDialogKeys()) ReadScreenKeys(contentPanel.Get(), playBtn.Get());
  auto* input = engine().Module<engine::Input>();
  if (!input || !input->GetKeyDown("Escape")) return;
  // Start sets the count back to 0, so the two presses need not be close together.
  ++backTimes;
  if (backTimes >= 2 && VelzoGame::instance) VelzoGame::instance->ShowExitAd(nullptr);
}

void HomeScene::RegisterType(engine::TypeRegistry& types) {
  types.Register<HomeScene>("HomeScene")
      .Base<BaseScene>()
      .Field("backTimes", &HomeScene::backTimes)
      .Property<bool>("loaded", [](const HomeScene& h) { return h.loaded(); })
      .Op("OnPlayButtonPressed", &HomeScene::OnPlayButtonPressed);
}

}  // namespace game
