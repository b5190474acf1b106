// The game scene in the real game through its driver, with the simulated plug-in and with the
// plug-in's Java stand-in reached through JNI: a level starting by itself, a win behind its
// interstitial, deaths before and after a check point, and the ways on (again, next) through
// the relay scene.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/driver_scenario.hpp"

namespace {

using testing_support::DriverScenario;
using Json = nlohmann::json;

// The plug-in host each scenario runs with (--sdk).
class GameSceneScenario : public DriverScenario, public ::testing::WithParamInterface<const char*> {
 protected:
  GameSceneScenario() : DriverScenario({"--sdk", GetParam(), "--seed", "5"}) {}

  std::optional<int> PrefInt(const char* key) {
    Json v = Ask({{"op", "prefs_get"}, {"key", key}, {"type", "int"}})["value"];
    if (v.is_null()) return std::nullopt;
    return v.get<int>();
  }
  void SetPref(const char* key, int value) {
    Ask({{"op", "prefs_set"}, {"key", key}, {"type", "int"}, {"value", value}});
  }
  bool Called(const std::string& method, const Json& args) {
    for (const Json& c : SdkCalls())
      if (c["method"] == method && c["args"] == args) return true;
    return false;
  }

  // The path ("Canvas/.../name") of the first active object called `name` on the canvas.
  std::optional<std::string> Find(const std::string& name) {
    const Json tree = Ask({{"op", "tree"}, {"path", "Canvas"}})["tree"];
    std::function<std::optional<std::string>(const Json&, const std::string&)> walk =
        [&](const Json& node, const std::string& path) -> std::optional<std::string> {
      if (!node["active"].get<bool>()) return std::nullopt;
      const std::string here = path + node["name"].get<std::string>();
      if (node["name"] == name) return here;
      for (const Json& child : node["children"])
        if (auto found = walk(child, here + "/")) return found;
      return std::nullopt;
    };
    for (const Json& root : tree)
      if (auto found = walk(root, "")) return found;
    return std::nullopt;
  }
  void Tap(const std::string& name) {
    const auto path = Find(name);
    ASSERT_TRUE(path.has_value()) << name << " is not on the screen";
    Ask({{"op", "tap"}, {"path", *path}});
  }

  // Steps (the plug-in closes its ads after half a second of game time) until `done`; false
  // after `frames` frames.
  bool StepUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; i += 5) {
      if (done()) return true;
      Step(5);
    }
    return done();
  }
  bool Playing() { return Get("GameManager", "gameState") == "Playing"; }

  // From the start-up scene into level 1-1, until play has begun.
  void EnterLevel() {
    Step(5);
    Ask({{"op", "load_scene"}, {"name", "Game"}});
    ASSERT_TRUE(StepUntil([&] { return Scene() == "Game" && Playing(); }, 60 * 5));
  }

  // Puts the player past 1-1's second check point and kills it there: the revive is offered.
  void DiePastTheSecondCheckPoint() {
    const Json second = Ask({{"op", "get"},
                             {"path", "1_1/CheckPoint2"},
                             {"component", "CheckPoint"},
                             {"field", "position"}})["value"];
    Ask({{"op", "set"},
         {"path", "Player"},
         {"component", "GamePlayer"},
         {"field", "position"},
         {"value", {second[0].get<double>() + 1, second[1].get<double>() + 0.5}}});
    ASSERT_TRUE(StepUntil([&] { return Get("LevelManager", "currentCheckPointIndex") == 1; }, 60));
    Call("LevelManager", "KillPlayer");
    ASSERT_TRUE(StepUntil([&] { return Find("ReviveDialog(Clone)").has_value(); }, 60 * 2));
  }

  // The level objects at the top of the scene ("1_1", made from Levels/World1/1_1).
  std::vector<std::string> Levels() {
    std::vector<std::string> out;
    const Json tree = Ask({{"op", "tree"}})["tree"];  // a copy: the answer is a temporary
    for (const Json& root : tree) {
      const std::string name = root["name"].get<std::string>();
      if (name.size() >= 3 && name[1] == '_') out.push_back(name);
    }
    return out;
  }
};

TEST_P(GameSceneScenario, ALevelStartsByItselfAfterItsStartPanel) {
  Step(5);
  Ask({{"op", "load_scene"}, {"name", "Game"}});
  Step(30);
  EXPECT_EQ(Scene(), "Game");
  EXPECT_FALSE(Playing());  // the start panel shows
  EXPECT_TRUE(Find("StartGamePanel").has_value());
  EXPECT_EQ(Levels(), std::vector<std::string>{"1_1"});
  EXPECT_TRUE(Called("UMStartLevel", {"1001"}));
  ASSERT_TRUE(StepUntil([&] { return Playing(); }, 60 * 3));  // no tap needed
  EXPECT_TRUE(Find("GameUi").has_value());

  // The scene's controller as the layout wires it: world 1's background alone shows, the view
  // widens with running, and its way out leads to the level map.
  EXPECT_EQ(Get("GameScene", "gameUi"), "Canvas/GameUi");
  EXPECT_EQ(Get("GameScene", "canvas"), "Canvas");
  EXPECT_EQ(Get("GameScene", "inDollyZoomZone"), true);
  EXPECT_EQ(Get("SceneTransition", "scene"), "Level");
  for (const char* bg : {"World1Bg", "World2Bg", "World3Bg", "World4Bg", "World5Bg", "BossWorld1Bg",
                         "BossWorld2Bg", "BossWorld3Bg", "BossWorld4Bg", "BossWorld5Bg"}) {
    EXPECT_EQ(Get("GameScene", bg), std::string("Main Camera/") + bg);
    EXPECT_EQ(Ask({{"op", "get"},
                   {"path", std::string("Main Camera/") + bg},
                   {"component", "GameBackgroundController"},
                   {"field", "active"}})["value"],
              std::string(bg) == "World1Bg")
        << bg;
  }
}

TEST_P(GameSceneScenario, AWinShowsTheInterstitialThenTheWinDialogAndNextGoesOnThroughLoading) {
  EnterLevel();
  Set("GameManager", "currentGameScores", 80);
  Set("GameManager", "currentGameTotalScores", 100);
  Set("GameManager", "totalScores", 800);
  Call("GameManager", "GameFinish");
  ASSERT_TRUE(StepUntil([&] { return Find("WinDialog(Clone)").has_value(); }, 60 * 30));
  EXPECT_TRUE(Called("ShowInterstitial", {"LevelFinish"}));
  EXPECT_TRUE(Called("UMEvent", {"WatchInterstitialAds", "Win"}));
  EXPECT_FALSE(Find("GameUi").has_value());
  EXPECT_EQ(PrefInt("level_stars_1_1"), 3);
  EXPECT_EQ(PrefInt("level_score_1_1"), 800);
  EXPECT_EQ(PrefInt("waiting_collect_stars_number"), 3);
  EXPECT_TRUE(Called("UMFinishLevel", {"1001"}));

  // The buttons show once the three stars have appeared; a new player goes on to 1-2.
  ASSERT_TRUE(StepUntil([&] { return Find("NextBtn").has_value(); }, 60 * 4));
  Tap("NextBtn");
  ASSERT_TRUE(StepUntil([&] { return Scene() == "Loading"; }, 60 * 2));
  ASSERT_TRUE(StepUntil([&] { return Scene() == "Game"; }, 60 * 5));
  EXPECT_EQ(Get("GameManager", "selectedLevel"), 2);
  EXPECT_EQ(Levels(), std::vector<std::string>{"1_2"});
}

TEST_P(GameSceneScenario, DyingBeforeACheckPointOpensTheLoseDialogForALifeAndRetryPlaysAgain) {
  SetPref("infinited_life_enabled", 0);  // the first start's unlimited lives are over
  EnterLevel();
  const auto lives = PrefInt("lives_number");
  ASSERT_TRUE(lives.has_value());
  EXPECT_EQ(Get("LevelManager", "currentCheckPointIndex"), 0);
  Step(30);
  EXPECT_EQ(PlayerField("health"), 2);  // world 1's first levels start with two hits
  // A fall into the void below the level: the first costs a hit, the second kills.
  const auto fall = [&] {
    Ask({{"op", "set"},
         {"path", "Player"},
         {"component", "GamePlayer"},
         {"field", "position"},
         {"value", {4, -60, 0}}});
    Step(2);
  };
  Ask({{"op", "set"},
       {"path", "Player"},
       {"component", "GamePlayer"},
       {"field", "health"},
       {"value", 1}});
  fall();
  fall();
  ASSERT_TRUE(StepUntil([&] { return Find("LoseDialog(Clone)").has_value(); }, 60 * 30));
  EXPECT_FALSE(Find("ReviveDialog(Clone)").has_value());
  EXPECT_EQ(PrefInt("lives_number"), *lives - 1);
  EXPECT_TRUE(Called("ShowInterstitial", {"LevelFail"}));

  Tap("RetryButton");
  ASSERT_TRUE(StepUntil([&] { return Scene() == "Loading"; }, 60 * 2));
  ASSERT_TRUE(StepUntil([&] { return Scene() == "Game" && Playing(); }, 60 * 8));
  EXPECT_EQ(Get("GameManager", "selectedLevel"), 1);
  EXPECT_EQ(Levels(), std::vector<std::string>{"1_1"});  // made anew
  EXPECT_EQ(PrefInt("lives_number"), *lives - 1);        // the attempt again costs nothing more
  // The new attempt starts with the level's own start health, not what the loss left.
  Step(30);
  EXPECT_EQ(PlayerField("health"), 2);
  EXPECT_EQ(Get("LevelManager", "startPlayerHealth"), 2);
}

TEST_P(GameSceneScenario, DyingPastACheckPointOffersTheRevive) {
  SetPref("infinited_life_enabled", 0);
  EnterLevel();
  const auto lives = PrefInt("lives_number");
  DiePastTheSecondCheckPoint();
  Step(60);
  EXPECT_FALSE(Find("LoseDialog(Clone)").has_value());
  EXPECT_EQ(PrefInt("lives_number"), lives);  // offered, nothing lost yet
}

TEST_P(GameSceneScenario, AReviveForAVideoThePlugInAnswersPutsThePlayerBackAtTheCheckPoint) {
  SetPref("infinited_life_enabled", 0);
  EnterLevel();
  DiePastTheSecondCheckPoint();
  Call("ReviveDialog", "OnFreeReviveButtonPressed");
  EXPECT_TRUE(Called("ShowRewardedVideo", {"LevelRevive"}));
  // The plug-in closes the video from its own thread; the game takes the answer on its loop.
  ASSERT_TRUE(StepUntil([&] { return !Find("ReviveDialog(Clone)").has_value(); }, 60 * 10));
  ASSERT_TRUE(StepUntil([&] { return Playing(); }, 60 * 5));
  EXPECT_FALSE(Find("LoseDialog(Clone)").has_value());
  EXPECT_EQ(Get("GameManager", "videoReviveTimes"), 1);
  EXPECT_TRUE(Called("UMEvent", {"WatchVideoAds", "Revive"}));
  // The attempt after the death starts with the level's start health, not with one heart.
  Step(30);
  EXPECT_EQ(PlayerField("health"), 2);
}

TEST_P(GameSceneScenario, AFallPastACheckPointCostsAHitButTheReviveAfterTheDeathRestoresTheStart) {
  SetPref("infinited_life_enabled", 0);
  EnterLevel();
  Step(30);
  ASSERT_EQ(PlayerField("health"), 2);
  const Json second = Ask({{"op", "get"},
                           {"path", "1_1/CheckPoint2"},
                           {"component", "CheckPoint"},
                           {"field", "position"}})["value"];
  Ask({{"op", "set"},
       {"path", "Player"},
       {"component", "GamePlayer"},
       {"field", "position"},
       {"value", {second[0].get<double>() + 1, second[1].get<double>() + 0.5}}});
  ASSERT_TRUE(StepUntil([&] { return Get("LevelManager", "currentCheckPointIndex") == 1; }, 60));
  // The post of the check point reached lights up; the one ahead does not yet.
  EXPECT_EQ(Get("CheckPoint", "lit", "1_1/CheckPoint2"), true);
  EXPECT_EQ(Get("CheckPoint", "lit", "1_1/CheckPoint3"), false);
  const auto fall = [&] {
    Ask({{"op", "set"},
         {"path", "Player"},
         {"component", "GamePlayer"},
         {"field", "position"},
         {"value", {second[0].get<double>() + 3, -60}}});
    Step(2);
  };
  fall();
  Step(30);
  EXPECT_EQ(PlayerField("health"), 1) << "the fall took a hit and put the player back";
  fall();
  ASSERT_TRUE(StepUntil([&] { return Find("ReviveDialog(Clone)").has_value(); }, 60 * 2));
  SetPref("coins_number", 1000);
  Call("ReviveDialog", "OnCostReviveButtonPressed");
  ASSERT_TRUE(StepUntil([&] { return Playing(); }, 60 * 5));
  Step(30);
  EXPECT_EQ(PlayerField("health"), 2);
  EXPECT_EQ(Get("LevelManager", "startPlayerHealth"), 2);
}

#if BRAMBLIX_HAVE_JVM
INSTANTIATE_TEST_SUITE_P(Hosts, GameSceneScenario, ::testing::Values("simulated", "jvm"));
#else
INSTANTIATE_TEST_SUITE_P(Hosts, GameSceneScenario, ::testing::Values("simulated"));
#endif

}  // namespace
