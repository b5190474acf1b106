/*
 * Checks the camera's conversions between world, screen and viewport, and how a follow camera
 * steers it. The follow camera holds the target and framing settings; on each engine frame the
 * driver on the main camera turns them into a position and size for the real one. Tests therefore
 * change the player or the settings, run a frame, and then read the camera. The expected values
 * all derive from a 1280 by 720 screen.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/follow_camera.hpp"
#include "engine/render/follow_camera_driver.hpp"
#include "tests/engine/render/offscreen_fixture.hpp"

namespace engine {
namespace {

using namespace engine::testing;

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() : engine_(QuietEngine()) {
    engine_.ModuleOrCreate<RenderModule>().SetScreenSize(1280, 720);
    GameObject& cam = engine_.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    camera_ = &cam.AddComponent<Camera>();
    driver_ = &cam.AddComponent<FollowCameraDriver>();
    player_ = &engine_.CreateGameObject("Player");
    follow_ = &engine_.CreateGameObject("Follow").AddComponent<FollowCamera>();
    follow_->Follow(player_);
    // Without damping the camera arrives within a single frame, so most tests can compare exact
    // positions after one Frame().
    follow_->xDamping = follow_->yDamping = 0;
  }
  void Frame() { engine_.Frame(1.0f / 60); }
  Vec2 CameraAt() const { return camera_->transform().position().xy(); }

  Engine engine_;
  Camera* camera_ = nullptr;
  FollowCameraDriver* driver_ = nullptr;
  GameObject* player_ = nullptr;
  FollowCamera* follow_ = nullptr;
};

TEST_F(CameraTest, OrthographicSizeIsHalfTheVisibleHeight) {
  camera_->transform().SetPosition({10, 2, -10});
  camera_->orthographicSize = 5;
  driver_->SetEnabled(false);
  // Size 5 shows 10 units over 720 pixels, or 72 pixels a unit. Five units up is 360 pixels, from
  // 360 to 720, so screen y grows upwards from the bottom edge.
  EXPECT_EQ(camera_->WorldToScreenPoint({10, 2, 0}).xy(), (Vec2{640, 360}));
  EXPECT_EQ(camera_->WorldToScreenPoint({10, 7, 0}).xy(), (Vec2{640, 720}));
  EXPECT_EQ(camera_->WorldToScreenPoint({11, 2, 0}).xy(), (Vec2{640 + 72, 360}));
  EXPECT_EQ(camera_->ScreenToWorldPoint({0, 0, 0}).xy(), (Vec2{10 - 640.0f / 72, -3}));
  EXPECT_EQ(camera_->ViewportToWorldPoint({1, 1, 0}).xy(), (Vec2{10 + 640.0f / 72, 7}));
  EXPECT_EQ(Camera::main(engine_), camera_);
}

TEST_F(CameraTest, FollowCameraFramesTheTargetAtItsScreenPosition) {
  follow_->screenX = 0.1f;  // the player near the left edge, as with leftScreenMove
  player_->transform().SetPosition({5, 0, 0});
  Frame();
  // The view is 2 * 5 * 16/9 = 17.78 units wide; the player stands a tenth in from its left.
  const float width = 10 * 16.0f / 9;
  // The offset is (0.1 - 0.5) * 17.78 = -7.11, so the camera stands to the right of the player, at
  // about 12.11.
  EXPECT_NEAR(CameraAt().x, 5 - (0.1f - 0.5f) * width, 1e-4f);
  EXPECT_NEAR(camera_->WorldToViewportPoint({5, 0, 0}).x, 0.1f, 1e-4f);
}

TEST_F(CameraTest, DeadZoneLetsTheTargetMoveUntilItsEdge) {
  follow_->deadZoneWidth = 0.2f;  // 3.56 units of the 17.78
  Frame();
  const float start = CameraAt().x;
  player_->transform().SetPosition({1.5f, 0, 0});  // inside the dead zone
  Frame();
  EXPECT_FLOAT_EQ(CameraAt().x, start);
  player_->transform().SetPosition({3, 0, 0});  // 1.22 past its right edge
  Frame();
  // The zone reaches 0.1 * 17.78 = 1.78 units either side of the centre. With the player at 3 the
  // camera moves just 1.22, enough to put the player back on the edge and not in the middle.
  EXPECT_NEAR(CameraAt().x, 3 - 0.1f * 10 * 16.0f / 9, 1e-4f);
}

TEST_F(CameraTest, ConfinerKeepsTheViewInsideTheLevel) {
  follow_->SetConfiner(Rect{0, 0, 100, 12});
  player_->transform().SetPosition({1, 1, 0});
  Frame();
  // Half the view is 8.89 by 5 units, so in a level of 100 by 12 the centre is held between 8.89
  // and 91.11 across, and between 5 and 7 upwards.
  const float halfW = 5 * 16.0f / 9;
  EXPECT_NEAR(CameraAt().x, halfW, 1e-4f);
  EXPECT_NEAR(CameraAt().y, 5, 1e-4f);
  player_->transform().SetPosition({99, 11, 0});
  Frame();
  EXPECT_NEAR(CameraAt().x, 100 - halfW, 1e-4f);
  EXPECT_NEAR(CameraAt().y, 7, 1e-4f);
  // The view is now 14 units high against 12, so no position fits and the middle, 6, is used.
  follow_->orthographicSize = 7;  // taller than the level: centred on it
  Frame();
  EXPECT_NEAR(CameraAt().y, 6, 1e-4f);
  EXPECT_FLOAT_EQ(camera_->orthographicSize, 7);
}

TEST_F(CameraTest, DampedCameraCatchesUpOverItsDampingTime) {
  follow_->xDamping = 0.5f;
  Frame();
  player_->transform().SetPosition({10, 0, 0});
  Frame();
  const float afterOne = CameraAt().x;
  EXPECT_GT(afterOne, 0);
  // One frame is a thirtieth of the damping time, so only a small part of the 10 units may be
  // covered.
  EXPECT_LT(afterOne, 2);
  for (int i = 0; i < 30; ++i) Frame();  // half a second
  EXPECT_NEAR(CameraAt().x, 10, 0.15f);
}

TEST_F(CameraTest, DisabledDriverLeavesTheCameraWhereItIs) {
  Frame();
  driver_->SetEnabled(false);
  player_->transform().SetPosition({20, 0, 0});
  Frame();
  // An enabled driver would have reached 20 in this one frame, as it does below once it is
  // switched back on.
  EXPECT_EQ(CameraAt(), (Vec2{0, 0}));
  driver_->SetEnabled(true);
  Frame();
  EXPECT_EQ(CameraAt(), (Vec2{20, 0}));
}

}  // namespace
}  // namespace engine
