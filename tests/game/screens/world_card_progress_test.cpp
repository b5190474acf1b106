#include "game/screens/world_card_progress.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/core/game_player_prefs.hpp"
#include "tests/game/screens/screens_fixture.hpp"

namespace game::testing {
namespace {

class WorldCardProgressTest : public ScreensTest {};

TEST_F(WorldCardProgressTest,
       WonLevelsCountThoseBeforeTheReachedOneAndTheLastOnceTheNextWorldOpens) {
  struct Case {
    int worldReached;  // 0: not stored
    int levelReached;  // 0: not stored
    int world;
    int won;
  };
  for (const Case& c : {Case{0, 0, 1, 0},      // a new player
                        Case{1, 7, 1, 6},      // playing level 7
                        Case{2, 30, 1, 30},    // world 1 won to its end: world 2 open
                        Case{2, 9, 1, 9},      // a world of nine levels won: its ninth counts
                        Case{3, 30, 3, 29},    // at the last level of the highest world
                        Case{1, 40, 1, 29},    // a stored level beyond the world: kept in it
                        Case{9, 40, 1, 30},    // and never more than its levels
                        Case{1, -5, 1, 0}}) {  // below 1 counts as 1
    SCOPED_TRACE(::testing::Message() << c.worldReached << "/" << c.levelReached);
    GamePlayerPrefs::DeleteAll();
    if (c.worldReached) GamePlayerPrefs::SetInt("WorldReached", c.worldReached);
    if (c.levelReached)
      GamePlayerPrefs::SetInt("WorldLevelReached_" + std::to_string(c.world), c.levelReached);
    EXPECT_EQ(WorldCardProgress::WonLevels(c.world, 30), c.won);
  }
}

TEST_F(WorldCardProgressTest, StarsAddUpTheWorldsValidStarCountsAndTheCardWritesBoth) {
  GamePlayerPrefs::SetInt("level_stars_2_1", 3);
  GamePlayerPrefs::SetInt("level_stars_2_2", 2);
  GamePlayerPrefs::SetInt("level_stars_2_30", 1);
  GamePlayerPrefs::SetInt("level_stars_2_31", 3);  // not a level of the world
  GamePlayerPrefs::SetInt("level_stars_2_7", 4);   // shows no stars, counts none
  GamePlayerPrefs::SetInt("level_stars_2_8", -1);
  GamePlayerPrefs::SetInt("level_stars_3_1", 3);  // another world
  EXPECT_EQ(WorldCardProgress::Stars(2, 30), 6);
  EXPECT_EQ(WorldCardProgress::Stars(1, 30), 0);

  GamePlayerPrefs::SetInt("WorldLevelReached_2", 12);
  engine::GameObject& o = engine().CreateGameObject("Progress");
  o.SetActive(false);
  auto& progress = o.AddComponent<WorldCardProgress>();
  progress.world = 2;
  progress.levelsText = &engine().CreateGameObject("Levels").AddComponent<engine::Text>();
  progress.starsText = &engine().CreateGameObject("Stars").AddComponent<engine::Text>();
  o.SetActive(true);  // read afresh each time the card shows
  EXPECT_EQ(progress.levelsText->text(), "11/30");
  EXPECT_EQ(progress.starsText->text(), "6/90");
  GamePlayerPrefs::SetInt("level_stars_2_12", 3);
  o.SetActive(false);
  o.SetActive(true);
  EXPECT_EQ(progress.starsText->text(), "9/90");
}

}  // namespace
}  // namespace game::testing
