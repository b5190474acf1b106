// A level made only of the level objects, the check points and the finish, played in the real
// game through its driver as a person would: holding right and jumping.
#include <gtest/gtest.h>

#include <string>

#include "support/driver_scenario.hpp"

namespace {

using testing_support::DriverScenario;
using Json = nlohmann::json;

// tools/levels/scenarios.py: golds before and after a 2-wide pit at x 14..16, check points at
// x 2.5 and 19.5, the flag at 30.5 and the castle at 37.5; the ground's top is y = 3.
constexpr const char* kLevelMod = BRAMBLIX_SOURCE_DIR "/tests/game/scenarios/fixtures/hold_right";
constexpr double kPitLeft = 14, kPitRight = 16;
constexpr double kSecondCheckPointX = 19.5;

class HoldRight : public DriverScenario {
 protected:
  HoldRight() : DriverScenario({"--mod", kLevelMod, "--seed", "3"}) {}

  double X() { return PlayerField("position")[0].get<double>(); }
  double Y() { return PlayerField("position")[1].get<double>(); }
  int PrefInt(const char* key, int fallback) {
    Json v = Ask({{"op", "prefs_get"}, {"key", key}, {"type", "int"}})["value"];
    return v.is_null() ? fallback : v.get<int>();
  }

  // Runs right until `until` says stop (checked every 2 frames), with one full jump (the jump
  // key held for 0.3 s) just before the pit when it lies ahead; false if that takes longer
  // than `seconds`.
  template <class Until>
  bool RunRight(Until until, double seconds) {
    Key("Right", "down");
    int jumpFrames = -1;  // frames the jump key has been held; -1 before the jump
    for (int i = 0; i < static_cast<int>(seconds * 30); ++i) {
      Step(2);
      const double x = X();
      if (jumpFrames < 0 && x > kPitLeft - 1.2 && x < kPitLeft) {
        Key("Space", "down");
        jumpFrames = 0;
      } else if (jumpFrames >= 0 && jumpFrames < 18 && (jumpFrames += 2) >= 18) {
        Key("Space", "up");
      }
      if (until()) {
        if (jumpFrames >= 0 && jumpFrames < 18) Key("Space", "up");
        return true;
      }
    }
    return false;
  }
};

TEST_F(HoldRight, TheLevelIsFinishedByRunningAndJumpingAndAFallPastACheckPointCostsAHit) {
  Step(5);
  Ask({{"op", "prefs_set"}, {"key", "golds_number"}, {"type", "int"}, {"value", 15}});
  const int coins = PrefInt("coins_number", 0);
  EXPECT_EQ(PrefInt("WorldLevelReached_1", 1), 1);

  Ask({{"op", "load_scene"}, {"name", "Game"}});
  Step(30);
  EXPECT_NEAR(X(), 2.5, 0.05);  // shown at the first check point
  Ask({{"op", "call"}, {"component", "GameManager"}, {"method", "StartGame"}});
  Step(20);
  const int startHealth = PlayerField("health").get<int>();
  EXPECT_EQ(startHealth, 2);  // world 1's first levels start with two hits

  // Over the pit and past the second check point; the golds on the way are taken by running.
  ASSERT_TRUE(RunRight([&] { return X() > kSecondCheckPointX + 0.5; }, 10));
  Key("Right", "up");
  EXPECT_EQ(Get("LevelManager", "currentCheckPointIndex"), 1);
  EXPECT_EQ(Get("GameManager", "totalGolds"), 15 + 6);

  // Back into the pit: the player returns to the second check point with one hit less.
  ASSERT_TRUE(HoldKeyUntil("Left", [&] { return Y() < 0; }));
  Step(30);
  EXPECT_NEAR(X(), kSecondCheckPointX, 0.1);
  EXPECT_GT(Y(), 3);
  EXPECT_EQ(PlayerField("health"), startHealth - 1);
  EXPECT_EQ(PlayerField("isPlaying"), true);
  EXPECT_EQ(Get("GameManager", "totalGolds"), 15 + 6);  // as when the check point was passed

  // On to the flag, which walks him to the castle: the level is won.
  ASSERT_TRUE(RunRight([&] { return Get("GameManager", "gameState") == "Finish"; }, 10));
  Key("Right", "up");
  EXPECT_EQ(Get("GameFinishFlag", "reachDestination"), true);
  EXPECT_GT(X(), 29.5);  // at the flag
  Step(120);             // the walk
  EXPECT_EQ(Get("GameFinishFlag", "reachDestination"), false);
  EXPECT_EQ(PlayerField("isPlaying"), false);
  EXPECT_GT(X(), 36.5);

  // 25 golds: one coin, 5 golds kept; the next level is open.
  EXPECT_EQ(PrefInt("coins_number", 0), coins + 1);
  EXPECT_EQ(PrefInt("golds_number", -1), 5);
  EXPECT_EQ(PrefInt("WorldLevelReached_1", 1), 2);
  EXPECT_EQ(Get("GameManager", "currentGameScores"), 10 * 50);
  EXPECT_EQ(game_.Finish(), 0);
}

}  // namespace
