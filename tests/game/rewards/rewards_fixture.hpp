#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/rewards/rewards_kinds.hpp"
#include "game/utils/utils_kinds.hpp"
#include "tests/game/flow/flow_fixture.hpp"
#include "tests/game/register_kinds.hpp"

namespace game::testing {

// A screen that hands its dialogs the keys, as the game's scenes do.
class KeyedScene : public BaseScene {
 public:
  void Update() override { ReadDialogKeys(); }
};

// The game manager object, the interface's and the rewards' types and templates, and a scene
// with a canvas that opens the dialogs and gives them the keys.
class RewardsTest : public FlowTest {
 protected:
  RewardsTest() {
    testing::RegisterKinds(engine(), {UtilsKinds(), RewardsKinds()});
    engine().types().Register<KeyedScene>("KeyedScene").Base<BaseScene>();
    input = &engine().ModuleOrCreate<engine::Input>();
    GamePlayerPrefs::DeleteKey(GamePlayerPrefsKeys::InfiniteLifeEnabled);
    GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::LivesNumber, 10);
    GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::CoinsNumber, 100);
    engine::GameObject& controller = engine().CreateGameObject("Scene");
    canvas = &engine().CreateGameObject("Canvas", &controller.transform());
    canvas->AddComponent<engine::Canvas>();
    keyed = &controller.AddComponent<KeyedScene>();
    Run(kFrame, kFrame);
  }

  static constexpr float kFrame = 1.0f / 60;

  // Opens `path` and lets it start; answers its dialog component.
  template <class D>
  D& Open(const char* path, std::function<void(D&)> onOpened = {}, float alpha = 220) {
    D* opened = nullptr;
    keyed->OpenDialog<D>(
        path,
        [&opened, onOpened](D& d) {
          opened = &d;
          if (onOpened) onOpened(d);
        },
        true, alpha);
    Run(2 * kFrame, kFrame);
    EXPECT_NE(opened, nullptr) << path;
    return *opened;
  }
  // The open dialog on top, as D, or null.
  template <class D>
  D* Top() const {
    engine::GameObject* top = keyed->CurrentDialog();
    return top ? top->GetComponent<D>() : nullptr;
  }
  int OpenDialogs() const {
    int n = 0;
    for (const auto& d : keyed->currentDialogs) n += d && !d->IsBeingDestroyed();
    return n;
  }

  // The back key (Escape) pressed for a frame and let go.
  void PressBack() {
    input->InjectKey("Escape", true);
    Run(kFrame, kFrame);
    input->InjectKey("Escape", false);
    Run(kFrame, kFrame);
  }
  static engine::GameObject* Child(engine::GameObject& root, std::string_view name) {
    for (engine::Transform* child : root.transform().children()) {
      if (child->gameObject().name() == name) return &child->gameObject();
      if (engine::GameObject* deeper = Child(child->gameObject(), name)) return deeper;
    }
    return nullptr;
  }
  static void Press(engine::GameObject& root, std::string_view name) {
    engine::GameObject* found = Child(root, name);
    ASSERT_NE(found, nullptr) << name;
    auto* button = found->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    button->onClick.Invoke();
  }
  static std::string TextOf(engine::GameObject& root, std::string_view name) {
    engine::GameObject* found = Child(root, name);
    auto* text = found ? found->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text " + std::string(name) + ">";
  }

  int Coins() const { return GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::CoinsNumber, 0); }
  int Lives() const { return GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::LivesNumber, 0); }
  int Stock(const std::string& kind) const {
    return GamePlayerPrefs::GetInt(std::string(GamePlayerPrefsKeys::NumberBoosterPrefix) + kind, 0);
  }

  engine::Input* input = nullptr;
  engine::GameObject* canvas = nullptr;
  KeyedScene* keyed = nullptr;
};

}  // namespace game::testing
