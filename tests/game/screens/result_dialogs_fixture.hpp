#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/sound_fx.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/core/lives_system.hpp"
#include "game/flow/flow_kinds.hpp"
#include "game/flow/i_game_scene.hpp"
#include "game/rewards/rewards_kinds.hpp"
#include "game/screens/screen_kinds.hpp"
#include "game/utils/scene_transition.hpp"
#include "game/utils/utils_kinds.hpp"
#include "tests/game/flow/flow_fixture.hpp"
#include "tests/game/platform/bridge_fixture.hpp"
#include "tests/game/register_kinds.hpp"

namespace game::testing {

// The sound manager as the dialogs see it: what was played and how often the music was paused
// and resumed.
class MusicJournal : public engine::Component, public engine::SoundFxPlayer {
 public:
  std::vector<std::string> effects;
  int pauses = 0;
  int resumes = 0;
  void PlaySoundFx(const std::string& name, float /*volume*/) override { effects.push_back(name); }
  void PauseMusic() override { ++pauses; }
  void ResumeMusic() override { ++resumes; }
  int Count(const std::string& name) const {
    int n = 0;
    for (const auto& e : effects) n += e == name;
    return n;
  }
};

// The game scene's controller as the result dialogs see it: opens dialogs, counts the calls
// they make, and carries the scene change to the level map.
class ResultGameScene : public BaseScene, public IGameScene {
 public:
  int restarts = 0;
  int nextLevels = 0;
  int loseDialogs = 0;
  void RestartGame() override { ++restarts; }
  void NextLevel() override { ++nextLevels; }
  void OpenLoseDialogWithAds() override { ++loseDialogs; }
  void OpenWinDialogWithAds() override {}
  void UpdateWorldBg(int, bool) override {}
  void OnPauseButtonPressed() override {}
  engine::Component& component() override { return *this; }
  // The templates of the open dialogs, bottom first.
  std::vector<std::string> Opened() const {
    std::vector<std::string> out;
    for (const auto& d : currentDialogs)
      if (d) out.push_back(d->name());
    return out;
  }
};

// A level of the flow fixture with a check point at 0 and one at 10, the flag at 30, the
// player past the second check point; the real dialogs' types and templates; the interface's
// templates (toasts, the quit confirmation); a bridge over the scripted plug-in; and a game
// scene that the "Level" scene change leaves.
class ResultDialogsTest : protected PluginHosts, public FlowTest {
 protected:
  static constexpr const char* kBuyCoins = "Prefabs/Dialogs/BuyCoinsDialog";
  static constexpr const char* kBuyLives = "Prefabs/Dialogs/BuyLivesDialog";

  ResultDialogsTest() {
    auto& types = engine().types();
    testing::RegisterKinds(engine(), {FlowKinds(), UtilsKinds(), ScreenKinds()});
    // The reward layer's switches and counters the dialogs carry: their types only (the shops
    // here stay plain dialogs).
    engine::RegisterKindTypes(engine(), RewardsKinds());
    // After the interface's own: the stand-in answers to the game scene's name.
    types.Register<ResultGameScene>("GameScene").Base<BaseScene>();
    music = &engine().CreateGameObject("Music").AddComponent<MusicJournal>();
    engine().ModuleOrCreate<engine::SoundFx>().SetPlayer(music);
    engine().DontDestroyOnLoad(music->gameObject());
    engine().scenes().Register("Level", 1, [this](engine::Engine&) { ++levelMapLoads; });

    engine().Module<engine::PlatformServices>()->plugin = &scripted;
    engine::Template bridgeTemplate{
        "VelzoGame", [](engine::GameObject& root) { root.AddComponent<VelzoGame>(); }};
    bridge = engine().Instantiate(bridgeTemplate).GetComponent<VelzoGame>();
    engine().DontDestroyOnLoad(bridge->gameObject());

    // No first-start gift of unlimited lives: lives count here.
    GamePlayerPrefs::DeleteKey(GamePlayerPrefsKeys::InfiniteLifeEnabled);
    GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::LivesNumber, 10);
    GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::CoinsNumber, 1000);

    engine::GameObject& controller = engine().CreateGameObject("GameScene");
    engine().CreateGameObject("Canvas", &controller.transform()).AddComponent<engine::Canvas>();
    gameScene = &controller.AddComponent<ResultGameScene>();
    controller.AddComponent<SceneTransition>().scene = "Level";
    // Kept when a dialog leaves for the level map, so that the tests can look on.
    engine().DontDestroyOnLoad(controller);
    scripted.ClearCalls();
  }

  // Playing, past the second check point (so a death offers a revive).
  void PlayPastSecondCheckPoint(std::function<void(LevelManager&)> configure = {}) {
    LevelLayout layout{{0, 10}, 0, {}, true, 30, std::move(configure)};
    StartPlaying(layout);
    PutPlayerAt(12, 2);
    Run(kFrame, kFrame);
    ASSERT_EQ(level->currentCheckPointIndex, 1);
  }

  // Opens `path` on the game scene and lets it start; answers its dialog component.
  template <class D>
  D& Open(const char* path) {
    D* opened = nullptr;
    gameScene->OpenDialog<D>(path, [&](D& d) { opened = &d; });
    Run(2 * kFrame, kFrame);
    EXPECT_NE(opened, nullptr) << path;
    return *opened;
  }
  // A stand-in for a shop dialog: a plain dialog named `name` at `path`.
  void RegisterPlainDialog(const char* path, const char* name) {
    engine().templates().Register(
        path, {name, [](engine::GameObject& o) { o.AddComponent<BaseDialog>(); }});
  }
  // The dialog of type D on top of the game scene's stack, or null.
  template <class D>
  D* Top() const {
    engine::GameObject* top = gameScene->CurrentDialog();
    return top ? top->GetComponent<D>() : nullptr;
  }

  // Clicks the button named `name` anywhere under `root` (as its layout binds it).
  static void Press(engine::GameObject& root, std::string_view name) {
    engine::GameObject* found = Child(root, name);
    ASSERT_NE(found, nullptr) << name;
    auto* button = found->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    button->onClick.Invoke();
  }
  static engine::GameObject* Child(engine::GameObject& root, std::string_view name) {
    for (engine::Transform* child : root.transform().children()) {
      if (child->gameObject().name() == name) return &child->gameObject();
      if (engine::GameObject* deeper = Child(child->gameObject(), name)) return deeper;
    }
    return nullptr;
  }

  // Toasts showing `message` now.
  int Toasts(std::string_view message) {
    int n = 0;
    for (engine::Component* c : engine().AllComponents()) {
      auto* text = dynamic_cast<engine::Text*>(c);
      if (text && c->Token()->alive && !c->gameObject().IsBeingDestroyed() &&
          text->text() == message)
        ++n;
    }
    return n;
  }

  // Plug-in calls of `method` since the last ClearCalls.
  std::vector<engine::PluginCallRecord> CallsOf(std::string_view method) const {
    std::vector<engine::PluginCallRecord> out;
    for (auto& c : scripted.Calls())
      if (c.method == method) out.push_back(c);
    return out;
  }
  bool Reported(const std::vector<engine::PluginValue>& eventArgs) const {
    for (const auto& c : CallsOf("UMEvent"))
      if (c.args == eventArgs) return true;
    return false;
  }
  // An answer of the plug-in, delivered to the game the frame after.
  void Answer(std::string method, std::vector<engine::PluginValue> args) {
    scripted.Answer(std::move(method), std::move(args));
    scripted.Sync();
    Run(kFrame, kFrame);
  }
  void AdsLoaded(bool rewarded, bool interstitial) {
    scripted.SetBool("IsRewardedVideoLoaded", rewarded);
    scripted.SetBool("IsInterstitialLoaded", interstitial);
  }

  int Coins() const { return GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::CoinsNumber, 0); }
  int Lives() const { return GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::LivesNumber, 0); }

  MusicJournal* music = nullptr;
  VelzoGame* bridge = nullptr;
  ResultGameScene* gameScene = nullptr;
  int levelMapLoads = 0;
};

}  // namespace game::testing
