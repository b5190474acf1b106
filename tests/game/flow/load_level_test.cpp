/*
 * Loads levels from real map files through the game manager and checks what the load sets up: the
 * level manager's values, the counters, the hidden player and the camera. The fixture has to
 * install the resources, the camera and the player before LoadLevel runs. A test chooses a world
 * and level, loads, checks the immediate result, and then runs the clock for what follows later,
 * the background and the first spawn. A level that cannot be used ends in 1_1 being loaded, with
 * the outcome read from the log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/platform_services.hpp"
#include "engine/render/follow_camera.hpp"
#include "engine/resources/resource_root.hpp"
#include "game/core/core_services_binding.hpp"
#include "tests/game/flow/flow_fixture.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// Levels come from the fixture folder, given as a mod in front of an empty assets folder.
class LoadLevelTest : public testing::FlowTest {
 protected:
  LoadLevelTest() {
    // mkdtemp writes the final name over the X's, so the pattern must be a writable array and not
    // a string literal.
    char pattern[] = "/tmp/bramblix_levels_XXXXXX";
    const char* made = ::mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    assets_ = made ? made : "";
    root_ = std::make_unique<engine::ResourceRoot>(
        assets_, std::vector<fs::path>{fs::path(BRAMBLIX_SOURCE_DIR) / "tests/game/flow/fixtures"});
    // The services get a plain pointer while the fixture keeps the ownership. Rebind comes after
    // it, so that the game's services take up the new resources.
    engine().Module<engine::PlatformServices>()->resources = root_.get();
    engine().Module<CoreServicesBinding>()->Rebind();
    // The ends of a level, as far as loading is concerned: something of that class is there.
    engine().templates().Register("GameFinishCastle", {"GameFinishCastle", {}});
    engine().templates().Register("MonkeyBoss", {"MonkeyBoss", {}});

    engine::GameObject& camera = engine().CreateGameObject("FollowCamera");
    follow = &camera.AddComponent<engine::FollowCamera>();
    MakePlayer();
    // MakePlayer has set up the player, but the manager's handle to it is emptied, so the load has
    // to find the player itself, which the first test checks.
    gm->gamePlayer.Reset();  // the manager finds the player of the new scene
  }
  ~LoadLevelTest() override {
    // The pointer is taken back and the services are bound again before root_ is destroyed along
    // with the members; otherwise they would hold a dead resource root during the rest of the
    // teardown.
    engine().Module<engine::PlatformServices>()->resources = nullptr;
    engine().Module<CoreServicesBinding>()->Rebind();
    std::error_code ec;
    // The overload with an error code reports a failed removal without throwing, which matters in
    // a destructor.
    fs::remove_all(assets_, ec);
  }

  void Choose(int world, int level) {
    gm->selectedWorld = world;
    gm->selectedLevel = level;
  }

  engine::FollowCamera* follow = nullptr;

 private:
  fs::path assets_;
  std::unique_ptr<engine::ResourceRoot> root_;
};

TEST_F(LoadLevelTest, TheChosenLevelIsCreatedFromItsFile) {
  AddGameScene();
  // Values other than zero, so that the reset is visible afterwards. The stored 17 golds are where
  // the level's total comes from, and the check point's snapshot of 40 must survive.
  gm->totalScores = 900;
  gm->costReviveTimes = 2;
  gm->saveScoreCheckPoint = 40;
  GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::GoldsNumber, 17);
  Choose(2, 3);
  gm->LoadLevel();

  // The path is built from the selection: world 2, level 3 gives World2/2_3. The line must appear
  // exactly once.
  EXPECT_EQ(LogLinesContaining("Load Level Path: Levels/World2/2_3"), 1);
  ASSERT_NE(gm->currentLevel(), nullptr);
  ASSERT_NE(LevelManager::Instance, nullptr);
  LevelManager& level = *LevelManager::Instance;
  EXPECT_EQ(level.totalTimer, 150);  // map properties
  EXPECT_EQ(level.currentTimer, 150);
  EXPECT_TRUE(level.isBossLevel);
  EXPECT_EQ(level.worldScene, 2);
  EXPECT_TRUE(level.mapBounds);  // found by its class
  EXPECT_EQ(level.checkPoints.size(), 1u);

  // The level's counters start over; the snapshot is kept.
  EXPECT_EQ(gm->totalGolds, 17);
  EXPECT_EQ(gm->totalBullets, 10);
  EXPECT_EQ(gm->totalScores, 0);
  EXPECT_EQ(gm->costReviveTimes, 0);
  EXPECT_EQ(gm->saveScoreCheckPoint, 40);

  // The player waits hidden off the level, the camera follows it.
  ASSERT_EQ(gm->gamePlayer.Get(), player);
  // LoadLevel itself hides the player and moves it to x = -15; it stays there until the first
  // check point's spawn.
  EXPECT_FALSE(player->gameObject().activeSelf());
  EXPECT_EQ(player->transform().position(), (engine::Vec3{-15, 0, 0}));
  EXPECT_EQ(follow->target.Get(), &player->gameObject());

  // 0.1 s later: the world background, and the camera kept inside the level's bounds.
  Run(0.15, kFrame);
  // The pair matches what was read from the map above: world scene 2 and a boss level.
  EXPECT_EQ(scene->backgrounds, (std::vector<std::pair<int, bool>>{{2, true}}));
  EXPECT_TRUE(follow->confine);
  // The bounds start at y = -2, which puts the level's bottom line at -2.5, half a unit lower.
  EXPECT_EQ(follow->confiner, (engine::Rect{0, -2, 30, 12}));
  EXPECT_FLOAT_EQ(level.levelBottomY, -2.5f);

  // The first check point shows the player.
  Run(0.2, kFrame);
  // In all 0.35 s have passed since the load, enough for the level's start, the spawn and the
  // short hiding after it.
  EXPECT_TRUE(player->gameObject().activeSelf());
  EXPECT_EQ(player->transform().position(), (engine::Vec3{3, 3, 0}));
}

TEST_F(LoadLevelTest, AMissingOrBrokenLevelFallsBackToTheFirstOne) {
  struct Case {
    int world, level;
    const char* path;
  };
  const Case cases[] = {{3, 7, "Levels/World3/3_7"}, {2, 4, "Levels/World2/2_4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Choose(c.world, c.level);
    gm->LoadLevel();
    // The path line is written for a level that did load, so the chosen path must not appear.
    EXPECT_EQ(LogLinesContaining(std::string("Load Level Path: ") + c.path), 0);
    ASSERT_NE(LevelManager::Instance, nullptr);
    LevelManager& level = *LevelManager::Instance;
    // These values identify 1_1: its timer and alarm limit come from its own map properties, and
    // the border is an object looked up by the name given there.
    EXPECT_EQ(level.totalTimer, 90);  // 1_1's
    EXPECT_EQ(level.alarmTimeLess, 20);
    ASSERT_TRUE(level.leftBorder);  // named by the map's properties
    EXPECT_EQ(level.leftBorder->name(), "LeftBorder");
    EXPECT_EQ(level.checkPoints.size(), 2u);
    // Removes the loaded level so that the next case starts without one.
    engine().DestroyImmediate(*gm->currentLevel());
  }
  // Counted after the loop because the log keeps growing: one fallback for each of the two cases.
  EXPECT_EQ(LogLinesContaining("Load Level Path: Levels/World1/1_1"), 2);
}

TEST_F(LoadLevelTest, ALevelWithoutAManagerObjectPlaysFromItsMapProperties) {
  AddGameScene();
  Choose(2, 5);
  gm->LoadLevel();

  EXPECT_EQ(LogLinesContaining("Load Level Path: Levels/World2/2_5"), 1);
  // A problem with the map would be reported with its file name, so no line may contain it.
  EXPECT_EQ(LogLinesContaining("2_5.tmj"), 0) << "no problem to report";
  ASSERT_NE(LevelManager::Instance, nullptr);
  LevelManager& level = *LevelManager::Instance;
  // Without a manager object in the map a manager still has to exist, and it must sit in the tree
  // of the loaded level, not somewhere beside it.
  EXPECT_EQ(&level.transform().root()->gameObject(), gm->currentLevel());
  EXPECT_EQ(level.totalTimer, 75);
  EXPECT_EQ(level.currentTimer, 75);
  EXPECT_EQ(level.alarmTimeLess, 15);
  EXPECT_EQ(level.worldScene, 3);
  EXPECT_TRUE(level.mapBounds);
  ASSERT_EQ(level.checkPoints.size(), 1u);

  // Covers in one run what the first test waits for in two, 0.15 s and 0.2 s: first the
  // background, then the spawn.
  Run(0.35, kFrame);
  EXPECT_EQ(scene->backgrounds, (std::vector<std::pair<int, bool>>{{3, false}}));
  EXPECT_FLOAT_EQ(level.levelBottomY, -2.5f);
  EXPECT_TRUE(player->gameObject().activeSelf());
  EXPECT_EQ(player->transform().position(), (engine::Vec3{3, 3, 0}));
}

TEST_F(LoadLevelTest, ALevelThatCannotBePlayedIsRefusedWithItsReasonAndTheFirstLevelLoads) {
  struct Case {
    int level;
    const char* reason;
  };
  // Each of these maps lacks one of the three things a level needs: a check point, map bounds, and
  // a castle or boss at its end.
  const Case cases[] = {
      {6, "Levels/World2/2_6.tmj: the level cannot be played: it has no check point"},
      {7, "Levels/World2/2_7.tmj: the level cannot be played: it has no map bounds"},
      {8, "Levels/World2/2_8.tmj: the level cannot be played: it has no castle or boss"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    Choose(2, c.level);
    gm->LoadLevel();
    EXPECT_EQ(LogLinesContaining(c.reason), 1);
    // Two lines are expected for a refusal: the reason with the file's name, and this one saying
    // which level is loaded instead.
    EXPECT_EQ(LogLinesContaining("no level can be loaded from Levels/World2/2_" +
                                 std::to_string(c.level) + "; loading Levels/World1/1_1"),
              1);
    ASSERT_NE(gm->currentLevel(), nullptr);
    EXPECT_EQ(gm->currentLevel()->name(), "1_1");
    ASSERT_NE(LevelManager::Instance, nullptr);
    EXPECT_EQ(LevelManager::Instance->totalTimer, 90);  // 1_1's
    engine().DestroyImmediate(*gm->currentLevel());
  }
}

TEST_F(LoadLevelTest, ThePlayerIsLeftAtTheLeftEdgeWhereTheLevelAsksForIt) {
  // The flag is set before the load, because LoadLevel passes it on to the follow camera as a
  // screen position and a dead zone of 0.1 each.
  gm->leftScreenMove = true;
  gm->LoadLevel();
  EXPECT_FLOAT_EQ(follow->screenX, 0.1f);
  EXPECT_FLOAT_EQ(follow->deadZoneWidth, 0.1f);
}

}  // namespace
}  // namespace game
