/*
 * Drives moving, sinking and vanishing platforms and checks where they and their riders end up.
 * The first tests call a bare WaypointPath with a clock and position kept by hand, since the path
 * returns only a displacement and leaves applying it to the caller. The others spawn whole
 * platforms in the shared fixture, put a player on or beside them and run the game before reading
 * transforms. Timed checks leave a margin around the expected event, so a frame more or less does
 * not change the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/transform.hpp"
#include "game/flow/check_point.hpp"
#include "game/level/disappear_platform_controller.hpp"
#include "game/level/pathed_moving.hpp"
#include "game/level/platform_controller.hpp"
#include "game/level/sink_platform_controller.hpp"
#include "game/level/waypoint_path.hpp"
#include "level_fixture.hpp"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;
using level_testing::LevelFixture;

// A platform at y = 2 therefore has its top at 2.25, which is where the tests set a rider's feet.
constexpr float kPlankHalfHeight = 0.25f;

struct EaseCase {
  float easeAmount;
  float x;
  float eased;
};

TEST(WaypointPathEase, EasesInAndOutAsStrongAsItsAmount) {
  // The expected values follow x^a / (x^a + (1 - x)^a) with a = easeAmount + 1. Amount 0 is
  // linear; at x = 0.25, amount 1 gives 0.0625 / 0.625 = 0.1 and amount 2 about 0.036. The ends
  // and the middle stay fixed for each amount.
  const EaseCase cases[] = {
      {0, 0, 0}, {0, 0.5f, 0.5f}, {0, 1, 1}, {0, 0.25f, 0.25f},
      {1, 0, 0}, {1, 0.5f, 0.5f}, {1, 1, 1}, {1, 0.25f, 0.0625f / (0.0625f + 0.5625f)},
      {2, 0, 0}, {2, 0.5f, 0.5f}, {2, 1, 1}, {2, 0.25f, 0.015625f / (0.015625f + 0.421875f)},
  };
  for (const EaseCase& c : cases) {
    WaypointPath path;
    path.easeAmount = c.easeAmount;
    EXPECT_NEAR(path.Ease(c.x), c.eased, 1e-5f) << "ease " << c.easeAmount << " at " << c.x;
  }
}

// Runs a path from its first waypoint until it has arrived `arrivals` times.
Vec3 Travel(WaypointPath& path, int arrivals, float& now) {
  // The clock is the caller's and runs on between calls, because the path compares it with its own
  // nextMoveTime. The frame cap ends the loop if a broken route never arrives.
  Vec3 at = path.globalWaypoints.front();
  for (int frames = 0; arrivals > 0 && frames < 100000; ++frames) {
    bool arrived = false;
    at = at + path.CalculatePlatformMovement(now, 1.0f / 60, at, &arrived);
    now += 1.0f / 60;
    if (arrived) --arrivals;
  }
  return at;
}

TEST(WaypointPathRoute, AnOpenRouteTurnsBackAtItsLastWaypointAndACyclicOneGoesOnToTheFirst) {
  WaypointPath open;
  open.localWaypoints = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
  open.speed = 4;
  open.PlaceWaypoints({10, 1, 0});
  float now = 0;
  // Two arrivals, at 12 and then at 14. The next Travel starts from the front waypoint, so it only
  // works because the list has been reversed by then.
  EXPECT_NEAR(Travel(open, 2, now).x, 14, 1e-4f);
  // Arrived at the last one: the route now runs back from it.
  EXPECT_EQ(open.fromWaypointIndex, 0);
  EXPECT_NEAR(open.globalWaypoints.front().x, 14, 1e-4f);
  EXPECT_NEAR(Travel(open, 2, now).x, 10, 1e-4f);

  // The copy brings along the state of the finished open route, so its waypoints, index and clock
  // are set anew. Travel counts arrivals, not time, so a wait left in the copy would not matter.
  WaypointPath loop = open;
  loop.cyclic = true;
  loop.PlaceWaypoints({10, 1, 0});
  loop.fromWaypointIndex = 0;
  now = 0;
  EXPECT_NEAR(Travel(loop, 3, now).x, 10, 1e-4f);  // 10 -> 12 -> 14 -> back to 10
  // A cyclic route keeps its waypoints in order, so the front is still the first one.
  EXPECT_NEAR(loop.globalWaypoints.front().x, 10, 1e-4f);
}

TEST(WaypointPathRoute, WaitsAtEachWaypoint) {
  WaypointPath path;
  path.localWaypoints = {{0, 0, 0}, {1, 0, 0}};
  path.speed = 60;  // one unit in one frame
  path.waitTime = 0.5f;
  path.PlaceWaypoints({});
  bool arrived = false;
  Vec3 d = path.CalculatePlatformMovement(1, 1.0f / 60, {}, &arrived);
  ASSERT_TRUE(arrived);
  EXPECT_NEAR(d.x, 1, 1e-5f);
  // Arrival at 1 s plus the 0.5 s wait. At 1.4 s the platform stands still; at exactly 1.5 s it
  // moves again, now in the negative direction.
  EXPECT_FLOAT_EQ(path.nextMoveTime, 1.5f);
  EXPECT_EQ(path.CalculatePlatformMovement(1.4f, 1.0f / 60, {1, 0, 0}).x, 0);
  EXPECT_LT(path.CalculatePlatformMovement(1.5f, 1.0f / 60, {1, 0, 0}).x, 0);
}

class Platforms : public LevelFixture {
 protected:
  float Feet(const GamePlayer& p) const { return p.transform().position().y - kHalfHeight; }
  // Feet minus Top is the gap between rider and platform: 0 when standing on it, negative when
  // sunk in.
  float Top(const engine::Component& platform) const {
    return platform.transform().position().y + kPlankHalfHeight;
  }
};

TEST_F(Platforms, AStartDelayCountsDownWhilePausedButTheRouteWaitsForPlay) {
  auto& platform = Spawn<PlatformController>("PlatformController", {0, 5}, [](auto& p) {
    p.localWaypoints = {{0, 0, 0}, {10, 0, 0}};
    p.speed = 2;
    p.startDelay = 2;
  });
  // The delay of 2 s uses up 1 s paused and 0.9 s in play, so 0.1 s is left at the first check and
  // it is over at the second.
  manager->isPauseGame = true;
  Run(1);
  manager->isPauseGame = false;
  Run(0.9f);
  EXPECT_FLOAT_EQ(platform.transform().position().x, 0);  // still in its delay
  Run(0.2f);
  EXPECT_GT(platform.transform().position().x, 0);  // 2 s after the level opened
  // Once the route is running, a pause stops it at once, unlike the delay.
  manager->isPauseGame = true;
  const float x = platform.transform().position().x;
  Run(0.5f);
  EXPECT_FLOAT_EQ(platform.transform().position().x, x);
}

TEST_F(Platforms, ARiderOnARisingPlatformRidesOnItsTopAndNeverSinksIn) {
  auto& platform = Spawn<PlatformController>("PlatformController", {0, 2}, [](auto& p) {
    p.localWaypoints = {{0, 0, 0}, {0, 4, 0}};
    p.speed = 3;
  });
  GamePlayer& player = Player({0, 2.25f});
  Place(player, {0, Top(platform)});
  // Starts above the expected gap of about 0, so the minimum comes from the frames. Each frame is
  // checked because a rider could sink in briefly and be out again by the end.
  float lowest = 1;
  for (int i = 0; i < 60; ++i) {
    Frame();
    lowest = std::min(lowest, Feet(player) - Top(platform));
  }
  EXPECT_GT(platform.transform().position().y, 4);
  EXPECT_GT(lowest, -0.02f);
  EXPECT_NEAR(Feet(player), Top(platform), 0.05f);
}

TEST_F(Platforms, ARiderOnASidewaysPlatformIsCarriedWithoutSliding) {
  auto& platform = Spawn<PlatformController>("PlatformController", {0, 2}, [](auto& p) {
    p.localWaypoints = {{0, 0, 0}, {8, 0, 0}};
    p.speed = 4;
  });
  GamePlayer& player = Player({0, 2.25f});
  Place(player, {0.5f, Top(platform)});
  Frame();
  // Taken after one frame, so that landing does not count as sliding.
  const float offset = player.transform().position().x - platform.transform().position().x;
  Run(1);
  EXPECT_GT(platform.transform().position().x, 3);
  EXPECT_NEAR(player.transform().position().x - platform.transform().position().x, offset, 0.05f);
  EXPECT_NEAR(Feet(player), Top(platform), 0.05f);
}

TEST_F(Platforms, ABodyPushedByAPlatformIsNotPushedIntoAWall) {
  Box("wall", {5, 2}, {1, 4}, "Platform");  // its left face at x = 4.5
  GamePlayer& player = Player({2.5f, 0});   // on the floor, beside the platform's right end
  auto& platform = Spawn<PlatformController>("PlatformController", {0, 1}, [](auto& p) {
    p.localWaypoints = {{0, 0, 0}, {3, 0, 0}};
    p.speed = 2;
  });
  float farthest = 0;
  for (int i = 0; i < 80; ++i) {
    Frame();
    // Adding 0.4 to the player's centre gives its right side, to compare with the wall's face at
    // 4.5. The maximum also catches a push into the wall that is undone a frame later.
    farthest = std::max(farthest, player.transform().position().x + 0.4f);
  }
  EXPECT_GT(platform.transform().position().x, 2.5f);  // its end well past the wall's face
  EXPECT_GT(farthest, 4.4f);                           // the player was pushed up to the wall
  EXPECT_LE(farthest, 4.5f + 0.02f);                   // and not into it
}

TEST_F(Platforms, AFireBallOnARouteTurnsOverOnItsWayUp) {
  auto& platform = Spawn<PlatformController>("MovingFireBall", {0, 1}, [](auto& p) {
    p.localWaypoints = {{0, 0, 0}, {0, 3, 0}};
    p.speed = 30;
  });
  Frame();
  // The setup above does not set this flag, so it has to be there by the first frame for the scale
  // checks to mean anything.
  ASSERT_TRUE(platform.fireBall);
  // A leg takes 3 / 30 = 0.1 s, so this stops about halfway down and the next run about halfway up
  // again.
  Run(0.15f);  // arrived at the top (0.1 s)
  EXPECT_FLOAT_EQ(platform.transform().localScale().y, -1);
  Run(0.1f);  // and back down (0.2 s)
  EXPECT_FLOAT_EQ(platform.transform().localScale().y, 1);
}

TEST_F(Platforms, ASinkingPlatformStopsOnSolidGroundPassesPlanksAndRisesBackAlone) {
  // A one-way plank under the platform's right half, not under the rider.
  auto& through = Box("plank", {1.2f, 2}, {2, 0.2f}, "Platform");
  // The tag marks the plank as passable, not the layer: the solid wall of the pushing test is on
  // the same layer. The plank spans x = 0.2 to 2.2, clear of the rider at -0.5.
  through.SetTag("Through");
  GamePlayer& player = Player({-20, 0});
  auto& platform = Spawn<SinkPlatformController>("SinkPlatformController", {0, 4});
  Frame();
  Place(player, {-0.5f, Top(platform)});
  Run(0.5f);
  EXPECT_LT(platform.transform().position().y, 3.5f);
  EXPECT_NEAR(Feet(player), Top(platform), 0.08f);
  Run(2);
  // Through the plank at y = 2, resting on the floor (top 0) with its underside.
  EXPECT_NEAR(platform.transform().position().y - kPlankHalfHeight, 0, 0.08f);
  const float rested = platform.transform().position().y;
  Run(0.5f);
  // Exact equality: a resting platform must not creep or jitter while the rider still stands on
  // it.
  EXPECT_FLOAT_EQ(platform.transform().position().y, rested);

  Place(player, {-20, 0});  // the rider walks off
  Run(3);
  // The platform may end a little above its start height, but not below it.
  EXPECT_GE(platform.transform().position().y, 4);
  EXPECT_LT(platform.transform().position().y, 4 + platform.speed);
}

TEST_F(Platforms, AVanishingPlatformGoesThreeAndAHalfSecondsAfterTheFirstTouch) {
  GamePlayer& player = Player({-20, 0});
  auto& platform = Spawn<DisappearPlatformController>("DisappearPlatformController", {0, 3});
  Frame();
  EXPECT_FALSE(platform.hasDisappear);
  Place(player, {0, Top(platform)});
  Frame(2);
  EXPECT_TRUE(platform.hasDisappear);
  // Leaving does not stop the countdown. The checks at about 3.4 s and 3.55 s lie on either side
  // of the 3.5 s limit.
  Place(player, {-20, 0});  // jumped off at once
  Run(3.4f);
  EXPECT_TRUE(platform.gameObject().activeSelf());
  Run(0.15f);
  EXPECT_FALSE(platform.gameObject().activeSelf());
}

TEST_F(Platforms, AVanishedPlatformIsBackAtARespawnOnlyWhenItRespawns) {
  for (bool respawns : {true, false}) {
    // The second platform stands at x = 10, because the first one is back at x = 0 by then.
    auto& platform = Spawn<DisappearPlatformController>(
        "DisappearPlatformController", {respawns ? 0.f : 10.f, 3},
        [&](auto& p) { p.isRespawnCheckPoint = respawns; });
    GamePlayer& player = Player({0, 0});
    Place(player, {platform.transform().position().x, Top(platform)});
    Frame(2);
    Place(player, {-20, 0});
    Run(4);
    ASSERT_FALSE(platform.gameObject().activeSelf());
    auto& checkPoint = engine_.CreateGameObject("CheckPoint").AddComponent<CheckPoint>();
    // The respawn is reported directly, without killing the player. A platform that returns also
    // clears hasDisappear, while the other stays inactive with the flag set.
    platform.OnPlayerRespawnInThisCheckPoint(checkPoint, player);
    EXPECT_EQ(platform.gameObject().activeSelf(), respawns);
    EXPECT_EQ(platform.hasDisappear, !respawns);
  }
}

}  // namespace
}  // namespace game
