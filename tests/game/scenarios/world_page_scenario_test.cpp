// The world page and the level page in the real game through its driver: every world's card
// tells how far the player has come there, only reached worlds open, the sixth card is still to
// come, and a world's level page wears that world's look.
#include <gtest/gtest.h>

#include <string>

#include "support/driver_scenario.hpp"

namespace {

using testing_support::DriverScenario;
using Json = nlohmann::json;

constexpr const char* kCarousel = "LevelScene/Content/WorldPanel/WorldScrollView/Content";
constexpr const char* kLevelPanel = "LevelScene/Content/LevelPanel/";

class WorldPageScenario : public DriverScenario {
 protected:
  WorldPageScenario() : DriverScenario({"--seed", "3"}) {}

  void Pref(const std::string& key, int value) {
    Ask({{"op", "prefs_set"}, {"key", key}, {"type", "int"}, {"value", value}});
  }
  Json At(const std::string& path, const char* component, const char* field) {
    return Get(component, field, path);
  }
  std::string Card(int world) { return kCarousel + std::string("/World") + std::to_string(world); }
  bool Active(const std::string& path) {
    return Ask({{"op", "tree"}, {"path", path}})["tree"][0]["active"].get<bool>();
  }
  bool OnLevelPage() { return At("LevelScene", "LevelScene", "onLevelPage").get<bool>(); }
  void OpenWorldPage() {
    Step(120);
    Ask({{"op", "tap"}, {"path", "HomeScene/Content/PlayButton"}});
    Step(90);
    ASSERT_EQ(Scene(), "Level");
    ASSERT_FALSE(OnLevelPage());
  }
};

TEST_F(WorldPageScenario, EachCardShowsItsWorldsProgressAndOnlyReachedWorldsOpen) {
  // Worlds 1 and 2 won to their last level, world 3 at its fourth.
  Pref("WorldReached", 3);
  Pref("WorldLevelReached_1", 30);
  Pref("WorldLevelReached_2", 30);
  Pref("WorldLevelReached_3", 4);
  Pref("level_stars_1_1", 3);
  Pref("level_stars_1_30", 2);
  Pref("level_stars_2_5", 4);  // no valid star count: counts none
  Pref("level_stars_3_2", 1);
  OpenWorldPage();
  Step(60);
  EXPECT_EQ(At("GameManager", "GameManager", "selectedWorld"), 3);  // opens on the highest

  struct Row {
    int world;
    const char* name;
    const char* levels;
    const char* stars;
    bool locked;
  };
  for (const Row& r : {Row{1, "Bramble Meadow", "30/30", "5/90", false},
                       Row{2, "Sunbaked Canyon", "30/30", "0/90", false},
                       Row{3, "Frostcap Peaks", "3/30", "1/90", false},
                       Row{4, "Glowshroom Hollow", "0/30", "0/90", true},
                       Row{5, "Cinder Keep", "0/30", "0/90", true}}) {
    SCOPED_TRACE(r.world);
    EXPECT_EQ(At(Card(r.world) + "/Name", "Text", "text"), r.name);
    EXPECT_EQ(At(Card(r.world) + "/Progress/Levels", "Text", "text"), r.levels);
    EXPECT_EQ(At(Card(r.world) + "/Progress/Stars", "Text", "text"), r.stars);
    EXPECT_EQ(Active(Card(r.world) + "/Lock"), r.locked);
    EXPECT_EQ(At(Card(r.world) + "/Image", "Image", "sprite"),
              "Art/UiMenu#ui_menu/world_card_" + std::to_string(r.world));
  }
  EXPECT_EQ(At(Card(6) + "/ComingSoon", "Text", "text"), "Coming soon");
  EXPECT_TRUE(Active(Card(6) + "/Lock"));

  // World 4 brought to the middle is still locked: its card does not open it.
  Ask({{"op", "set"},
       {"path", kCarousel},
       {"component", "SelectWorldScrollView"},
       {"field", "scrollPosition"},
       {"value", 0.6}});
  Step(90);
  EXPECT_EQ(At("GameManager", "GameManager", "selectedWorld"), 4);
  Ask({{"op", "tap"}, {"path", Card(4) + "/Image"}});
  Step(5);
  EXPECT_FALSE(OnLevelPage());

  // World 2 opens, and its level page is in world 2's look.
  Ask({{"op", "set"},
       {"path", kCarousel},
       {"component", "SelectWorldScrollView"},
       {"field", "scrollPosition"},
       {"value", 0.2}});
  Step(90);
  Ask({{"op", "tap"}, {"path", Card(2) + "/Image"}});
  Step(5);
  ASSERT_TRUE(OnLevelPage());
  const std::string backdrop = std::string(kLevelPanel) + "WorldBackdrop";
  EXPECT_EQ(At(backdrop, "LevelPageLook", "shownWorld"), 2);
  EXPECT_EQ(At(backdrop, "Image", "sprite"), "Art/Backgrounds/World2Sky#World2Sky");
  EXPECT_EQ(At(backdrop + "/Far", "Image", "sprite"), "Art/Backgrounds/World2Far#World2Far");
  EXPECT_EQ(At(backdrop + "/Mid", "Image", "sprite"), "Art/Backgrounds/World2Mid#World2Mid");
  EXPECT_EQ(At(std::string(kLevelPanel) + "WorldName", "Text", "text"), "Sunbaked Canyon");
}

}  // namespace
