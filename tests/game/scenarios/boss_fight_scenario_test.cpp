// World 1's first boss level, played in the real game through its driver: the level page's
// tenth button leads to it; stepping into the arena shuts the gate behind the player and wakes
// the monkey; shots from beyond its sight beat it, and the win opens the next level.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "support/driver_scenario.hpp"

namespace {

using testing_support::DriverScenario;
using Json = nlohmann::json;

constexpr int kShotGap = 130;  // frames between two shots: past the 2 s a shot makes it safe

class BossFight : public DriverScenario {
 protected:
  BossFight() : DriverScenario({"--seed", "3"}) {}

  std::optional<int> PrefInt(const char* key) {
    Json v = Ask({{"op", "prefs_get"}, {"key", key}, {"type", "int"}})["value"];
    if (v.is_null()) return std::nullopt;
    return v.get<int>();
  }
  // The path of the first active object called `name` under the root `root`.
  std::optional<std::string> Find(const std::string& root, const std::string& name) {
    const Json tree = Ask({{"op", "tree"}, {"path", root}})["tree"];
    std::function<std::optional<std::string>(const Json&, const std::string&)> walk =
        [&](const Json& node, const std::string& path) -> std::optional<std::string> {
      if (!node["active"].get<bool>()) return std::nullopt;
      const std::string here = path + node["name"].get<std::string>();
      if (node["name"] == name) return here;
      for (const Json& child : node["children"])
        if (auto found = walk(child, here + "/")) return found;
      return std::nullopt;
    };
    for (const Json& node : tree)
      if (auto found = walk(node, "")) return found;
    return std::nullopt;
  }
  bool StepUntil(const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames; i += 5) {
      if (done()) return true;
      Step(5);
    }
    return done();
  }
  double X() { return PlayerField("position")[0].get<double>(); }
  Json Boss(const char* field) { return Get("MonkeyBoss", field); }
};

TEST_F(BossFight, TheTenthButtonLeadsToTheMonkeyWhoseDefeatWinsTheLevelAndOpensTheNext) {
  Step(5);
  Ask({{"op", "prefs_set"}, {"key", "WorldLevelReached_1"}, {"type", "int"}, {"value", 10}});
  Set("GameManager", "levelWidgetAvailableTips", false);
  Ask({{"op", "load_scene"}, {"name", "Level"}});
  Step(30);
  ASSERT_EQ(Scene(), "Level");
  if (Get("LevelScene", "onLevelPage", "LevelScene") != true) {
    Ask({{"op", "tap"},
         {"path", "LevelScene/Content/WorldPanel/WorldScrollView/Content/World1/Image"}});
    Step(5);
  }
  const auto button = Find("LevelScene", "LevelButton10");
  ASSERT_TRUE(button.has_value());
  EXPECT_FALSE(Get("LevelButton", "locked", *button).get<bool>());
  Ask({{"op", "tap"}, {"path", *button + "/Button"}});
  ASSERT_TRUE(StepUntil([&] { return Scene() == "Game"; }, 180));
  EXPECT_EQ(Get("GameManager", "selectedLevel"), 10);
  Step(35);
  Call("GameMenuManager", "ClickToPlay");
  ASSERT_TRUE(StepUntil([&] { return Get("GameManager", "gameState") == "Playing"; }, 120));

  // A boss level: its music and background.
  EXPECT_EQ(Get("LevelManager", "isBossLevel"), true);
  EXPECT_EQ(Get("LevelManager", "levelBgSoundName"), "BossBg1");
  EXPECT_EQ(Get("GameBackgroundController", "active", "Main Camera/BossWorld1Bg"), true);

  // From the arena's check point, on past the bullets and the gate into the arena.
  const double zoneX = Get("CloseGateBoss", "position")[0].get<double>();
  Set("GamePlayer", "position", Json::array({zoneX - 14, 4.5, 0}));
  Step(20);
  const std::string gate = Get("CloseGateBoss", "bossGate").get<std::string>();
  const double gateDown = Get("BoxCollider2D", "position", gate)[1].get<double>();
  ASSERT_TRUE(HoldKeyUntil("Right", [&] { return Get("CloseGateBoss", "close") == true; }));
  EXPECT_EQ(Boss("moving"), true) << "the fight has begun";
  Step(40);
  EXPECT_NEAR(Get("BoxCollider2D", "position", gate)[1].get<double>(), gateDown + 12, 1e-3)
      << "the gate has shut behind him";
  EXPECT_GT(X(), Get("BoxCollider2D", "position", gate)[0].get<double>());

  // Beyond its sight it stands still: a shot every 130 frames until it falls.
  const double bossX = Boss("position")[0].get<double>();
  ASSERT_GT(bossX - X(), 10.5);
  const int bullets = Get("GameManager", "totalBullets").get<int>();
  ASSERT_GE(bullets, 10);
  int shots = 0;
  while (Boss("isDead") == false && shots < 14) {
    Key("F", "press");
    Step(kShotGap);
    ++shots;
  }
  EXPECT_EQ(Boss("isDead"), true);
  EXPECT_EQ(shots, 10) << "one health point a shot";
  EXPECT_EQ(Boss("position")[0].get<double>(), bossX) << "it never saw him";
  EXPECT_EQ(Get("GameManager", "gameState"), "Finish");

  // The win dialog, and level 11 is open.
  ASSERT_TRUE(StepUntil([&] { return Find("Canvas", "WinDialog(Clone)").has_value(); }, 60 * 5));
  EXPECT_EQ(PrefInt("WorldLevelReached_1"), 11);
  EXPECT_EQ(game_.Finish(), 0);
}

}  // namespace
