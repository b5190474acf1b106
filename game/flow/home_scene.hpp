#pragma once

#include <string>

#include "engine/core/handle.hpp"
#include "engine/core/routine_scheduler.hpp"
#include "game/flow/base_scene.hpp"

namespace engine {
class GameObject;
class Image;
class TypeRegistry;
}  // namespace engine

namespace game {

class SceneTransition;

// The home screen: preloads the level map behind a loading bar, then offers the play button.
// A new player goes straight into world 1, level 1; everyone else goes to the level map. The
// back key, from its second press on, asks the bridge for the exit offer.
class HomeScene : public BaseScene {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  static constexpr const char* kMusic = "MainMenu";
  // Displayed progress steps of one per frame, to 100.
  static constexpr int kFullBar = 100;

  engine::Handle<engine::GameObject> loadingBar;
  engine::Handle<engine::Image> loadingProgress;
  engine::Handle<engine::GameObject> playBtn;
  engine::RoutineId mLoadingRoutine = 0;
  int backTimes = 0;

  void OnPlayButtonPressed();
  // Hides the play button, shows the bar and starts preloading the scene `name`.
  void LoadingScene(const std::string& name);
  // True once the preloaded scene is ready and the play button shows.
  bool loaded() const { return loaded_; }

  void Start() override;
  void Update() override;

 private:
  engine::Routine Preload(std::string name);

  bool loaded_ = false;
};

}  // namespace game
