// The screens and dialogs used with the arrows and Enter only, in the real game through its
// driver: a frame shows the focused button, the arrows move it to the neighbour that way and
// Enter presses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "support/driver_scenario.hpp"

namespace {

using testing_support::DriverScenario;
using Json = nlohmann::json;

constexpr const char* kTiles = "LevelScrollView/Content/Page0/LevelButton";

std::string Tile(int n) {
  return std::string(kTiles) + std::to_string(n) + "/Button";
}

class KeyboardFocusScenario : public DriverScenario {
 protected:
  KeyboardFocusScenario() : DriverScenario({"--seed", "1", "--sdk", "none"}) {}

  std::string Focused() { return Get("FocusNavigator", "focusedPath").get<std::string>(); }
  bool FrameShown() { return Get("FocusNavigator", "highlightShown") == true; }
  void Press(const char* key, int frames = 6) {
    Key(key, "press");
    Step(frames);
  }
  void SetPref(const char* key, int value) {
    Ask({{"op", "prefs_set"}, {"key", key}, {"type", "int"}, {"value", value}});
  }
  // A player who has reached 1-7, on the level map's world page, by keys.
  void ToTheWorldPage() {
    SetPref("WorldLevelReached_1", 7);
    Step(120);
    ASSERT_EQ(Scene(), "Home");
    Press("Down");
    EXPECT_TRUE(FrameShown());
    EXPECT_EQ(Focused(), "PlayButton");
    Press("Return", 90);
    ASSERT_EQ(Scene(), "Level");
    Step(30);
  }
};

TEST_F(KeyboardFocusScenario, HomeWorldAndLevelPagesFollowTheArrows) {
  ToTheWorldPage();
  EXPECT_FALSE(FrameShown()) << "a new screen waits for the keys before showing the frame";
  Press("Down");
  EXPECT_TRUE(FrameShown());
  EXPECT_EQ(Focused(), "WorldPanel/WorldScrollView/Content/World1/Image");
  // Left and Right turn the carousel, the focus riding on the card in the middle.
  Press("Right", 40);
  EXPECT_EQ(Focused(), "WorldPanel/WorldScrollView/Content/World2/Image");
  EXPECT_EQ(Get("GameManager", "selectedWorld"), 2);
  Press("Left", 40);
  EXPECT_EQ(Focused(), "WorldPanel/WorldScrollView/Content/World1/Image");
  EXPECT_EQ(Get("GameManager", "selectedWorld"), 1);
  Press("Return", 30);
  ASSERT_EQ(Get("LevelScene", "onLevelPage"), true);

  // The level page starts on the reached level; each row reads left to right.
  const std::vector<std::pair<const char*, std::string>> walk = {
      {"Left", Tile(6)},  {"Up", Tile(1)},    {"Right", Tile(2)},  {"Down", Tile(7)},
      {"Right", Tile(8)}, {"Right", Tile(9)}, {"Right", Tile(10)}, {"Right", "NextButton"},
      {"Left", Tile(10)}, {"Up", Tile(5)},    {"Up", Tile(5)},  // nothing above the top row
  };
  EXPECT_EQ(Focused(), Tile(7));
  for (const auto& [key, expected] : walk) {
    Press(key);
    EXPECT_EQ(Focused(), expected) << "after " << key;
  }
  // Enter presses the focused tile; an open level starts.
  Press("Left", 6);
  Press("Left", 6);
  ASSERT_EQ(Focused(), Tile(3));
  Press("Return", 120);
  EXPECT_EQ(Scene(), "Game");
  EXPECT_EQ(Get("GameManager", "selectedLevel"), 3);
}

TEST_F(KeyboardFocusScenario, ATapHidesTheFrameAndEscapeGoesBackAPage) {
  ToTheWorldPage();
  Press("Down");
  Press("Return", 30);
  ASSERT_EQ(Get("LevelScene", "onLevelPage"), true);
  EXPECT_TRUE(FrameShown());
  Ask({{"op", "pointer"}, {"x", 640}, {"y", 700}, {"state", "down"}});
  Step(2);
  Ask({{"op", "pointer"}, {"x", 640}, {"y", 700}, {"state", "up"}});
  Step(2);
  EXPECT_FALSE(FrameShown());
  Press("Escape", 10);
  EXPECT_EQ(Get("LevelScene", "onLevelPage"), false);
}

TEST_F(KeyboardFocusScenario, TheLoseDialogStartsOnRetryAndTheArrowsWalkItsButtons) {
  SetPref("infinited_life_enabled", 0);
  Step(5);
  Ask({{"op", "load_scene"}, {"name", "Game"}});
  for (int i = 0; i < 60 && Get("GameManager", "gameState") != "Playing"; ++i) Step(10);
  ASSERT_EQ(Get("GameManager", "gameState"), "Playing");
  Step(30);
  Call("LevelManager", "KillPlayer");
  const auto open = [&] {
    return game_.Ask({{"op", "tree"}, {"path", "Canvas/LoseDialog(Clone)"}})["ok"] == true;
  };
  for (int i = 0; i < 60 && !open(); ++i) Step(10);
  ASSERT_TRUE(open());
  Step(60);
  Press("Right");  // shows the frame where the focus rests
  EXPECT_TRUE(FrameShown());
  EXPECT_EQ(Focused(), "Frame/RetryButton");
  const std::vector<std::pair<const char*, const char*>> walk = {
      {"Left", "Frame/HomeButton"},
      {"Down", "Frame/ShopButton"},
      {"Right", "Frame/NoAds"},
      {"Up", "Frame/RetryButton"},
  };
  for (const auto& [key, expected] : walk) {
    Press(key);
    EXPECT_EQ(Focused(), expected) << "after " << key;
  }
  Press("Return", 10);
  EXPECT_FALSE(open());
  for (int i = 0; i < 60 && Get("GameManager", "gameState") != "Playing"; ++i) Step(10);
  EXPECT_EQ(Get("GameManager", "gameState"), "Playing");
}

}  // namespace
