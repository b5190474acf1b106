/*
 * Loads the game scene in the background and switches to it after a counted wait. Start launches
 * the Relay coroutine, stops the music and, if the platform object exists, asks for ads; Relay
 * polls the load frame by frame and ends in ChangeScene.
 */
#include "game/flow/loading_scene.hpp"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/type_registry.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/platform/velzo_game.hpp"

namespace game {

void LoadingScene::Start() {
  mLoadingRoutine = StartCoroutine(Relay(kGameSceneIndex));
  StopMusic(engine());
  if (VelzoGame::instance) VelzoGame::instance->LoadAllAds();
}

void LoadingScene::ChangeScene(int sceneIndex) {
  engine().scenes().LoadScene(sceneIndex);
}

engine::Routine LoadingScene::Relay(int sceneIndex) {
  const engine::SceneInfo* scene = engine().scenes().Find(sceneIndex);
  if (!scene) {
    log().Error("LoadingScene: no scene number " + std::to_string(sceneIndex));
    co_return;
  }
  std::shared_ptr<engine::AsyncOperation> op = engine().scenes().LoadSceneAsync(scene->name);
  // Holds the loaded scene back so that it cannot take over before the wait is counted.
  op->allowSceneActivation = false;
  int shown = 0;
  while (!op->isDone) {
    // Progress of 0.9 counts as ready: 0.45 gives 0.5, and 0.9 or more gives 1.
    const float p = std::clamp(op->progress / 0.9f, 0.0f, 1.0f);
    const int target = p >= 1 ? kWaitFrames : 0;
    // The target stays 0 until the load is ready, then `shown` climbs by one a frame to 100; one
    // more frame passes before the change.
    if (shown < target) {
      ++shown;
      co_await engine::WaitFrame();
      continue;
    }
    co_await engine::WaitFrame();
    if (p >= 1) {
      ChangeScene(sceneIndex);
      co_return;
    }
  }
}

void LoadingScene::RegisterType(engine::TypeRegistry& types) {
  types.Register<LoadingScene>("LoadingScene")
      .Base<BaseScene>()
      .Op("ChangeScene", &LoadingScene::ChangeScene);
}

}  // namespace game
