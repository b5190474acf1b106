#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animation_library.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/render/follow_camera.hpp"
#include "engine/resources/resource_root.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/content/skeleton_art_image.hpp"
#include "game/core/game_config.hpp"
#include "game/flow/game_scene.hpp"
#include "game/flow/named_components.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/screens/win_dialog.hpp"
#include "game/utils/scene_transition.hpp"
#include "tests/game/flow/flow_fixture.hpp"
#include "tests/game/platform/bridge_fixture.hpp"

namespace game::testing {

// The lose dialog as the game scene sees it: it only records the level it was given.
class RecordingLoseDialog : public BaseDialog {
 public:
  std::vector<std::string> levels;
  void SetLevel(std::string level) { levels.push_back(std::move(level)); }
};

// The several-rewards dialog: records what it was loaded with.
class RecordingRewardsDialog : public BaseDialog {
 public:
  BoosterAmounts items;
  bool autoClose = true;
  int loads = 0;
  void LoadEarnItems(BoosterAmounts entries, bool closes) {
    items = std::move(entries);
    autoClose = closes;
    ++loads;
  }
};

// The run of FlowTest with the real game scene controller and win dialog (its stars played from
// the real art), the bridge over a scripted plug-in, stand-ins for the lose, pause, reward and
// coin-shop dialogs, and scenes that only record that they were loaded.
class GameSceneTest : protected PluginHosts, public FlowTest {
 protected:
  static constexpr const char* kLoseDialog = GameScene::kLoseDialog;
  static constexpr const char* kPauseDialog = GameScene::kPauseDialog;
  static constexpr const char* kRewardsDialog = GameScene::kEarnItemsDialog;
  static constexpr const char* kCoinShop = WinDialog::kBuyCoinsDialog;

  GameSceneTest() : assets_(BRAMBLIX_SOURCE_DIR "/assets") {
    auto& types = engine().types();
    types.Register<BaseDialog>("BaseDialog").Op("Close", &BaseDialog::Close);
    GameScene::RegisterType(types);  // the real GameScene over FlowTest's stand-in
    SkeletonArtImage::RegisterType(types);
    WinDialog::RegisterType(types);
    engine().templates().Register(WinDialog::kPath, {"WinDialog", &WinDialog::BuildTemplate});
    types.Register<RecordingLoseDialog>("LoseDialog")
        .Base<BaseDialog>()
        .Op("SetLevel", &RecordingLoseDialog::SetLevel);
    types.Register<RecordingRewardsDialog>("EarnItemsDialog")
        .Base<BaseDialog>()
        .Op("LoadEarnItems", &RecordingRewardsDialog::LoadEarnItems);
    engine().ModuleOrCreate<engine::AnimationLibrary>().SetResourceRoot(&assets_);
    RegisterDialog<RecordingLoseDialog>(kLoseDialog);
    RegisterDialog<BaseDialog>(kPauseDialog);
    int index = 0;
    for (const char* name : {"Home", "Level", "Game", "Loading"})
      engine().scenes().Register(name, index++,
                                 [this, name](engine::Engine&) { loadedScenes.push_back(name); });

    engine().Module<engine::PlatformServices>()->plugin = &scripted;
    engine::Template t{"VelzoGame",
                       [](engine::GameObject& root) { root.AddComponent<VelzoGame>(); }};
    engine().Instantiate(t, nullptr, [](engine::GameObject& o) { o.SetName("VelzoGame"); });
    engine().DontDestroyOnLoad(*engine().Find("VelzoGame"));
    scripted.ClearCalls();
  }

  template <class D>
  void RegisterDialog(const std::string& path) {
    engine().templates().Register(path, {"Dialog", [](engine::GameObject& o) {
                                           engine::RectTransform::Of(o).Stretch();
                                           o.AddComponent<D>();
                                         }});
  }

  // The game scene's controller as the scene makes it, with a HUD object and a follow camera.
  GameScene& MakeScene() {
    engine::GameObject& controller = engine().CreateGameObject("GameScene");
    gameScene = &controller.AddComponent<GameScene>();
    controller.AddComponent<SceneTransition>().scene = "Level";
    engine::GameObject& canvas = engine().CreateGameObject("Canvas", &controller.transform());
    gameScene->canvas = &canvas.AddComponent<engine::Canvas>();
    gameScene->gameUi = &engine().CreateGameObject("GameUi", &canvas.transform());
    return *gameScene;
  }

  // The counters of a won level.
  void Scored(int scored, int total, int totalScores) {
    gm->currentGameScores = scored;
    gm->currentGameTotalScores = total;
    gm->totalScores = totalScores;
  }
  void Choose(int world, int level) {
    gm->selectedWorld = world;
    gm->selectedLevel = level;
  }

  // The dialogs open on the game scene, bottom first, by their template's object name.
  std::vector<std::string> Dialogs() const {
    std::vector<std::string> out;
    for (const auto& d : gameScene->currentDialogs)
      if (d) out.push_back(d->name());
    return out;
  }
  template <class D>
  D* Top() const {
    engine::GameObject* top = gameScene->CurrentDialog();
    return top ? top->GetComponent<D>() : nullptr;
  }

  // The plug-in calls of one method since the last ClearCalls, as their arguments.
  std::vector<std::vector<engine::PluginValue>> Calls(const std::string& method) const {
    std::vector<std::vector<engine::PluginValue>> out;
    for (const auto& c : scripted.Calls())
      if (c.method == method) out.push_back(c.args);
    return out;
  }
  // The labels of the analytics events `eventId` sent.
  std::vector<std::string> Events(const std::string& eventId) const {
    std::vector<std::string> out;
    for (const auto& args : Calls("UMEvent"))
      if (args.size() == 2 && std::get<std::string>(args[0]) == eventId)
        out.push_back(std::get<std::string>(args[1]));
    return out;
  }

  // An answer from the plug-in's own thread, stored before this returns.
  void Answer(std::string method, std::vector<engine::PluginValue> args) {
    scripted.Answer(std::move(method), std::move(args));
    scripted.Sync();
  }

  int Pref(const std::string& key, int fallback = -1) {
    return GamePlayerPrefs::GetInt(key, fallback);
  }

  static constexpr float kStep = 1.0f / 60;
  void Wait(double seconds) { Run(seconds, kStep); }

  std::vector<std::string> loadedScenes;
  GameScene* gameScene = nullptr;

 private:
  engine::ResourceRoot assets_;
};

}  // namespace game::testing
