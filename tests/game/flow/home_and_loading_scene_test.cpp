/*
 * Steps the home screen and the relay scene frame by frame and checks which scene each leads to.
 * The home screen fills its bar while the map loads, then waits for the play button, which leads
 * to the map or, for a new player, to the game. The relay goes on to the game scene without a
 * press.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_manager.hpp"
#include "engine/ui/image.hpp"
#include "game/core/game_state.hpp"
#include "game/flow/home_scene.hpp"
#include "game/flow/loading_scene.hpp"
#include "game/utils/scene_transition.hpp"
#include "tests/game/screens/screens_fixture.hpp"

namespace game::testing {
namespace {

// The home screen's controller with its bar, fill and play button, over scenes that only
// mark themselves.
class HomeSceneTest : public ScreensTest {
 protected:
  HomeSceneTest() {
    for (auto [name, index] : {std::pair{"Home", 0}, {"Level", 1}, {"Game", 2}, {"Loading", 3}}) {
      // Each scene leaves an object named after it, such as "GameRoot", by which a test can tell
      // that the scene was really built.
      const std::string root = std::string(name) + "Root";
      engine().scenes().Register(name, index,
                                 [root](engine::Engine& e) { e.CreateGameObject(root); });
    }
  }

  // The bar, its fill and the button are attached after the controller is added but before the
  // first step, so they are in place when it first runs.
  HomeScene& MakeHome() {
    engine::GameObject& o = MakeCanvas("HomeScene");
    o.AddComponent<SceneTransition>().scene = "Level";
    auto& home = o.AddComponent<HomeScene>();
    engine::GameObject& bar = engine().CreateGameObject("LoadingBar", &o.transform());
    auto& fill = engine().CreateGameObject("Fill", &bar.transform()).AddComponent<engine::Image>();
    fill.type = engine::Image::Type::Filled;
    home.loadingBar = &bar;
    home.loadingProgress = &fill;
    home.playBtn = &engine().CreateGameObject("PlayButton", &o.transform());
    return home;
  }
  std::string Scene() { return engine().scenes().activeSceneName(); }
};

// The state and the count start with other values to show that the home screen resets them. The
// bar is part full after 51 frames and complete by 111, when the button takes its place.
TEST_F(HomeSceneTest, TheBarFillsAFrameAtATimeOnceTheMapIsReadyAndThenOffersPlay) {
  gm->gameState = GameState::Level;
  gm->finishedGameCount = 4;
  HomeScene& home = MakeHome();
  Step();
  EXPECT_EQ(gm->gameState, GameState::Home);
  EXPECT_EQ(gm->finishedGameCount, 0);
  EXPECT_FALSE(home.playBtn->activeSelf());
  EXPECT_TRUE(home.loadingBar->activeSelf());
  Step(50);
  const float half = home.loadingProgress->fillAmount;
  EXPECT_GT(half, 0.3f);
  EXPECT_LT(half, 0.6f);
  EXPECT_FALSE(home.loaded());
  Step(60);
  EXPECT_TRUE(home.loaded());
  EXPECT_FLOAT_EQ(home.loadingProgress->fillAmount, 1);
  EXPECT_TRUE(home.playBtn->activeSelf());
  EXPECT_FALSE(home.loadingBar->activeSelf());
  Step(30);
  EXPECT_NE(Scene(), "Level");  // the map waits, loaded, for the player
}

// Having reached no further than level 1 of world 1 counts as new; a second level or a second
// world leads to the map.
TEST_F(HomeSceneTest, ANewPlayerGoesStraightIntoTheFirstLevelAndOthersToTheMap) {
  struct Case {
    int worldReached, levelReached;
    const char* scene;
  };
  for (const Case& c :
       {Case{1, 1, "Game"}, Case{1, 0, "Game"}, Case{1, 2, "Level"}, Case{2, 1, "Level"}}) {
    SCOPED_TRACE(std::to_string(c.worldReached) + "-" + std::to_string(c.levelReached));
    // Returns to the home scene first, so that the scene left by the case before cannot satisfy
    // this one.
    engine().scenes().LoadScene("Home");
    Step();
    GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::WorldReached, c.worldReached);
    SetReached(1, c.levelReached);
    // A world other than 1, so that the route into the first level has to set it back.
    gm->selectedWorld = 3;
    HomeScene& home = MakeHome();
    // Enough frames for the bar to fill before play is pressed.
    Step(110);
    home.OnPlayButtonPressed();
    RunFor(1.5);
    EXPECT_EQ(Scene(), c.scene);
    if (std::string(c.scene) == "Game") {
      EXPECT_EQ(gm->selectedWorld, 1);
    }
  }
}

// The relay must still be waiting after 50 frames and have switched by 110. GameRoot shows that
// the game scene was built and not merely named as active.
TEST_F(HomeSceneTest, TheRelayLoadsTheGameSceneAnewOnceItIsReady) {
  engine::GameObject& o = engine().CreateGameObject("LoadingScene");
  o.AddComponent<LoadingScene>();
  Step(50);
  EXPECT_NE(Scene(), "Game");
  Step(60);
  EXPECT_EQ(Scene(), "Game");
  EXPECT_NE(engine().Find("GameRoot"), nullptr);
}

}  // namespace
}  // namespace game::testing
