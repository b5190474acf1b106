// The ends of the worlds, played in the real game through its driver: the last level of world 2
// won opens world 3 and its first level, a boss level comes in its place in a world's order, and
// the last level of the game won is reported as such and leads, past the win dialog, to the
// closing screen that thanks the player.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "support/driver_scenario.hpp"

namespace {

using testing_support::DriverScenario;
using Json = nlohmann::json;

// tools/levels/scenarios.py: short runs to the flag named 2_30, 3_1 and 5_30.
constexpr const char* kLevelMod = BRAMBLIX_SOURCE_DIR "/tests/game/scenarios/fixtures/end_of_game";
constexpr const char* kWorlds = "LevelScene/Content/WorldPanel/WorldScrollView/Content/";
constexpr const char* kLevelPage = "LevelScene/Content/LevelPanel/LevelScrollView/Content/Page0/";
constexpr const char* kClosingScreen = "GameCompleteDialog(Clone)";

class EndOfGame : public DriverScenario {
 protected:
  explicit EndOfGame(const char* level)
      : DriverScenario(
            {"--sdk", "simulated", "--mod", kLevelMod, "--seed", "4", "--level", level}) {}

  std::optional<int> PrefInt(const char* key) {
    Json v = Ask({{"op", "prefs_get"}, {"key", key}, {"type", "int"}})["value"];
    if (v.is_null()) return std::nullopt;
    return v.get<int>();
  }
  bool Called(const std::string& method, const Json& args) {
    for (const Json& c : SdkCalls())
      if (c["method"] == method && c["args"] == args) return true;
    return false;
  }
  // The path of the first active object called `name` in the scene, if any.
  std::optional<std::string> Find(const std::string& name) {
    const Json tree = Ask({{"op", "tree"}})["tree"];
    std::function<std::optional<std::string>(const Json&, const std::string&)> walk =
        [&](const Json& node, const std::string& path) -> std::optional<std::string> {
      if (!node["active"].get<bool>()) return std::nullopt;
      const std::string here = path + node["name"].get<std::string>();
      if (node["name"] == name) return here;
      for (const Json& child : node["children"])
        if (auto found = walk(child, here + "/")) return found;
      return std::nullopt;
    };
    for (const Json& r : tree)
      if (auto found = walk(r, "")) return found;
    return std::nullopt;
  }
  void Tap(const std::string& name) {
    const auto path = Find(name);
    ASSERT_TRUE(path.has_value()) << name << " is not on the screen";
    Ask({{"op", "tap"}, {"path", *path}});
  }
  void TapAt(const std::string& path) { Ask({{"op", "tap"}, {"path", path}}); }
  void Press(const char* key) {
    Key(key, "down");
    Step(1);
    Key(key, "up");
    Step(1);
  }
  bool StepUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; i += 5) {
      if (done()) return true;
      Step(5);
    }
    return done();
  }
  Json Manager(const char* field) { return Get("GameManager", field, "GameManager"); }
  bool Active(const std::string& path) {
    return Ask({{"op", "tree"}, {"path", path}})["tree"][0]["active"].get<bool>();
  }

  // Straight into the level of the command line, its start panel tapped (a later world's start
  // would otherwise offer a booster first), won with every point it offered; answers once the
  // win dialog shows its buttons.
  void WinTheLevel() {
    ASSERT_TRUE(StepUntil([&] { return Find("StartGamePanel").has_value(); }, 60 * 4));
    Step(30);
    Call("GameMenuManager", "ClickToPlay");
    ASSERT_TRUE(StepUntil([&] { return Find("GameUi").has_value(); }, 60 * 4));
    Set("GameManager", "currentGameScores", 100);
    Set("GameManager", "currentGameTotalScores", 100);
    Call("GameManager", "GameFinish");
    ASSERT_TRUE(StepUntil([&] { return Find("NextBtn").has_value(); }, 60 * 30));
  }
};

class LastLevelOfWorldTwo : public EndOfGame {
 protected:
  LastLevelOfWorldTwo() : EndOfGame("2-30") {}
};

class LastLevelOfTheGame : public EndOfGame {
 protected:
  LastLevelOfTheGame() : EndOfGame("5-30") {}
};

// Shipped levels of world 3 before its bosses (the mod holds none of them), won one after another
// with Next: each level Next opens, with whether it is a boss's (its gate stands in it). A level
// that could not be read would bring world 1's first in its place, which has no gate.
struct NextLevel {
  int level;
  const char* id;
  bool boss;
};

class OnThroughWorldThree : public EndOfGame {
 protected:
  explicit OnThroughWorldThree(const char* level) : EndOfGame(level) {}

  void WinAndPlayOn(int reached, std::initializer_list<NextLevel> nexts) {
    Ask({{"op", "prefs_set"}, {"key", "WorldReached"}, {"type", "int"}, {"value", 3}});
    Ask({{"op", "prefs_set"}, {"key", "WorldLevelReached_3"}, {"type", "int"}, {"value", reached}});
    ASSERT_NO_FATAL_FAILURE(WinTheLevel());
    for (const NextLevel& next : nexts) {
      SCOPED_TRACE(next.id);
      // Back on the map a moment ago: Next plays on in place rather than going there again.
      Ask({{"op", "call"}, {"class", "PlayerInfoManager"}, {"method", "UpdateBackHomePageTime"}});
      Tap("NextBtn");
      ASSERT_TRUE(StepUntil(
          [&] {
            return Scene() == "Game" && Manager("selectedLevel") == next.level &&
                   Find("StartGamePanel").has_value();
          },
          60 * 6));
      EXPECT_EQ(Manager("selectedWorld"), 3);
      EXPECT_EQ(Find("BossGate").has_value(), next.boss);
      ASSERT_NO_FATAL_FAILURE(WinTheLevel());
      EXPECT_TRUE(Called("UMStartLevel", {next.id}));
    }
  }
};

class BeforeTheFirstBossOfWorldThree : public OnThroughWorldThree {
 protected:
  BeforeTheFirstBossOfWorldThree() : OnThroughWorldThree("3-9") {}
};

class BeforeTheLastBossOfWorldThree : public OnThroughWorldThree {
 protected:
  BeforeTheLastBossOfWorldThree() : OnThroughWorldThree("3-29") {}
};

TEST_F(LastLevelOfWorldTwo, WonItOpensWorldThreeAndItsFirstLevelPlays) {
  Ask({{"op", "prefs_set"}, {"key", "WorldReached"}, {"type", "int"}, {"value", 2}});
  Ask({{"op", "prefs_set"}, {"key", "WorldLevelReached_2"}, {"type", "int"}, {"value", 30}});
  ASSERT_NO_FATAL_FAILURE(WinTheLevel());
  EXPECT_EQ(PrefInt("WorldReached"), 3);
  EXPECT_FALSE(Called("UMEvent", {"FinishLastLevel", "2030"}));

  // The last level of a world leads back to the map, never to a closing screen.
  Tap("NextBtn");
  ASSERT_TRUE(StepUntil([&] { return Scene() == "Level"; }, 60 * 4));
  EXPECT_FALSE(Find(kClosingScreen).has_value());
  Step(30);
  if (Get("LevelScene", "onLevelPage", "LevelScene").get<bool>()) Press("Escape");
  ASSERT_FALSE(Get("LevelScene", "onLevelPage", "LevelScene").get<bool>());
  Step(30);  // the carousel settles on the highest world reached
  EXPECT_EQ(Manager("selectedWorld"), 3);
  EXPECT_FALSE(Active(std::string(kWorlds) + "World3/Lock"));
  EXPECT_TRUE(Active(std::string(kWorlds) + "World4/Lock"));
  TapAt(std::string(kWorlds) + "World3/Image");
  Step(5);
  ASSERT_TRUE(Get("LevelScene", "onLevelPage", "LevelScene").get<bool>());
  const std::string one = std::string(kLevelPage) + "LevelButton1";
  EXPECT_FALSE(Get("LevelButton", "locked", one).get<bool>());
  EXPECT_TRUE(Get("LevelButton", "locked", std::string(kLevelPage) + "LevelButton2").get<bool>());
  TapAt(one + "/Button");
  ASSERT_TRUE(StepUntil([&] { return Scene() == "Game"; }, 60 * 4));
  EXPECT_EQ(Manager("selectedWorld"), 3);
  EXPECT_EQ(Manager("selectedLevel"), 1);
  EXPECT_TRUE(StepUntil([&] { return Called("UMStartLevel", {"3001"}); }, 60));
}

TEST_F(BeforeTheFirstBossOfWorldThree, NextRunsThroughTheBossLevelToTheLevelAfterIt) {
  WinAndPlayOn(9, {{10, "3010", true}, {11, "3011", false}});
}

TEST_F(BeforeTheLastBossOfWorldThree, NextBringsTheSkyBossThatEndsTheWorld) {
  WinAndPlayOn(29, {{30, "3030", true}});
  EXPECT_EQ(PrefInt("WorldReached"), 4);
}

TEST_F(LastLevelOfTheGame, WonItIsReportedAndNextShowsTheClosingScreenThatAKeyCloses) {
  ASSERT_NO_FATAL_FAILURE(WinTheLevel());
  EXPECT_TRUE(Called("UMFinishLevel", {"5030"}));
  EXPECT_TRUE(Called("UMEvent", {"FinishLastLevel", "5030"}));
  EXPECT_EQ(PrefInt("WorldReached"), 6);
  EXPECT_EQ(PrefInt("level_stars_5_30"), 3);

  Tap("NextBtn");
  ASSERT_TRUE(StepUntil([&] { return Find(kClosingScreen).has_value(); }, 60 * 2));
  EXPECT_FALSE(Find("WinDialog(Clone)").has_value());
  EXPECT_EQ(Scene(), "Game");
  const std::string stars = *Find("StarsText");
  EXPECT_EQ(Get("Text", "text", stars), "Stars: 3 / 450");
  Step(60);  // it stays until the player closes it
  ASSERT_TRUE(Find(kClosingScreen).has_value());

  Press("Return");
  ASSERT_TRUE(StepUntil([&] { return Scene() == "Level"; }, 60 * 4));
  // The sixth world is still to come: its card stays locked.
  Step(30);
  EXPECT_TRUE(Active(std::string(kWorlds) + "World6/Lock"));
  EXPECT_FALSE(Active(std::string(kWorlds) + "World5/Lock"));
}

TEST_F(LastLevelOfTheGame, HomeFromTheWinDialogAlsoPassesTheClosingScreenAndAClickCloses) {
  ASSERT_NO_FATAL_FAILURE(WinTheLevel());
  Tap("HomeBtn");
  ASSERT_TRUE(StepUntil([&] { return Find(kClosingScreen).has_value(); }, 60 * 2));
  EXPECT_EQ(Scene(), "Game");
  Tap("ClickCatcher");
  ASSERT_TRUE(StepUntil([&] { return Scene() == "Level"; }, 60 * 4));
}

}  // namespace
