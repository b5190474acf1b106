/*
 * Runs a level manager through simulated time and reads back what it did to the player, the game
 * manager, the sounds and the scene's dialogs. Where a test makes a player itself it does so
 * before the level, and a game scene, where one is needed, comes before both. The level's check
 * points, listeners and bounds are passed in as options, and a configure callback sets further
 * fields. Run then advances the clock in steps of kFrame, so a wait such as 2.5 s lands between
 * two timer ticks, not on one.
 */
#include "game/flow/level_manager.hpp"

#include <gtest/gtest.h>

#include "tests/game/flow/flow_fixture.hpp"

namespace game {
namespace {

using K = GamePlayerPrefsKeys;

class LevelManagerTest : public testing::FlowTest {};

TEST_F(LevelManagerTest, ListenersGoToTheCheckPointAtOrBeforeThem) {
  MakePlayer();
  // Given out of order on purpose: sorted, the check points stand at 0, 10 and 20. The listener at
  // 9.99 still belongs to 0, the one at exactly 10 to 10, and the one at 25 to the last; -5 lies
  // before them all.
  MakeLevel({.checkPoints = {20, 0, 10}, .listeners = {-5, 0, 9.99f, 10, 25}});
  ASSERT_EQ(level->checkPoints.size(), 3u);
  EXPECT_EQ(level->checkPoints[0]->transform().position().x, 0);  // ordered by x
  EXPECT_EQ(level->checkPoints[2]->transform().position().x, 20);
  EXPECT_EQ(level->currentCheckPointIndex, 0);
  Run(0.5, kFrame);

  // Collects addresses, so the comparisons below check which listeners were assigned and in what
  // order, not merely how many.
  auto assigned = [](const CheckPoint* c) {
    std::vector<const engine::Component*> out;
    for (const auto& l : c->listListener) out.push_back(l.component.Get());
    return out;
  };
  using List = std::vector<const engine::Component*>;
  EXPECT_EQ(assigned(level->checkPoints[0].Get()), (List{listeners[1], listeners[2]}));
  EXPECT_EQ(assigned(level->checkPoints[1].Get()), (List{listeners[3]}));
  EXPECT_EQ(assigned(level->checkPoints[2].Get()), (List{listeners[4]}));

  // The first spawn resets the first check point's listeners; a left one belongs to none.
  EXPECT_EQ(listeners[1]->respawns.size(), 1u);
  EXPECT_TRUE(listeners[0]->respawns.empty());
  EXPECT_TRUE(listeners[3]->respawns.empty());

  // Spawning at the second check point resets that one's listeners only: the listener at 10 gets
  // its first respawn, while the one at 0 stays at the single respawn from the level's start.
  level->checkPoints[1]->SpawnPlayer(*player);
  ASSERT_EQ(listeners[3]->respawns.size(), 1u);
  EXPECT_EQ(listeners[3]->respawns[0], level->checkPoints[1].Get());
  EXPECT_EQ(listeners[1]->respawns.size(), 1u);
}

TEST_F(LevelManagerTest, ThePlayerIsShownAtTheFirstCheckPoint) {
  MakePlayer();
  player->transform().SetPosition({-15, 0, 0});  // where the game manager leaves it
  MakeLevel({.checkPoints = {3, 30}, .boundsY = -2, .hasFlag = true, .flagX = 83});
  Frame();
  // 0.1 s falls between the spawn at 0.05 s and the end of the hiding at about 0.15 s; the next
  // 0.15 s carries the clock past that end.
  Run(0.1, kFrame);  // the spawn comes 0.05 s after the level starts
  EXPECT_EQ(player->transform().position(), (engine::Vec3{3, 0, 0}));
  EXPECT_FALSE(player->gameObject().activeSelf());  // hidden for 0.1 s
  Run(0.15, kFrame);
  EXPECT_TRUE(player->gameObject().activeSelf());
  EXPECT_TRUE(player->isPlaying);
  // The distance runs from the first check point to the flag, 83 - 3 = 80, and the bottom line
  // lies 0.5 below the bounds, -2 - 0.5 = -2.5.
  EXPECT_FLOAT_EQ(level->levelTotalDistance, 80);
  EXPECT_FLOAT_EQ(level->levelBottomY, -2.5f);

  struct Case {
    float x, progress;
  };
  // Progress is (x - 3) / 80, held between 0 and 1: x = 23 gives 20 / 80 = 0.25, while -4 and 200
  // are cut off at the two ends.
  for (const Case& c : {Case{3, 0}, Case{-4, 0}, Case{23, 0.25f}, Case{83, 1}, Case{200, 1}}) {
    player->transform().SetPosition({c.x, 0, 0});
    EXPECT_FLOAT_EQ(level->GetGameProgesss(), c.progress) << c.x;
  }
}

TEST_F(LevelManagerTest, ALevelWithoutCheckPointsLeavesThePlayerHiddenAndEndsInAGameOver) {
  AddGameScene();
  MakePlayer();
  Frame();
  player->gameObject().SetActive(false);  // as the game manager leaves it
  MakeLevel({});
  // An index of -1 means that no check point exists. Progress must then read 0 without looking for
  // a first check point to measure from.
  EXPECT_EQ(level->currentCheckPointIndex, -1);
  Run(0.5, kFrame);
  EXPECT_FALSE(player->gameObject().activeSelf());
  EXPECT_EQ(level->GetGameProgesss(), 0);

  gm->StartGame();
  // With no check point passed there is nowhere to revive, so the kill leads to the Dead state and
  // no revive dialog is opened.
  level->KillPlayer();
  Run(0.6, kFrame);
  EXPECT_EQ(gm->gameState, GameState::Dead);
  EXPECT_TRUE(scene->Opened().empty());
}

TEST_F(LevelManagerTest, AFallBeforeTheFirstCheckPointKillsEvenWithHealthLeft) {
  AddGameScene();
  StartPlaying({.checkPoints = {0, 10}});
  // Health is set well above one to show that it does not matter here: what decides is that x = 4
  // is still short of the check point at 10.
  player->health = 3;
  PutPlayerAt(4, -0.6f);
  Frame();
  EXPECT_FALSE(player->isPlaying);
  EXPECT_EQ(level->currentCheckPointIndex, 0);
  Run(0.6, kFrame);
  EXPECT_EQ(gm->gameState, GameState::Dead);  // no revive at the start point
  EXPECT_TRUE(scene->Opened().empty());
  EXPECT_EQ(scene->loseDialogs, 0);  // it opens 0.5 s after the game over
  Run(0.5, kFrame);
  EXPECT_EQ(scene->loseDialogs, 1);
}

TEST_F(LevelManagerTest, AFallPastACheckPointCostsOneHealthAndComesBackThere) {
  AddGameScene();
  StartPlaying({.checkPoints = {0, 10}, .configure = [](LevelManager& l) { l.totalTimer = 100; }});
  player->health = 3;
  // Five ticks pass in 5.5 s, so the timer stands at 95 when the check point is reached and saves
  // it.
  Run(5.5, kFrame);
  PutPlayerAt(10.5f, 2);
  Frame();
  EXPECT_EQ(level->currentCheckPointIndex, 1);
  const int passedAt = level->saveTimerCheckPoint;
  EXPECT_EQ(passedAt, 95);
  // Lets the timer drop below the saved 95 first; otherwise the equality after the fall could not
  // tell a restored timer from one that was never touched.
  Run(7.0, kFrame);
  EXPECT_LT(level->currentTimer, passedAt);

  PutPlayerAt(14, -1);
  Frame();
  EXPECT_TRUE(player->isPlaying);
  EXPECT_EQ(player->health, 2);
  EXPECT_EQ(player->transform().position(), (engine::Vec3{10, 2, 0}));
  EXPECT_TRUE(player->isSafeTime);
  EXPECT_EQ(level->currentTimer, passedAt);
  EXPECT_EQ(gm->gameState, GameState::Playing);

  // The timer goes on from there, one tick a second.
  Run(3.5, kFrame);
  // 3.5 s holds three ticks, which takes the restored 95 down to 92.
  EXPECT_EQ(level->currentTimer, passedAt - 3);

  // With one health point left the next fall kills, and past a check point the revive is
  // offered instead of the game over.
  player->health = 1;
  PutPlayerAt(14, -1);
  Frame();
  EXPECT_FALSE(player->isPlaying);
  Run(0.6, kFrame);
  EXPECT_EQ(scene->Opened(), (std::vector<std::string>{"ReviveDialog(Clone)"}));
  EXPECT_EQ(gm->gameState, GameState::Playing);
}

TEST_F(LevelManagerTest, ComingBackRemovesTheThrownItemsFromTheCheckPointOn) {
  StartPlaying({.checkPoints = {0, 10}});
  auto item = [&](float x) {
    engine::GameObject& o = engine().CreateGameObject("Item");
    o.transform().SetPosition({x, 3, 0});
    o.AddComponent<testing::ThrownItem>();
    return &o;
  };
  // One item on each side of the check point and one exactly at x = 10, to fix the limit: an item
  // at the check point's own x is removed too.
  engine::GameObject* behind = item(9.5f);
  engine::GameObject* atCheckPoint = item(10);
  engine::GameObject* ahead = item(16);
  // The second check point has to be passed before GotoCheckPoint is called, because the current
  // index decides where the player returns and from where items are cleared.
  PutPlayerAt(11, 2);
  Frame();
  ASSERT_EQ(level->currentCheckPointIndex, 1);
  gm->GotoCheckPoint();
  EXPECT_TRUE(behind->activeSelf());
  EXPECT_FALSE(atCheckPoint->activeSelf());
  EXPECT_FALSE(ahead->activeSelf());
}

TEST_F(LevelManagerTest, TheTimerWarnsOnceAndKillsAtZero) {
  // From 33 the third tick reaches the alarm limit of 30, so the warning can be checked just
  // before it (31, after 2.5 s) and just after it (30, after 3.5 s).
  StartPlaying({.checkPoints = {0}, .configure = [](LevelManager& l) {
                  l.totalTimer = 33;
                  l.alarmTimeLess = 30;
                }});
  EXPECT_EQ(level->currentTimer, 33);
  Run(2.5, kFrame);  // half a second off the ticks
  EXPECT_EQ(level->currentTimer, 31);
  EXPECT_EQ(sounds->Count("TimeRemaining"), 0);
  Run(1.0, kFrame);
  EXPECT_EQ(level->currentTimer, 30);
  EXPECT_EQ(sounds->Count("TimeRemaining"), 1);

  // While paused the timer keeps its value (and the warning is not repeated).
  gm->isPauseGame = true;
  Run(3.0, kFrame);
  EXPECT_EQ(level->currentTimer, 30);
  EXPECT_EQ(sounds->Count("TimeRemaining"), 1);
  gm->isPauseGame = false;

  // The clock is still half a second off the ticks after the pause, so 29 s means 29 ticks, 30
  // down to 1, and the following second is the one that kills.
  Run(29.0, kFrame);
  EXPECT_EQ(level->currentTimer, 1);
  EXPECT_TRUE(player->isPlaying);
  EXPECT_EQ(sounds->Count("GameOver"), 0);
  Run(1.0, kFrame);
  EXPECT_EQ(level->currentTimer, 0);
  EXPECT_FALSE(player->isPlaying);
  EXPECT_EQ(sounds->Count("GameOver"), 1);
  Run(3.0, kFrame);
  EXPECT_EQ(level->currentTimer, 0);  // the timer ended with the player
}

TEST_F(LevelManagerTest, TheTimerRunsOnlyWhilePlaying) {
  MakePlayer();
  MakeLevel({.checkPoints = {0}});
  Run(3.0, kFrame);
  // 120 is the timer a level has when nothing configures it. Three seconds without StartGame must
  // leave it whole.
  EXPECT_EQ(level->currentTimer, 120);  // not started
  gm->StartGame();
  Run(2.5, kFrame);
  EXPECT_EQ(level->currentTimer, 118);
  // Changing the state alone has to stop the timer; nothing else tells the level that play is
  // over.
  gm->gameState = GameState::Finish;
  Run(3.0, kFrame);
  EXPECT_EQ(level->currentTimer, 118);
}

TEST_F(LevelManagerTest, TheFirstLevelsOfWorldOneStartWithTwoHits) {
  struct Case {
    int world, level, expect;
  };
  // The limit lies between levels 9 and 10 of world 1, and 2-3 shows that a low level number in
  // another world does not count.
  for (const Case& c : {Case{1, 1, 2}, Case{1, 9, 2}, Case{1, 10, 1}, Case{2, 3, 1}}) {
    SCOPED_TRACE(std::to_string(c.world) + "_" + std::to_string(c.level));
    // The selection comes before MakeLevel, since the level works out its start health from the
    // selected world and level.
    gm->selectedWorld = c.world;
    gm->selectedLevel = c.level;
    MakePlayer().gameObject().SetActive(false);  // a new scene's player, hidden until shown
    MakeLevel({.checkPoints = {0}});
    Frame();
    EXPECT_EQ(level->startPlayerHealth, c.expect);
    Run(0.6, kFrame);  // shown at the check point, then the player takes its start health
    EXPECT_EQ(level->startPlayerHealth, c.expect);
    EXPECT_EQ(player->health, c.expect);
    // Both the level and the player go before the next case, so that it starts with neither of
    // them left over.
    engine().DestroyImmediate(level->transform().root()->gameObject());
    engine().DestroyImmediate(player->gameObject());
  }
}

TEST_F(LevelManagerTest, TheLevelSetsItsMusicAndItsBorderFollowsThePlayer) {
  StartPlaying({.checkPoints = {0}, .configure = [](LevelManager& l) {
                  l.worldScene = 3;
                  l.disableMoveBack = true;
                }});
  EXPECT_EQ(level->levelBgSoundName, "WorldBg3");
  ASSERT_FALSE(sounds->music.empty());
  EXPECT_EQ(sounds->music.back(), (std::pair<std::string, float>{"WorldBg3", 0.25f}));

  engine::GameObject& border = engine().CreateGameObject("LeftBorder");
  border.transform().SetPosition({-1, 4, 0});
  // The border trails the player by 1.5 and moves only forward: at x = 0 the target -1.5 is behind
  // -1, so it stays; at 6 it moves to 4.5; back at 2 the target 0.5 is ignored. Its y of 4 is
  // kept.
  level->leftBorder = &border;
  PutPlayerAt(0, 2);
  Frame();
  EXPECT_EQ(border.transform().position(), (engine::Vec3{-1, 4, 0}));  // within 1.5
  PutPlayerAt(6, 2);
  Frame();
  EXPECT_EQ(border.transform().position(), (engine::Vec3{4.5f, 4, 0}));
  PutPlayerAt(2, 2);
  Frame();
  EXPECT_EQ(border.transform().position().x, 4.5f);  // it never goes back
}

TEST_F(LevelManagerTest, MusicFollowsTheWorldAndTheBoss) {
  struct Case {
    int world;
    bool boss;
    const char* name;
    float volume;
  };
  // World 9 has no track of its own and keeps the name set on the level, and a boss level takes
  // the boss track whatever its world. Of the worlds here, 5 plays at 0.25 and the others at 0.15.
  const Case cases[] = {{1, false, "WorldBg1", 0.15f},
                        {2, false, "WorldBg2", 0.15f},
                        {5, false, "WorldBg5", 0.25f},
                        {9, false, "Custom", 0.15f},
                        {4, true, "BossBg1", 0.15f}};
  for (const Case& c : cases) {
    // No player is made: the level picks its music without one.
    MakeLevel({.configure = [&](LevelManager& l) {
      l.worldScene = c.world;
      l.isBossLevel = c.boss;
      l.levelBgSoundName = "Custom";
    }});
    Frame();
    ASSERT_FALSE(sounds->music.empty());
    EXPECT_EQ(sounds->music.back(), (std::pair<std::string, float>{c.name, c.volume})) << c.world;
    engine().DestroyImmediate(level->transform().root()->gameObject());
  }
}

}  // namespace
}  // namespace game
