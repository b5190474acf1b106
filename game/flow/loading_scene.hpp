#pragma once

#include "engine/core/routine_scheduler.hpp"
#include "game/flow/base_scene.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The relay between two attempts in the game scene ("Loading"): the game scene and the
// in-game menu come here to restart a level or start the next, and this scene loads the game
// scene anew once it is ready in the background.
class LoadingScene : public BaseScene {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  static constexpr int kGameSceneIndex = 2;
  // Frames the relay waits once the game scene is ready (as the home bar fills).
  static constexpr int kWaitFrames = 100;

  engine::RoutineId mLoadingRoutine = 0;

  // Loads scene number `sceneIndex` at once.
  void ChangeScene(int sceneIndex);

  void Start() override;

 private:
  engine::Routine Relay(int sceneIndex);
};

}  // namespace game
