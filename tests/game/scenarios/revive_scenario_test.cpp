// 1-1 in the real game: a death past a check point offers a revive, paid in coins it puts the
// player back at that check point, given up it ends in the lose dialog; leaving from the pause
// dialog costs a life and goes to the level map.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/driver_scenario.hpp"

namespace {

using testing_support::DriverScenario;
using Json = nlohmann::json;

// 1-1's second check point (tools/levels): the player is put just past it.
constexpr double kSecondCheckPointX = 26.5;
constexpr const char* kReviveDialog = "Canvas/ReviveDialog(Clone)";

class ReviveScenario : public DriverScenario {
 protected:
  ReviveScenario() : DriverScenario({"--seed", "3", "--sdk", "simulated"}) {}

  int Coins() {
    return Ask({{"op", "prefs_get"}, {"key", "coins_number"}, {"type", "int"}})["value"].get<int>();
  }
  bool Open(const std::string& path) {
    return game_.Ask({{"op", "tree"}, {"path", path}})["ok"] == true;
  }
  bool ReviveDialogOpen() { return Open(kReviveDialog); }
  void Tap(const std::string& path) { Ask({{"op", "tap"}, {"path", path}}); }
  bool Reported(const Json& call) {
    const Json calls = SdkCalls();
    for (const Json& c : calls)
      if (c == call) return true;
    ADD_FAILURE() << call.dump() << " not in " << calls.dump();
    return false;
  }

  // Into 1-1 with coins to spend and no unlimited lives, play started, past its second check
  // point.
  void PlayPastSecondCheckPoint() {
    Step(5);
    Ask({{"op", "prefs_set"}, {"key", "coins_number"}, {"type", "int"}, {"value", 500}});
    Ask({{"op", "prefs_delete"}, {"key", "infinited_life_enabled"}});
    Ask({{"op", "prefs_set"}, {"key", "lives_number"}, {"type", "int"}, {"value", 10}});
    Ask({{"op", "load_scene"}, {"name", "Game"}});
    // Play begins when the level's start panel has gone.
    for (int i = 0; i < 36 && Get("GameManager", "gameState") != "Playing"; ++i) Step(10);
    ASSERT_EQ(Get("GameManager", "gameState"), "Playing");
    Step(10);
    Ask({{"op", "set"},
         {"path", "Player"},
         {"component", "GamePlayer"},
         {"field", "position"},
         {"value", {kSecondCheckPointX + 1.5, 5, 0}}});
    Step(30);
    ASSERT_EQ(Get("LevelManager", "currentCheckPointIndex"), 1);
  }
  // Plays on until `done` holds; the simulated plug-in closes an ad on its own thread after
  // half a second of game time. False when it never does.
  bool PlayUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 500; ++i) {
      if (done()) return true;
      Step(2);
    }
    return done();
  }
  int Lives() {
    return Ask({{"op", "prefs_get"}, {"key", "lives_number"}, {"type", "int"}})["value"].get<int>();
  }
};

TEST_F(ReviveScenario, ADeathPastACheckPointOffersARevivePaidInCoinsBackAtThatCheckPoint) {
  PlayPastSecondCheckPoint();
  Ask({{"op", "call"}, {"component", "LevelManager"}, {"method", "KillPlayer"}});
  Step(60);
  ASSERT_TRUE(ReviveDialogOpen());
  EXPECT_EQ(Get("ReviveDialog", "reviveCost"), 60);

  Ask({{"op", "tap"}, {"path", std::string(kReviveDialog) + "/Frame/CostButton"}});
  Step(30);
  EXPECT_FALSE(ReviveDialogOpen());
  EXPECT_EQ(PlayerField("isPlaying"), true);
  EXPECT_NEAR(PlayerField("position")[0].get<double>(), kSecondCheckPointX, 0.05);
  EXPECT_EQ(Coins(), 440);
  EXPECT_EQ(Get("GameManager", "costReviveTimes"), 1);
  EXPECT_GE(Get("LevelManager", "currentTimer").get<int>(), 30);
}

TEST_F(ReviveScenario, GivingUpTheReviveEndsInTheLoseDialogWhichLeavesForTheLevelMap) {
  PlayPastSecondCheckPoint();
  Ask({{"op", "call"}, {"component", "LevelManager"}, {"method", "KillPlayer"}});
  Step(60);
  ASSERT_TRUE(ReviveDialogOpen());
  Tap(std::string(kReviveDialog) + "/Frame/GiveUpButton");
  // The game scene's end-of-level interstitial shows first.
  const std::string lose = "Canvas/LoseDialog(Clone)";
  ASSERT_TRUE(PlayUntil([&] { return Open(lose); }));
  Step(5);
  EXPECT_EQ(Ask({{"op", "get"},
                 {"path", lose + "/Frame/TitleBg/Title"},
                 {"component", "Text"},
                 {"field", "text"}})["value"],
            "World 01 - 01");
  EXPECT_TRUE(Reported({{"method", "UMFailLevel"}, {"args", Json::array({"1001"})}}));
  EXPECT_TRUE(Reported({{"method", "UMEvent"}, {"args", Json::array({"FailLevel", "1001"})}}));
  EXPECT_EQ(Lives(), 9) << "the loss took a life";

  Tap(lose + "/Frame/HomeButton");
  Step(90);
  EXPECT_EQ(Ask({{"op", "scene"}})["name"], "Level");
}

TEST_F(ReviveScenario, LeavingFromThePauseDialogCostsALifeAndGoesToTheLevelMap) {
  PlayPastSecondCheckPoint();
  Tap("Canvas/GameUi/PauseButton");
  Step(5);
  const std::string pause = "Canvas/PauseDialog(Clone)";
  ASSERT_TRUE(Open(pause));
  EXPECT_EQ(Get("GameManager", "isPauseGame"), true);
  Tap(pause + "/Frame/LeaveButton");
  Step(5);
  const std::string confirm = "Canvas/QuitLevelDialog(Clone)";
  ASSERT_TRUE(Open(confirm));
  EXPECT_EQ(Lives(), 10);
  Tap(confirm + "/Frame/AcceptButton");
  Step(5);
  // The interstitial due on leaving shows first; the level is left when it closes.
  EXPECT_EQ(Lives(), 10);
  ASSERT_TRUE(PlayUntil([&] { return Lives() != 10; }));
  EXPECT_TRUE(Reported(
      {{"method", "UMEvent"}, {"args", Json::array({"WatchInterstitialAds", "ExitGame"})}}));
  EXPECT_EQ(Lives(), 9);
  Step(90);
  EXPECT_EQ(Ask({{"op", "scene"}})["name"], "Level");
}

}  // namespace
