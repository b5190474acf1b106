#include "game/flow/game_manager.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/flow/flow_fixture.hpp"

namespace game {
namespace {

using K = GamePlayerPrefsKeys;

class GameManagerTest : public testing::FlowTest {
 protected:
  // Another level exists after `level` of `world` when it is registered.
  void LevelExists(int world, int level) {
    const std::string w = std::to_string(world);
    engine().templates().Register("Levels/World" + w + "/" + w + "_" + std::to_string(level),
                                  engine::Template{"Level", {}});
  }
  int Coins() { return GamePlayerPrefs::GetInt(K::CoinsNumber, 0); }
};

TEST_F(GameManagerTest, FinishingExchangesTwentyGoldsPerCoinAndStoresTheRest) {
  GamePlayerPrefs::SetInt(K::CoinsNumber, 5);
  gm->totalGolds = 47;
  gm->totalBullets = 13;
  gm->gameState = GameState::Playing;
  gm->GameFinish();
  EXPECT_EQ(gm->gameState, GameState::Finish);
  EXPECT_EQ(Coins(), 7);
  EXPECT_EQ(gm->totalGolds, 7);
  EXPECT_EQ(GamePlayerPrefs::GetInt(K::GoldsNumber, -1), 7);
  EXPECT_EQ(GamePlayerPrefs::GetInt(K::BulletsNumber, -1), 13);
  EXPECT_EQ(sounds->Count("GameFinish"), 1);
  EXPECT_EQ(sounds->stops, 1);
}

TEST_F(GameManagerTest, FinishingUnlocksTheNextLevelOrTheNextWorld) {
  struct Case {
    const char* what;
    int world, level;
    bool lastOfWorld;
    int stage;         // daily challenge stage while playing
    int worldReached;  // stored before
    int levelReached;  // "WorldLevelReached_" + world before
    int expectWorld, expectLevel;
  };
  const Case cases[] = {
      {"last level of world 1 opens world 2", 1, 30, true, -1, 1, 30, 2, 30},
      {"last level of world 2 opens world 3", 2, 30, true, -1, 2, 30, 3, 30},
      {"replaying it later leaves world 3", 2, 30, true, -1, 3, 30, 3, 30},
      {"a lower world never goes down", 2, 30, true, -1, 4, 30, 4, 30},
      {"level 4 with 6 reached changes nothing", 1, 4, false, -1, 1, 6, 1, 6},
      {"level 4 with 4 reached opens 5", 1, 4, false, -1, 1, 4, 1, 5},
      {"a daily challenge unlocks the same way", 1, 4, false, 2, 1, 4, 1, 5},
      // The numbering decides, not the files: a missing or broken level 11 is an error to see
      // when it is loaded, never a reason to open world 2.
      {"level 10 without a level 11 file opens 11", 1, 10, false, -1, 1, 10, 1, 11},
      {"level 29 opens 30", 3, 29, false, -1, 3, 29, 3, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string levelKey = K::WorldLevelReached + std::to_string(c.world);
    GamePlayerPrefs::SetInt(K::WorldReached, c.worldReached);
    GamePlayerPrefs::SetInt(levelKey, c.levelReached);
    gm->selectedWorld = c.world;
    gm->selectedLevel = c.level;
    EXPECT_EQ(gm->IsLastWorldLevel(), c.lastOfWorld);
    GameManager::dailyChallengeStage = c.stage;
    gm->gameState = GameState::Playing;
    gm->GameFinish();
    EXPECT_EQ(GamePlayerPrefs::GetInt(K::WorldReached, 0), c.expectWorld);
    EXPECT_EQ(GamePlayerPrefs::GetInt(levelKey, 0), c.expectLevel);
  }
}

TEST_F(GameManagerTest, PickedBulletsFillToTwentyAndAPackStockGrowsToFifty) {
  struct Case {
    int held, add, expect;
  };
  const Case cases[] = {{20, 1, 20}, {19, 1, 20}, {10, 10, 20}, {0, 5, 5},
                        {30, 1, 31}, {49, 5, 50}, {50, 1, 50}};
  for (const Case& c : cases) {
    gm->totalBullets = c.held;
    gm->AddBullet(c.add);
    EXPECT_EQ(gm->totalBullets, c.expect) << c.held << " + " << c.add;
  }
  gm->totalBullets = 3;
  gm->EatBulletPackBooster();
  EXPECT_EQ(gm->totalBullets, 50);
  EXPECT_EQ(GamePlayerPrefs::GetInt(K::BulletsNumber, -1), 50);
}

TEST_F(GameManagerTest, AFinishAfterADeathInTheSameFrameIsIgnored) {
  AddGameScene();
  GamePlayerPrefs::SetInt(K::WorldLevelReached + std::string("1"), 1);
  LevelExists(1, 2);
  gm->gameState = GameState::Playing;
  gm->totalGolds = 47;
  gm->GameOver();
  gm->GameFinish();  // the castle touched as the player died
  EXPECT_EQ(gm->gameState, GameState::Dead);
  EXPECT_EQ(Coins(), 2);  // exchanged once, by the game over
  EXPECT_EQ(GamePlayerPrefs::GetInt(K::WorldLevelReached + std::string("1"), 0), 1);
  Run(1.0, kFrame);
  EXPECT_EQ(scene->winDialogs, 0);
  EXPECT_EQ(scene->loseDialogs, 1);
  EXPECT_EQ(sounds->Count("GameFinish"), 0);

  // A player killed this frame (the game over is still to come) cannot win either.
  MakePlayer();
  Run(0.1, kFrame);
  gm->gameState = GameState::Playing;
  player->Kill();
  gm->GameFinish();
  EXPECT_EQ(gm->gameState, GameState::Playing);
}

TEST_F(GameManagerTest, TheResultDialogsOpenAfterTheirDelays) {
  AddGameScene();
  gm->gameState = GameState::Playing;
  gm->GameFinish();
  Run(0.75, kFrame);
  EXPECT_EQ(scene->winDialogs, 0);
  Run(0.1, kFrame);
  EXPECT_EQ(scene->winDialogs, 1);

  gm->GameOver();
  Run(0.45, kFrame);
  EXPECT_EQ(scene->loseDialogs, 0);
  Run(0.1, kFrame);
  EXPECT_EQ(scene->loseDialogs, 1);
}

TEST_F(GameManagerTest, AGameOverCostsAWorldHeartAndMarksTheLastOne) {
  GamePlayerPrefs::SetInt(K::WorldHeartsNumber, 2);
  gm->GameOver();
  EXPECT_FALSE(gm->isNoLives);
  gm->GameOver();
  EXPECT_EQ(GameManager::SavedWorldHearts(), 0);
  EXPECT_TRUE(gm->isNoLives);
  EXPECT_EQ(sounds->Count("GameOver"), 2);
  // Without a game scene nothing waits to open a dialog.
  Run(1.0, kFrame);
}

TEST_F(GameManagerTest, ACheckPointRestoresItsSnapshotOrTheStoredCounters) {
  GamePlayerPrefs::SetInt(K::GoldsNumber, 4);
  GamePlayerPrefs::SetInt(K::BulletsNumber, 9);

  // Passed with a score: the snapshot comes back.
  gm->totalScores = 300, gm->totalGolds = 12, gm->totalBullets = 15, gm->totalExchangeCoins = 1;
  gm->currentGameScores = 300;
  gm->SaveCheckPoint();
  gm->AddScore(50);
  gm->AddGolds(8);
  gm->totalBullets = 2;
  gm->gameState = GameState::Dead;
  gm->ResetCheckPoint();
  EXPECT_EQ(gm->gameState, GameState::Playing);
  EXPECT_EQ(gm->totalScores, 300);
  EXPECT_EQ(gm->totalGolds, 12);
  EXPECT_EQ(gm->totalBullets, 15);
  EXPECT_EQ(gm->totalExchangeCoins, 1);
  EXPECT_EQ(gm->currentGameScores, 350);  // the score taken in this level stays

  // Passed before anything scored: the counters the level started with.
  gm->totalScores = 0;
  gm->SaveCheckPoint();
  gm->AddScore(70);
  gm->AddGolds(3);
  gm->ResetCheckPoint();
  EXPECT_EQ(gm->totalScores, 0);
  EXPECT_EQ(gm->totalGolds, 4);
  EXPECT_EQ(gm->totalBullets, 9);
  EXPECT_EQ(gm->totalExchangeCoins, 0);
}

TEST_F(GameManagerTest, TheRatePromptCountsItselfAndRecordsWhenItWasAsked) {
  // Without a scene that opens dialogs only the time is recorded.
  gm->ShowRateDialog();
  EXPECT_TRUE(GamePlayerPrefs::HasKey(K::LastShowRateDialogTime));
  EXPECT_EQ(GamePlayerPrefs::GetInt(K::ShowRateDialogNumber, 0), 0);

  AddGameScene();
  gm->ShowRateDialog();
  Run(0.1, kFrame);
  ASSERT_EQ(scene->Opened(), (std::vector<std::string>{"RateDialog(Clone)"}));
  EXPECT_EQ(GamePlayerPrefs::GetInt(K::ShowRateDialogNumber, 0), 1);
  auto* dialog = scene->currentDialogs.back()->GetComponent<ConfirmDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->onCancelAction);
  ASSERT_TRUE(dialog->onAcceptAction);
  dialog->OnAcceptButtonPressed();  // no plug-in here: the rating page is not opened
  EXPECT_TRUE(scene->Opened().empty());
}

TEST_F(GameManagerTest, TheChosenLevelNamesItsResourcePath) {
  EXPECT_EQ(gm->LevelPath(), "Levels/World1/1_1");
  gm->selectedWorld = 2;
  gm->selectedLevel = 15;
  EXPECT_EQ(gm->LevelPath(), "Levels/World2/2_15");
  GameManager::dailyChallengeStage = 2;
  SetNow("2026-12-22T12:00:00");  // a Tuesday
  EXPECT_EQ(gm->LevelPath(), "Levels/Challenge/2_2");
  SetNow("2026-12-27T23:59:00");  // a Sunday counts 7
  EXPECT_EQ(gm->LevelPath(), "Levels/Challenge/7_2");
  GameManager::dailyChallengeStage = 0;
  EXPECT_EQ(gm->LevelPath(), "Levels/World2/2_15");
}

}  // namespace
}  // namespace game
