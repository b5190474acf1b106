/*
 * Builds the objects the level map tests share. The constructor registers the kinds, creates the
 * game manager object, makes the named sprites and registers two templates. MakeButton then
 * creates the level scene if there is none, instantiates the button template below it and gives
 * the button its number. Tests read and change gm and levelScene directly. levelScene is a plain
 * pointer, so a test that destroys the scene has to set it to null before it builds another.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/render/sprite.hpp"
#include "engine/resources/object_kind.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/content/game_manager_object.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/flow_kinds.hpp"
#include "game/flow/game_manager.hpp"
#include "game/screens/level_button.hpp"
#include "game/screens/screen_kinds.hpp"
#include "game/utils/scene_transition.hpp"
#include "game/utils/sprite_swapper.hpp"
#include "tests/game/utils/interface_fixture.hpp"

namespace game::testing {

// The level map's pieces on a 1280x720 interface with the game manager of the start-up scene:
// a level button template with every part, sprites to tell its looks apart, and the scene
// controller object "LevelScene".
class ScreensTest : public InterfaceTest {
 protected:
  static constexpr const char* kButtonTemplate = "Tests/LevelButton";

  ScreensTest() {
    engine::RegisterKindTypes(engine(), FlowKinds());
    engine::RegisterKindTypes(engine(), ScreenKinds());
    BuildGameManagerObject(engine());
    // Instance is read after BuildGameManagerObject has run, so gm refers to the manager object
    // created for this test.
    gm = GameManager::Instance;
    open = MakeSprite("open");
    lockedSprite = MakeSprite("locked");
    bossOn = MakeSprite("bossOn");
    bossOff = MakeSprite("bossOff");
    // The builder captures this and reads the sprite members when it runs, not when it is
    // registered. A test can therefore swap a sprite before it makes a button.
    engine().templates().Register(
        kButtonTemplate, {"LevelButton", [this](engine::GameObject& o) { BuildButton(o); }});
    engine().templates().Register(LevelButton::kBuyLivesDialog,
                                  {"BuyLivesDialog", [](engine::GameObject& o) {
                                     engine::RectTransform::Of(o).Stretch();
                                     o.AddComponent<BaseDialog>();
                                   }});
  }

  static std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    // The path only labels the sprite. Each call returns a new object, so tests tell looks apart
    // by comparing pointers, even between sprites of the same name.
    s->path = name;
    return s;
  }

  void BuildButton(engine::GameObject& o) {
    engine::RectTransform::Of(o).sizeDelta = {180, 200};
    auto& image = o.AddComponent<engine::Image>();
    o.AddComponent<engine::Button>();
    auto& transition = o.AddComponent<SceneTransition>();
    transition.scene = "Game";
    auto& b = o.AddComponent<LevelButton>();
    b.levelButtonImage = &image;
    b.openButtonSprite = open;
    b.lockedButtonSprite = lockedSprite;
    auto part = [&](const char* name) -> engine::GameObject& {
      engine::GameObject& c = engine().CreateGameObject(name, &o.transform());
      // The result is dropped because the call is made for its effect on the new part.
      engine::RectTransform::Of(c);
      return c;
    };
    engine::GameObject& number = part("Number");
    b.levelNumberText = &number.AddComponent<engine::Text>();
    engine::GameObject& boss = part("Boss");
    boss.AddComponent<engine::Image>();
    auto& swapper = boss.AddComponent<SpriteSwapper>();
    swapper.enabledSprite = bossOn;
    swapper.disabledSprite = bossOff;
    b.bossLevelBg = &boss;
    b.currentLevelBorder = &part("Border");
    b.currentLevelBg = &part("CurrentBg");
    b.star1 = &part("Star1");
    b.star2 = &part("Star2");
    b.star3 = &part("Star3");
    b.lockBadge = &part("LockBadge");
    // b refers to the component itself, so the captured reference outlives this function and stays
    // valid for as long as the component exists.
    o.GetComponent<engine::Button>()->onClick.AddListener([&b] { b.OnButtonPressed(); });
  }

  // The level map's scene controller under a canvas, as LevelButton finds it.
  BaseScene& MakeLevelSceneObject() {
    engine::GameObject& o = MakeCanvas(LevelButton::kLevelSceneObject);
    levelScene = &o.AddComponent<BaseScene>();
    return *levelScene;
  }

  // A level button of the selected world, under the level scene's canvas at the centre.
  LevelButton& MakeButton(int number) {
    if (!levelScene) MakeLevelSceneObject();
    engine::GameObject* o = engine().Instantiate(kButtonTemplate, &levelScene->transform());
    auto* b = o->GetComponent<LevelButton>();
    // The number is set before any frame runs, so a test that needs the button's frame work has to
    // step afterwards.
    b->SetLevelButton(number);
    return *b;
  }

  // The world number is appended to the key, so each world has its own entry. The level is stored
  // unchecked, which lets tests store values such as -3 or 40.
  void SetReached(int world, int level) {
    GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::WorldLevelReached + std::to_string(world), level);
  }

  GameManager* gm = nullptr;
  BaseScene* levelScene = nullptr;
  std::shared_ptr<engine::Sprite> open, lockedSprite, bossOn, bossOff;
};

}  // namespace game::testing
