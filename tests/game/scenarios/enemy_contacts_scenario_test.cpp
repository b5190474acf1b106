// Walking monsters met in the real game through its driver, as a person plays: a stomp, a touch
// from the side, and a respawn that puts a monster back where it started.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/driver_scenario.hpp"

namespace {

using testing_support::DriverScenario;
using Json = nlohmann::json;

// tools/levels/scenarios.py. Level 1: the ground's top is y = 3 from x 1 to 49, the first check
// point at 2.5, a walker standing at 9.5 ("Stomped") and one at 22.5 ("Touched"). Level 2: a pit
// at x 8..10, the second check point at 12.5, a walker at 18.5 ("Wanderer") walking right.
constexpr const char* kLevelMod = BRAMBLIX_SOURCE_DIR "/tests/game/scenarios/fixtures/enemies";
constexpr double kGround = 3;
constexpr double kStompedX = 9.5, kTouchedX = 22.5;
constexpr double kPitLeft = 8, kSecondCheckPointX = 12.5, kWandererX = 18.5;
constexpr int kWalkerScore = 100;

class EnemyContacts : public DriverScenario {
 protected:
  EnemyContacts() : DriverScenario({"--mod", kLevelMod, "--seed", "3"}) {}

  double X() { return PlayerField("position")[0].get<double>(); }
  double Y() { return PlayerField("position")[1].get<double>(); }
  double WalkerX(const char* name) {
    return Get("MonsterNormal", "position", name)[0].get<double>();
  }

  void Play(int level) {
    Step(5);
    Ask({{"op", "set"},
         {"component", "GameManager"},
         {"field", "selectedLevel"},
         {"value", level}});
    Ask({{"op", "load_scene"}, {"name", "Game"}});
    Step(30);
    Ask({{"op", "call"}, {"component", "GameManager"}, {"method", "StartGame"}});
    Step(20);
  }

  // Holds right (checked every 2 frames) with one full jump (the key held 0.3 s) once past
  // `jumpAt`, until `until` says stop; false if that takes longer than `seconds`.
  template <class Until>
  bool RunRight(double jumpAt, Until until, double seconds) {
    Key("Right", "down");
    int jumpFrames = -1;
    bool done = false;
    for (int i = 0; i < static_cast<int>(seconds * 30) && !done; ++i) {
      Step(2);
      if (jumpFrames < 0 && X() > jumpAt) {
        Key("Space", "down");
        jumpFrames = 0;
      } else if (jumpFrames >= 0 && jumpFrames < 18 && (jumpFrames += 2) >= 18) {
        Key("Space", "up");
      }
      done = until();
    }
    if (jumpFrames >= 0 && jumpFrames < 18) Key("Space", "up");
    Key("Right", "up");
    return done;
  }
};

TEST_F(EnemyContacts, AStompPaysTheWalkersScoreAndBouncesThePlayerATouchFromTheSideHurtsAndPushes) {
  Play(1);
  const int health = PlayerField("health").get<int>();
  ASSERT_EQ(health, 2);

  // A jump from three units before the walker comes down on its head.
  double highest = 0;
  bool bounced = false;
  ASSERT_TRUE(RunRight(
      kStompedX - 3.3,
      [&] {
        if (Get("MonsterNormal", "isDead", "Stomped") == true) {
          bounced = bounced || PlayerField("velocity")[1].get<double>() > 15;
          highest = std::max(highest, Y());
        }
        return X() > kStompedX + 4;
      },
      6));
  EXPECT_TRUE(bounced);                   // thrown up by the stomp, not by the jump key
  EXPECT_GT(highest, kGround + 1 + 4.5);  // far higher than a jump goes
  EXPECT_EQ(Get("GameManager", "currentGameScores"), kWalkerScore);
  EXPECT_EQ(PlayerField("health"), health);
  Step(90);  // the dead walker falls through the ground
  EXPECT_LT(Get("MonsterNormal", "position", "Stomped")[1].get<double>(), 0);

  // Walking into the second one from its left: one hit, and the player is thrown back left.
  Key("Right", "down");
  bool hurt = false;
  double pushedAt = 0, speed = 0;
  for (int i = 0; i < 300 && !hurt; ++i) {
    Step(2);
    hurt = PlayerField("health") != health;
    if (hurt) {
      pushedAt = X();
      speed = PlayerField("velocity")[0].get<double>();
    }
  }
  Key("Right", "up");
  ASSERT_TRUE(hurt);
  EXPECT_EQ(PlayerField("health"), health - 1);
  EXPECT_EQ(PlayerField("isSafeTime"), true);
  EXPECT_LT(speed, -5);  // at least the strong push's 10 units a second, less a frame's braking
  EXPECT_LT(pushedAt, kTouchedX);
  Step(30);
  EXPECT_LT(X(), pushedAt - 0.3);
  EXPECT_EQ(Get("MonsterNormal", "isDead", "Touched"), false);
  EXPECT_GT(WalkerX("Touched"), kTouchedX);  // the walker recoils the other way
  EXPECT_EQ(Get("GameManager", "currentGameScores"), kWalkerScore);
  EXPECT_EQ(game_.Finish(), 0);
}

TEST_F(EnemyContacts, ARespawnAtACheckPointPutsItsWalkersBackAtTheirStart) {
  Play(2);
  const double start = WalkerX("Wanderer");  // a third of a second into the game: on its way
  ASSERT_GT(start, kWandererX);
  ASSERT_LT(start, kWandererX + 1.5);
  ASSERT_TRUE(RunRight(
      kPitLeft - 1.4, [&] { return X() > kSecondCheckPointX + 0.5; }, 6));
  EXPECT_EQ(Get("LevelManager", "currentCheckPointIndex"), 1);
  Step(30);
  const double walked = WalkerX("Wanderer");
  EXPECT_GT(walked, kWandererX + 5);  // it walks away to the right

  // Back into the pit behind the check point.
  ASSERT_TRUE(HoldKeyUntil("Left", [&] { return Y() < 0; }));
  Step(30);
  EXPECT_NEAR(X(), kSecondCheckPointX, 0.1);
  EXPECT_EQ(PlayerField("isPlaying"), true);
  // Back at its start a moment ago, walking right again at its 3 units a second.
  const double back = WalkerX("Wanderer");
  EXPECT_GT(back, kWandererX);
  EXPECT_LT(back, kWandererX + 2);
  EXPECT_EQ(Get("MonsterNormal", "isDead", "Wanderer"), false);
  EXPECT_EQ(game_.Finish(), 0);
}

}  // namespace
