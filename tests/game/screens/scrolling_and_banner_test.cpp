/*
 * Checks how far background layers scroll and what the start banner says. The parallax tests place
 * a camera or a target, step once to fix the starting position, move it, step again and compare
 * the horizontal texture offset with distance times speed, reduced to its fraction. The drifting
 * image depends on game time instead. Vertical offsets are given odd values so that a controller
 * overwriting them would be noticed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/text.hpp"
#include "game/screens/back_ground_controller.hpp"
#include "game/screens/game_background_controller.hpp"
#include "game/screens/image_scrolling.hpp"
#include "game/screens/start_game_mask.hpp"
#include "tests/game/screens/screens_fixture.hpp"

namespace game::testing {
namespace {

class ScrollingTest : public ScreensTest {
 protected:
  // A layer starts with a zero horizontal offset, so whatever OffsetX reads later was written by
  // the controller under test.
  engine::SpriteRenderer& Layer(const std::string& name, float offsetY = 0) {
    auto& r = engine().CreateGameObject(name).AddComponent<engine::SpriteRenderer>();
    r.material().mainTextureOffset = {0, offsetY};
    return r;
  }
  engine::GameObject& MainCamera(float x) {
    engine::GameObject& o = engine().CreateGameObject("Main Camera");
    o.transform().SetPosition({x, 0, -10});
    o.AddComponent<engine::Camera>();
    return o;
  }
  static float OffsetX(engine::SpriteRenderer& r) { return r.material().mainTextureOffset.x; }
};

TEST(ParallaxOffset, TheFractionOfTheDistanceTimesTheSpeedKeepingItsSign) {
  EXPECT_FLOAT_EQ(GameBackgroundController::OffsetFor(10, 0.05f), 0.5f);
  // 30 * 0.05 is 1.5, and dropping the whole part leaves 0.5. Likewise -4 * 0.25 is exactly -1 and
  // gives 0, while -3 * 0.25 stays at -0.75 instead of wrapping to 0.25.
  EXPECT_NEAR(GameBackgroundController::OffsetFor(30, 0.05f), 0.5f, 1e-5);
  EXPECT_NEAR(GameBackgroundController::OffsetFor(-4, 0.25f), 0.0f, 1e-6);
  EXPECT_NEAR(GameBackgroundController::OffsetFor(-3, 0.25f), -0.75f, 1e-6);
}

TEST_F(ScrollingTest, LayersFollowTheMainCameraFromItsStartAndStopWhilePaused) {
  engine::GameObject& camera = MainCamera(20);
  auto& far = Layer("Far", 0.3f);
  auto& near = Layer("Near");
  auto& parallax = engine().CreateGameObject("Background").AddComponent<GameBackgroundController>();
  parallax.background = &far;
  parallax.speedBackground = 0.05f;
  parallax.foreground = &near;
  parallax.speedForeground = 0.25f;
  // The first frame records the camera's x of 20 as the origin, so the camera has to be in place
  // before this step.
  Step();
  EXPECT_FLOAT_EQ(parallax.startPosX, 20);
  camera.transform().SetPosition({26, 0, -10});
  Step();
  // The camera is 6 from its start: 6 * 0.05 gives 0.3 for the far layer, and 6 * 0.25 = 1.5 gives
  // 0.5 for the near one.
  EXPECT_NEAR(OffsetX(far), 0.3f, 1e-5);
  EXPECT_FLOAT_EQ(far.material().mainTextureOffset.y, 0.3f);
  EXPECT_NEAR(OffsetX(near), 0.5f, 1e-5);

  gm->isPauseGame = true;
  camera.transform().SetPosition({27, 0, -10});
  Step();
  EXPECT_NEAR(OffsetX(near), 0.5f, 1e-5);
  // The offset comes from the total distance, not from per-frame moves, so the movement made
  // during the pause shows up at once: 7 * 0.25 = 1.75, which leaves 0.75.
  gm->isPauseGame = false;
  Step();
  EXPECT_NEAR(OffsetX(near), 0.75f, 1e-5);
}

TEST_F(ScrollingTest, TheThreeLayerFormFollowsItsOwnTarget) {
  engine::GameObject& player = engine().CreateGameObject("Player");
  player.transform().SetPosition({2, 0, 0});
  auto& mid = Layer("Mid");
  auto& parallax = engine().CreateGameObject("Background").AddComponent<BackGroundController>();
  parallax.target = &player;
  // Only one layer is assigned, so the controller also has to run with its other layers unset. The
  // target moves from 2 to 5, and 3 * 0.1 gives 0.3.
  parallax.Midground = &mid;
  parallax.speedMG = 0.1f;
  Step();
  player.transform().SetPosition({5, 0, 0});
  Step();
  EXPECT_NEAR(OffsetX(mid), 0.3f, 1e-5);
}

TEST_F(ScrollingTest, ADriftingImageFollowsTheGameTime) {
  engine::GameObject& o = engine().CreateGameObject("Clouds");
  auto& r = o.AddComponent<engine::SpriteRenderer>();
  r.material().mainTextureOffset = {0, 0.4f};
  o.AddComponent<ImageScrolling>().speed = 0.1f;
  RunFor(2.5);
  // The expected value uses the whole game clock, not the 2.5 seconds just run, because the offset
  // is a function of time and not a sum started with the object.
  EXPECT_NEAR(OffsetX(r), std::fmod(0.1 * GameTime(), 1.0), 1e-4);
  EXPECT_FLOAT_EQ(r.material().mainTextureOffset.y, 0.4f);
}

TEST_F(ScrollingTest, TheStartBannerNamesTheLevelOrTheChallengeAndTheLives) {
  EXPECT_EQ(StartGameMask::LevelTitle(1, 5, false), "World 01 - 05");
  EXPECT_EQ(StartGameMask::LevelTitle(2, 15, false), "World 02 - 15");
  EXPECT_EQ(StartGameMask::LevelTitle(2, 15, true), "Chanllenge");
  Step();
  // The stored lives and the selection are set before the banner exists, so the step after its
  // creation fills both texts from these values.
  GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::LivesNumber, 4);
  gm->selectedWorld = 3;
  gm->selectedLevel = 10;
  engine::GameObject& o = MakeCanvas("Banner");
  auto& mask = o.AddComponent<StartGameMask>();
  mask.levelName = &engine().CreateGameObject("Name", &o.transform()).AddComponent<engine::Text>();
  mask.lives = &engine().CreateGameObject("Lives", &o.transform()).AddComponent<engine::Text>();
  Step();
  EXPECT_EQ(mask.levelName->text(), "World 03 - 10");
  EXPECT_EQ(mask.lives->text(), "x 4");
}

}  // namespace
}  // namespace game::testing
