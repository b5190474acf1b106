/*
 * Shows the finish panel and the game over panel by switching their objects on, then checks the
 * numbers and buttons as time passes. The panels sit hidden on the game scene's canvas and are not
 * opened through its dialog stack, so tests use SetActive instead of OpenDialog. The values they
 * display come from the game manager, the level and the saved hearts, which have to be set before
 * a panel is switched on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/screens/game_finish_dialog.hpp"
#include "game/screens/game_over_dialog.hpp"
#include "game/screens/result_panels_template.hpp"
#include "tests/game/screens/result_dialogs_fixture.hpp"

namespace game::testing {
namespace {

using K = GamePlayerPrefsKeys;

// The two panels as the game scene's layout places them, on the game scene's canvas.
class ResultPanelsTest : public ResultDialogsTest {
 protected:
  // A running level comes first, since the finish panel counts that level's timer. The template
  // then builds both panels below the canvas, and they are found there by name.
  ResultPanelsTest() {
    PlayPastSecondCheckPoint();
    engine::GameObject& canvas = *Child(gameScene->gameObject(), "Canvas");
    BuildResultPanelsTemplate(engine(), canvas);
    finishObject = Child(canvas, "GameFinishDialog");
    overObject = Child(canvas, "GameOverDialog");
  }
  // The component is looked up at each call, so callers need the object found by the constructor;
  // the first test checks that both were.
  GameFinishDialog& Finish() { return *finishObject->GetComponent<GameFinishDialog>(); }
  GameOverDialog& Over() { return *overObject->GetComponent<GameOverDialog>(); }
  static bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }

  engine::GameObject* finishObject = nullptr;
  engine::GameObject* overObject = nullptr;
};

TEST_F(ResultPanelsTest, BothPanelsWaitHiddenOnTheCanvas) {
  ASSERT_NE(finishObject, nullptr);
  ASSERT_NE(overObject, nullptr);
  EXPECT_FALSE(finishObject->activeSelf());
  EXPECT_FALSE(overObject->activeSelf());
}

// Each second adds one point and plays one sound: 1234 with 3 seconds gives 1237, a timer of 0 and
// three sounds. The score is padded to seven digits and the timer to three. The count works on the
// panel's own copies, which is why the manager and the level still hold 1234 and 3 afterwards.
TEST_F(ResultPanelsTest, TheSecondsLeftAreCountedIntoTheScoreOneByOneThenTheButtonsShow) {
  gm->gameState = GameState::Finish;  // the level timer stands still
  gm->totalScores = 1234;
  level->currentTimer = 3;
  finishObject->SetActive(true);
  EXPECT_FALSE(Shown(Finish().buttonsPanel));
  Run(20 * kFrame, kFrame);
  EXPECT_EQ(Finish().score, 1237);
  EXPECT_EQ(Finish().timer, 0);
  EXPECT_EQ(Finish().scoreText->text(), "0001237");
  EXPECT_EQ(Finish().timerText->text(), "000");
  EXPECT_EQ(music->Count("CountingPoint"), 3);
  EXPECT_TRUE(Shown(Finish().buttonsPanel));
  EXPECT_EQ(gm->totalScores, 1234) << "the counting changes only the panel";
  EXPECT_EQ(level->currentTimer, 3);
}

// With a timer of 0 there is no step to count, yet the buttons must still come, or the player
// would be stuck on the panel.
TEST_F(ResultPanelsTest, WithNoSecondsLeftTheButtonsShowAfterTheFirstWaitWithoutCounting) {
  gm->totalScores = 500;
  level->currentTimer = 0;
  finishObject->SetActive(true);
  Run(kFrame, kFrame);  // Start: the score is taken
  EXPECT_EQ(Finish().score, 500);
  Run(2 * kFrame, kFrame);
  EXPECT_TRUE(Shown(Finish().buttonsPanel));
  EXPECT_EQ(Finish().score, 500);
  EXPECT_EQ(music->Count("CountingPoint"), 0);
}

TEST_F(ResultPanelsTest, TheHeartsShowOneMoreFirstAndTheRealNumberASecondLater) {
  struct Case {
    const char* name;
    int hearts;
    bool noLives;
    const char* first;
    const char* after;
    bool gameOver;
  };
  // Hearts are already reduced when the panel opens, so it shows one more and then drops: 4
  // appears as "05" and turns into "04", 0 appears as "01" and turns into "00".
  for (const Case c : {Case{"hearts left", 4, false, "05", "04", false},
                       Case{"the last heart went", 0, true, "01", "00", true}}) {
    SCOPED_TRACE(c.name);
    GameManager::SetSavedWorldHearts(c.hearts);
    gm->isNoLives = c.noLives;
    // The second showing starts with the "after" text and the panels of the first still set, so it
    // proves that switching on resets them and starts the wait again.
    for (int showing = 0; showing < 2; ++showing) {  // each time it is shown
      overObject->SetActive(true);
      EXPECT_EQ(Over().livesText->text(), c.first);
      EXPECT_FALSE(Shown(Over().buttonsPanel));
      // The two runs close in on the one-second mark: at 0.9 seconds the first number still
      // stands, at 1.05 it has changed.
      Run(0.9, kFrame);
      EXPECT_EQ(Over().livesText->text(), c.first);
      Run(0.15, kFrame);
      EXPECT_EQ(Over().livesText->text(), c.after);
      EXPECT_EQ(Shown(Over().gameOverPanel), c.gameOver);
      EXPECT_EQ(Shown(Over().buttonsPanel), !c.gameOver);
      overObject->SetActive(false);
    }
  }
}

TEST_F(ResultPanelsTest, TheNextButtonShowsWhenTheNextLevelIsAlreadyOpen) {
  // The reached level is stored per world, here 3 for world 1. From level 2 the next one is open;
  // from level 3 level 4 is not, so the button stays away. No frame is run, so this is settled as
  // the panel is switched on.
  GamePlayerPrefs::SetInt(K::WorldLevelReached + std::string("1"), 3);
  GameManager::SetSavedWorldHearts(5);
  for (const int selected : {2, 3}) {
    SCOPED_TRACE(selected);
    gm->selectedLevel = selected;
    overObject->SetActive(true);
    EXPECT_EQ(Shown(Over().nextBtn), selected < 3);
    overObject->SetActive(false);
  }
}

TEST_F(ResultPanelsTest, ThePanelsButtonsReachTheGameScene) {
  GameManager::SetSavedWorldHearts(5);
  GamePlayerPrefs::SetInt(K::WorldLevelReached + std::string("1"), 5);
  overObject->SetActive(true);
  // Gets past the one-second wait, after which the buttons are on show for a player with hearts
  // left.
  Run(1.1, kFrame);
  Press(*overObject, "NextButton");
  Press(*overObject, "RetryButton");
  EXPECT_EQ(gameScene->nextLevels, 1);
  EXPECT_EQ(gameScene->restarts, 1);
  // Home comes last because it leaves the level; the 1.5 seconds cover the transition to the level
  // map.
  Press(*overObject, "HomeButton");
  Run(1.5, kFrame);
  EXPECT_EQ(levelMapLoads, 1);
}

}  // namespace
}  // namespace game::testing
