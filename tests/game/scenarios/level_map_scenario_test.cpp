// The way into a level, played in the real game through its driver: the home screen, the
// first start straight into 1-1, and the level map after it.
#include <gtest/gtest.h>

#include <string>

#include "support/driver_scenario.hpp"

namespace {

using testing_support::DriverProcess;
using testing_support::DriverScenario;
using testing_support::TempDir;
using Json = nlohmann::json;

// Ends in a slash, so a tile's name is appended as it is; the joined path is absolute from the
// scene's root object.
constexpr const char* kLevelPage = "LevelScene/Content/LevelPanel/LevelScrollView/Content/Page0/";

class LevelMapScenario : public DriverScenario {
 protected:
  LevelMapScenario() : DriverScenario({"--seed", "3"}) {}

  // The field of the component on the object at `path`.
  Json GetAt(const std::string& path, const char* component, const char* field) {
    // Get takes the path last; GetAt puts it first so that calls read from the object down to the
    // field.
    return Get(component, field, path);
  }
  Json Manager(const char* field) { return GetAt("GameManager", "GameManager", field); }
  bool Active(const std::string& path) {
    // The first node of the answer is the object asked for. get<bool> throws on a value that is
    // not a boolean, so a null does not pass as "inactive".
    return Ask({{"op", "tree"}, {"path", path}})["tree"][0]["active"].get<bool>();
  }
};

TEST_F(LevelMapScenario, AFirstStartGoesHomeThenStraightIntoOneOneAndTheMapLeadsOnToOneTwo) {
  EXPECT_EQ(Scene(), "Home");
  EXPECT_FALSE(GetAt("HomeScene", "HomeScene", "loaded").get<bool>());
  // The scene must still be Home after these frames: loading ends by itself, but only the tap
  // below leaves the screen.
  Step(120);  // the level map is ready behind the bar
  ASSERT_TRUE(GetAt("HomeScene", "HomeScene", "loaded").get<bool>());
  EXPECT_EQ(Scene(), "Home");

  Ask({{"op", "tap"}, {"path", "HomeScene/Content/PlayButton"}});
  Step(90);
  ASSERT_EQ(Scene(), "Game");
  EXPECT_EQ(Manager("selectedWorld"), 1);
  EXPECT_EQ(Manager("selectedLevel"), 1);

  // 1-1 is won with three stars; with no daily feature waiting the map opens on the level page
  // (a waiting one would bring the player to the world page first).
  Step(30);
  Ask({{"op", "set"},
       {"path", "GameManager"},
       {"component", "GameManager"},
       {"field", "levelWidgetAvailableTips"},
       {"value", false}});
  Ask({{"op", "call"},
       {"path", "GameManager"},
       {"component", "GameManager"},
       {"method", "StartGame"}});
  // The test never writes WorldLevelReached_1 here, so the second tile being open below rests on
  // the game's own handling of the win.
  Ask({{"op", "call"},
       {"path", "GameManager"},
       {"component", "GameManager"},
       {"method", "GameFinish"}});
  // Stored before the Level scene loads, so the value is in place when the tiles are set up.
  Ask({{"op", "prefs_set"}, {"key", "level_stars_1_1"}, {"type", "int"}, {"value", 3}});
  Ask({{"op", "load_scene"}, {"name", "Level"}});
  Step(30);
  ASSERT_EQ(Scene(), "Level");
  EXPECT_TRUE(GetAt("LevelScene", "LevelScene", "onLevelPage").get<bool>());
  const std::string one = std::string(kLevelPage) + "LevelButton1";
  const std::string two = std::string(kLevelPage) + "LevelButton2";
  EXPECT_FALSE(GetAt(one, "LevelButton", "locked").get<bool>());
  EXPECT_FALSE(GetAt(two, "LevelButton", "locked").get<bool>());
  // The upper bound of what is open: with 1-1 won, tiles 1 and 2 are unlocked and 3 is not.
  EXPECT_TRUE(GetAt(std::string(kLevelPage) + "LevelButton3", "LevelButton", "locked").get<bool>());
  EXPECT_TRUE(Active(two + "/CurrentBorder"));
  EXPECT_FALSE(Active(one + "/CurrentBorder"));
  for (const char* star : {"/Star1", "/Star2", "/Star3"}) EXPECT_TRUE(Active(one + star)) << star;
  EXPECT_FALSE(Active(two + "/Star1"));

  Ask({{"op", "tap"}, {"path", two + "/Button"}});
  Step(90);
  EXPECT_EQ(Scene(), "Game");
  EXPECT_EQ(Manager("selectedLevel"), 2);
}

TEST_F(LevelMapScenario, AfterOneOneThePlayButtonLeadsToTheWorldPageAndBackGoesHome) {
  // With 1-2 already reached, Play leads to the map instead of straight into 1-1 as in the test
  // above.
  Ask({{"op", "prefs_set"}, {"key", "WorldLevelReached_1"}, {"type", "int"}, {"value", 2}});
  Step(120);
  Ask({{"op", "tap"}, {"path", "HomeScene/Content/PlayButton"}});
  Step(90);
  ASSERT_EQ(Scene(), "Level");
  EXPECT_FALSE(GetAt("LevelScene", "LevelScene", "onLevelPage").get<bool>());
  Ask({{"op", "tap"},
       {"path", "LevelScene/Content/WorldPanel/WorldScrollView/Content/World1/Image"}});
  Step(5);
  EXPECT_TRUE(GetAt("LevelScene", "LevelScene", "onLevelPage").get<bool>());
  // Down and up are sent in separate frames so that the press spans a step. Escape goes back one
  // page, from levels to worlds; Backspace then leaves the map, which needs the longer wait for
  // the scene change.
  Ask({{"op", "key"}, {"key", "Escape"}, {"state", "down"}});
  Step(1);
  Ask({{"op", "key"}, {"key", "Escape"}, {"state", "up"}});
  Step(1);
  EXPECT_FALSE(GetAt("LevelScene", "LevelScene", "onLevelPage").get<bool>());
  Ask({{"op", "key"}, {"key", "Backspace"}, {"state", "down"}});
  Step(1);
  Ask({{"op", "key"}, {"key", "Backspace"}, {"state", "up"}});
  Step(90);
  EXPECT_EQ(Scene(), "Home");
}

TEST(HomeBackKey, TheFirstPressDoesNothingAndEveryLaterOneAsksForTheExitOffer) {
  // Declared before the game so that it is destroyed after it: the directory outlives the process
  // using it.
  TempDir data;
  DriverProcess game({"--data-dir", data.path().string(), "--sdk", "simulated"});
  auto press = [&](const char* key) {
    game.Ask({{"op", "key"}, {"key", key}, {"state", "down"}});
    game.Ask({{"op", "step"}, {"frames", 1}});
    game.Ask({{"op", "key"}, {"key", key}, {"state", "up"}});
    game.Ask({{"op", "step"}, {"frames", 1}});
  };
  // Counts over the whole list of recorded calls, so the numbers expected below are running
  // totals, not offers per press.
  auto exitOffers = [&] {
    int n = 0;
    // Kept in a named variable because a range-for over an element of a temporary would be left
    // with a dangling reference.
    const Json answer = game.Ask({{"op", "sdk_calls"}});
    for (const Json& call : answer["calls"])
      n += call["method"].get<std::string>() == "ShowExitAd" ? 1 : 0;
    return n;
  };
  game.Ask({{"op", "step"}, {"frames", 120}});
  press("Backspace");  // not the home screen's back key
  press("Escape");
  // Zero also shows that Backspace was not counted: had it been the first press, Escape would have
  // been the second and the total would be 1.
  EXPECT_EQ(exitOffers(), 0);
  press("Escape");
  EXPECT_EQ(exitOffers(), 1);
  press("Escape");
  EXPECT_EQ(exitOffers(), 2);
  EXPECT_EQ(game.Ask({{"op", "scene"}})["name"], "Home");
}

}  // namespace
