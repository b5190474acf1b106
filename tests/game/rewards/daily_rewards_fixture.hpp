#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL_scancode.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/booster_type.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/level_scene.hpp"
#include "game/rewards/earn_item_dialog.hpp"
#include "game/rewards/rewards_kinds.hpp"
#include "game/screens/screen_kinds.hpp"
#include "game/utils/utils_kinds.hpp"
#include "tests/game/flow/flow_fixture.hpp"
#include "tests/game/platform/bridge_fixture.hpp"
#include "tests/game/register_kinds.hpp"

namespace game::testing {

// The level map's scene controller (the canvas the dialogs open on, taking the back key as
// the game's does) over the game manager of the start-up scene; the rewards' types and
// templates (the real reward dialog among them), the interface's (toasts); a bridge over the
// scripted plug-in, and a plain coin shop.
class DailyRewardsTest : protected PluginHosts, public FlowTest {
 protected:
  static constexpr const char* kBuyCoins = "Prefabs/Dialogs/BuyCoinsDialog";

  DailyRewardsTest() {
    testing::RegisterKinds(engine(), {UtilsKinds(), ScreenKinds(), RewardsKinds()});
    engine().templates().Register(kBuyCoins, {"BuyCoinsDialog", [](engine::GameObject& o) {
                                                engine::RectTransform::Of(o).Stretch();
                                                o.AddComponent<BaseDialog>();
                                              }});
    engine().Module<engine::PlatformServices>()->plugin = &scripted;
    engine::Template bridgeTemplate{
        "VelzoGame", [](engine::GameObject& root) { root.AddComponent<VelzoGame>(); }};
    bridge = engine().Instantiate(bridgeTemplate).GetComponent<VelzoGame>();
    engine().DontDestroyOnLoad(bridge->gameObject());
    input = &engine().ModuleOrCreate<engine::Input>();
    GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::CoinsNumber, 0);
    Run(kFrame, kFrame);
    scripted.ClearCalls();
  }
  ~DailyRewardsTest() override { GameManager::isDebugMode = false; }

  static constexpr float kFrame = 1.0f / 60;

  // The level map's controller: a canvas, as the game's is.
  LevelScene& MakeLevelMap() {
    engine::GameObject& root = engine().CreateGameObject("LevelScene");
    root.AddComponent<engine::Canvas>();
    levelMap = &root.AddComponent<LevelScene>();
    Run(kFrame, kFrame);
    return *levelMap;
  }

  // Opens `path` on the level map and lets it start; answers its dialog component.
  template <class D>
  D& Open(const char* path) {
    if (!levelMap) MakeLevelMap();
    D* opened = nullptr;
    levelMap->OpenDialog<D>(path, [&](D& d) { opened = &d; });
    Run(3 * kFrame, kFrame);
    EXPECT_NE(opened, nullptr) << path;
    return *opened;
  }
  // The dialog of type D on top of the level map, or null.
  template <class D>
  D* Top() const {
    engine::GameObject* top = levelMap ? levelMap->CurrentDialog() : nullptr;
    return top ? top->GetComponent<D>() : nullptr;
  }
  std::vector<std::string> Opened() const {
    std::vector<std::string> out;
    if (levelMap)
      for (const auto& d : levelMap->currentDialogs)
        if (d) out.push_back(d->name());
    return out;
  }
  // The reward the reward dialog on top shows, if one is on top.
  struct ShownReward {
    std::string kind;
    int amount = 0;
  };
  std::optional<ShownReward> TopReward() const {
    auto* reward = Top<EarnItemDialog>();
    if (!reward) return std::nullopt;
    return ShownReward{std::string(engine::EnumName(reward->earnBoosterType)),
                       reward->earnBoosterAmount};
  }
  // Sends every reward dialog on top on its flight (each pays as it lands), one after the
  // other; answers how many there were.
  int CloseRewards() {
    int closed = 0;
    for (int guard = 0; guard < 10; ++guard) {
      auto* reward = Top<EarnItemDialog>();
      if (!reward) break;
      reward->OnCloseButtonPressed();
      ++closed;
      Run(1, kFrame);
    }
    return closed;
  }

  static engine::GameObject* Child(engine::GameObject& root, std::string_view name) {
    for (engine::Transform* child : root.transform().children()) {
      if (child->gameObject().name() == name) return &child->gameObject();
      if (engine::GameObject* deeper = Child(child->gameObject(), name)) return deeper;
    }
    return nullptr;
  }
  // Clicks the button named `name` anywhere under `root`.
  static void Press(engine::GameObject& root, std::string_view name) {
    engine::GameObject* found = Child(root, name);
    ASSERT_NE(found, nullptr) << name;
    auto* button = found->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    button->onClick.Invoke();
  }
  void PressKey(SDL_Scancode key) {
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::Key;
    e.code = key;
    e.phase = engine::InputEvent::Phase::Down;
    input->Inject(e);
    Run(kFrame, kFrame);
    e.phase = engine::InputEvent::Phase::Up;
    input->Inject(e);
    Run(kFrame, kFrame);
  }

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
  void Answer(std::string method, std::vector<engine::PluginValue> args) {
    scripted.Answer(std::move(method), std::move(args));
    scripted.Sync();
    Run(2 * kFrame, kFrame);
  }
  void AdsLoaded(bool rewarded, bool interstitial) {
    scripted.SetBool("IsRewardedVideoLoaded", rewarded);
    scripted.SetBool("IsInterstitialLoaded", interstitial);
  }

  // The game closed and started again over the same saves: a fresh engine with the start-up
  // scene's game manager, and nothing else (the objects of the run before are gone).
  void StartAgain() {
    levelMap = nullptr;
    bridge = nullptr;
    MakeEngine();
    engine::RegisterPhysicsTypes(engine().types());
    testing::RegisterKinds(engine(), {FlowKinds(), UtilsKinds(), ScreenKinds(), RewardsKinds()});
    BuildGameManagerObject(engine());
    input = &engine().ModuleOrCreate<engine::Input>();
    Run(kFrame, kFrame);
  }

  static int Coins() { return GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::CoinsNumber, 0); }
  static int Stock(const char* booster) {
    return GamePlayerPrefs::GetInt(std::string(GamePlayerPrefsKeys::NumberBoosterPrefix) + booster,
                                   0);
  }
  static void SetReached(int level) {
    GamePlayerPrefs::SetInt(std::string(GamePlayerPrefsKeys::WorldLevelReached) + "1", level);
  }

  VelzoGame* bridge = nullptr;
  LevelScene* levelMap = nullptr;
  engine::Input* input = nullptr;
};

}  // namespace game::testing
