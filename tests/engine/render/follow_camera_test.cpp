// The side-scroller framing of the follow camera, case by case: the target's path frame by
// frame and what the view does.
#include "engine/render/follow_camera.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/i_camera_target.hpp"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60;
constexpr float kAspect = 16.0f / 9;

// A target that says when it stands, as the player does.
class Standing : public Component, public ICameraTarget {
 public:
  bool stands = true;
  bool StandsForCamera() const override { return stands; }
};

class FollowCameraFraming : public ::testing::Test {
 public:  // the cases of the table play through these
  FollowCameraFraming() {
    target_ = &engine_.CreateGameObject("Player");
    standing_ = &target_->AddComponent<Standing>();
    camera_ = &engine_.CreateGameObject("Follow").AddComponent<FollowCamera>();
    // The game's framing: lower middle, a small window, look-ahead, platform snapping.
    camera_->screenY = 0.38f;
    camera_->deadZoneWidth = 0.06f;
    camera_->deadZoneHeight = 0.1f;
    camera_->xDamping = 0.35f;
    camera_->yDamping = 0.5f;
    camera_->lookAhead = 0.1f;
    camera_->platformSnapping = true;
    camera_->Follow(target_);
    Frame();
  }
  void Frame() { camera_->UpdateState(kDt, kAspect); }
  Vec2 View() const { return camera_->transform().position().xy(); }
  Vec2 At() const { return target_->transform().position().xy(); }
  void MoveTo(Vec2 p, bool stands) {
    target_->transform().SetPosition({p.x, p.y, 0});
    standing_->stands = stands;
    Frame();
  }
  // Where the target shows on the screen, 0..1 from the bottom.
  float ScreenY() const { return 0.5f + (At().y - View().y) / (2 * camera_->orthographicSize); }
  float ScreenX() const {
    return 0.5f + (At().x - View().x) / (2 * camera_->orthographicSize * kAspect);
  }
  // A jump of `height` over a second, landing `rise` higher, running `dx` a frame.
  void Jump(float height, float rise, float dx = 0) {
    const Vec2 from = At();
    for (int i = 1; i <= 60; ++i) {
      const float t = static_cast<float>(i) / 60;
      const float y = from.y + 4 * height * t * (1 - t) + rise * t;
      MoveTo({from.x + dx * static_cast<float>(i), y}, false);
    }
    MoveTo(At(), true);
  }
  void Run(float dx, int frames) {
    for (int i = 0; i < frames; ++i) MoveTo({At().x + dx, At().y}, true);
  }
  void Stand(int frames) {
    for (int i = 0; i < frames; ++i) MoveTo(At(), true);
  }

  Engine engine_;
  GameObject* target_ = nullptr;
  Standing* standing_ = nullptr;
  FollowCamera* camera_ = nullptr;
};

TEST_F(FollowCameraFraming, StartsWithThePlayerInTheLowerMiddleLookingAhead) {
  EXPECT_NEAR(ScreenY(), 0.38f, 1e-4f);
  EXPECT_NEAR(ScreenX(), 0.4f, 1e-4f) << "a tenth of the width more ahead than behind";
  EXPECT_EQ(camera_->facing(), 1);
}

struct VerticalCase {
  const char* what;
  std::function<void(FollowCameraFraming&)> play;
  // How the view's height ends up against where it started, and while it happened.
  enum class Ends { Same, Higher, Lower } ends;
  bool stillDuring;  // the view never moved in height while it played
};

class VerticalFraming : public FollowCameraFraming,
                        public ::testing::WithParamInterface<VerticalCase> {};

TEST_P(VerticalFraming, FollowsTheRule) {
  const VerticalCase& c = GetParam();
  const float startY = View().y;
  float lowest = startY, highest = startY;
  c.play(*this);
  // Let it settle, noting how far it strayed.
  for (int i = 0; i < 120; ++i) {
    Stand(1);
    lowest = std::min(lowest, View().y);
    highest = std::max(highest, View().y);
  }
  const float endY = View().y;
  switch (c.ends) {
    case VerticalCase::Ends::Same:
      EXPECT_NEAR(endY, startY, 1e-3f);
      break;
    case VerticalCase::Ends::Higher:
      EXPECT_GT(endY, startY + 1);
      EXPECT_NEAR(ScreenY(), 0.38f, 0.01f) << "framed on the new height";
      break;
    case VerticalCase::Ends::Lower:
      EXPECT_LT(endY, startY - 1);
      break;
  }
  if (c.stillDuring) {
    EXPECT_NEAR(lowest, startY, 1e-3f);
    EXPECT_NEAR(highest, startY, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VerticalFraming,
    ::testing::Values(VerticalCase{"a jump landing at the same height keeps the view",
                                   [](FollowCameraFraming& f) { f.Jump(3, 0, 0.08f); },
                                   VerticalCase::Ends::Same, true},
                      VerticalCase{"jumps in a row on flat ground keep the view",
                                   [](FollowCameraFraming& f) {
                                     for (int i = 0; i < 3; ++i) f.Jump(2.5f, 0, 0.05f);
                                   },
                                   VerticalCase::Ends::Same, true},
                      VerticalCase{"landing higher moves the view up to frame that height",
                                   [](FollowCameraFraming& f) { f.Jump(3, 2.5f, 0.08f); },
                                   VerticalCase::Ends::Higher, false},
                      VerticalCase{"landing lower moves it down",
                                   [](FollowCameraFraming& f) { f.Jump(1, -3, 0.08f); },
                                   VerticalCase::Ends::Lower, false}),
    [](const ::testing::TestParamInfo<VerticalCase>& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

TEST_F(FollowCameraFraming, AJumpDoesNotMoveTheViewUntilThePlayerLandsHigher) {
  const float startY = View().y;
  const Vec2 from = At();
  for (int i = 1; i <= 30; ++i) MoveTo({from.x, from.y + 0.1f * static_cast<float>(i)}, false);
  EXPECT_NEAR(View().y, startY, 1e-4f) << "in the air, 3 units up: the view waits";
  MoveTo(At(), true);  // lands on a platform there
  Stand(1);
  EXPECT_GT(View().y, startY) << "eases up once landed";
  EXPECT_LT(View().y, startY + 3) << "eases, does not snap";
}

TEST_F(FollowCameraFraming, FallingBelowTheViewIsFollowedAtOnce) {
  const Vec2 from = At();
  float y = from.y;
  float speed = 0;
  for (int i = 0; i < 90; ++i) {
    speed += 30 * kDt;
    y -= speed * kDt;
    MoveTo({from.x, y}, false);
    // Never below the window's bottom edge, not for a single frame.
    EXPECT_GE(ScreenY(), 0.38f - 0.05f - 1e-3f) << "frame " << i;
  }
  EXPECT_LT(View().y, from.y - 20);
}

TEST_F(FollowCameraFraming, AHighClimbPushesTheViewUpBeforeItLeavesTheTop) {
  const Vec2 from = At();
  for (int i = 1; i <= 60; ++i) {
    MoveTo({from.x, from.y + 0.25f * static_cast<float>(i)}, false);  // a spring: 15 units
    EXPECT_LE(ScreenY(), 1 - camera_->topMargin + 1e-3f) << "frame " << i;
  }
}

TEST_F(FollowCameraFraming, TheLookAheadFlipsWithTheRunningDirectionButNotOnATap) {
  Run(0.08f, 60);
  EXPECT_EQ(camera_->facing(), 1);
  const float aheadRight = ScreenX();
  EXPECT_LT(aheadRight, 0.5f) << "running right, the player sits left of the middle";

  Run(-0.08f, 6);  // a tenth of a second back: a tap
  EXPECT_EQ(camera_->facing(), 1);
  Run(0.08f, 30);

  Run(-0.08f, 120);  // a turn for good
  EXPECT_EQ(camera_->facing(), -1);
  EXPECT_GT(ScreenX(), 0.5f) << "running left, the player sits right of the middle";
}

TEST_F(FollowCameraFraming, TheLookAheadCrossesOverSmoothly) {
  Run(0.08f, 60);
  float last = camera_->lookAheadShare();
  int steps = 0;
  for (int i = 0; i < 90; ++i) {
    Run(-0.08f, 1);
    const float now = camera_->lookAheadShare();
    EXPECT_LE(std::fabs(now - last), 2 * kDt / camera_->lookAheadTime + 1e-4f);
    if (now != last) ++steps;
    last = now;
  }
  EXPECT_EQ(last, -1);
  EXPECT_GT(steps, 20) << "over many frames, not in one";
}

TEST_F(FollowCameraFraming, TheLevelsRightEdgeHoldsTheViewWithoutJitter) {
  camera_->SetConfiner(Rect{-20, -20, 40, 60});
  Run(0.1f, 400);  // far past the right edge
  const float halfW = camera_->orthographicSize * kAspect;
  const float x = View().x;
  EXPECT_NEAR(x, 20 - halfW, 1e-4f);
  Run(0.0f, 30);
  Run(0.1f, 30);
  EXPECT_EQ(View().x, x);
}

}  // namespace
}  // namespace engine
