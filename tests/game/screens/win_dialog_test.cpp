/*
 * Checks the win dialog from its star rule to its buttons, running it inside a real game scene on
 * simulated time. A test picks a level, sets the counters and opens the dialog, then compares
 * stored preferences, scripted calls, logged events and the dialog's own texts. Two ways of
 * opening feed the tests: Win goes through the game scene and so records a result, while OpenPlain
 * records none and leaves the star timeline to be started by hand. Level choice and stored values
 * must be in place before the dialog opens, because opening it is what reads and records them.
 */
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/ui/text.hpp"
#include "tests/game/flow/game_scene_fixture.hpp"

namespace game::testing {
namespace {

using K = GamePlayerPrefsKeys;

// Stars need strictly more than 20, 40 and 70 percent of the total. So 70 of 100 gives 2 and 71
// gives 3, but 63 of 90 gives 3 because 0.7 x 90 in double comes to slightly less than 63. A total
// of 0 makes every threshold 0: 5 points pass them all, 0 points pass none.
TEST(WinDialogStarRule, ThresholdsAreStrictAndFormedInDoublePrecision) {
  struct Case {
    int scored, total, stars;
  };
  for (const Case& c : std::vector<Case>{{70, 100, 2},
                                         {71, 100, 3},
                                         {75, 100, 3},
                                         {63, 90, 3},  // 0.7 x 90 is just below 63
                                         {40, 100, 1},
                                         {41, 100, 2},
                                         {20, 100, 0},
                                         {21, 100, 1},
                                         {0, 100, 0},
                                         {5, 0, 3},  // a level that offered nothing
                                         {0, 0, 0},
                                         {150, 100, 3}}) {
    EXPECT_EQ(WinDialog::CalculateStars(c.scored, c.total), c.stars)
        << c.scored << " of " << c.total;
  }
}

// Sets up a game scene with an empty level 1_1 and a level manager whose clock reads 87, the
// figure the LevelUp reports later quote. Calls scripted during the set-up are cleared last, so
// the call counts in the tests start from zero.
class WinDialogTest : public GameSceneTest {
 protected:
  WinDialogTest() {
    MakeScene();
    engine().templates().Register("Levels/World1/1_1", {"Level", [](engine::GameObject&) {}});
    Frame();
    // A level manager with time left on its clock, as at the finish.
    engine::Template t{"Level", [](engine::GameObject& root) {
                         root.AddComponent<LevelManager>().totalTimer = 87;
                       }};
    engine().Instantiate(t);
    scripted.ClearCalls();
  }

  // Wins the chosen level the way the game scene does: the dialog opens 0.3 s after the win.
  WinDialog& Win(int scored, int total, int totalScores) {
    Scored(scored, total, totalScores);
    gameScene->OpenWinDialog();
    // 0.05 s more than the opening delay: the dialog exists, but its star timeline has barely
    // begun.
    Wait(0.35);
    WinDialog* dialog = Top<WinDialog>();
    // ASSERT_NE would not compile here, since it returns void from a function that must return a
    // dialog.
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }
  // A win dialog opened with nothing recorded (the timeline is then played by hand).
  WinDialog& OpenPlain() {
    gameScene->OpenDialog<WinDialog>(WinDialog::kPath, {}, true, BaseScene::kDialogBackdrop);
    Frame();  // made
    Frame();  // started
    WinDialog* dialog = Top<WinDialog>();
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }
  // Asks for the whole hierarchy, so an object that is active itself but sits under a hidden
  // parent counts as not shown. So does an empty handle.
  static bool Shown(const engine::Handle<engine::GameObject>& o) {
    return o && o->activeInHierarchy();
  }
  static std::string TextOf(const engine::Handle<engine::Text>& t) { return t ? t->text() : ""; }
  // Index i holds star i + 1. These are plain pointers, good only while the dialog lives.
  static std::array<engine::SkeletonAnimation*, 3> StarsOf(const WinDialog& d) {
    return {d.star1.Get(), d.star2.Get(), d.star3.Get()};
  }
  // Built from the current selection at the time of the call, so Choose has to come first, and the
  // key changes once the selection moves on.
  std::string StarKey() const {
    return K::LevelStars + GameScene::LevelKey(gm->selectedWorld, gm->selectedLevel);
  }
  std::string ScoreKey() const {
    return K::LevelScore + GameScene::LevelKey(gm->selectedWorld, gm->selectedLevel);
  }
};

// Recording --------------------------------------------------------------------------------------

struct RecordCase {
  // Becomes part of the test's name, so it must be unique and made of letters and digits only.
  const char* name;
  int storedStars;    // -1: absent
  int storedWaiting;  // -1: absent
  int storedBest;     // -1: absent
  int scored;         // of 100
  int totalScores;
  // What the preferences must hold after the win, not what this play earned: 50 of 100 earns 2
  // stars, yet a stored 3 stays 3.
  int stars, waiting, best;
  bool levelUp;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RecordCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const RecordCase& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class WinRecordingTest : public WinDialogTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(WinRecordingTest, BestStarsWaitingStarsAndBestScore) {
  const RecordCase& c = GetParam();
  Choose(2, 4);
  if (c.storedStars >= 0) GamePlayerPrefs::SetInt(StarKey(), c.storedStars);
  // Compares with -1 exactly, unlike its neighbours, because one case really stores a negative
  // count (-5).
  if (c.storedWaiting != -1) GamePlayerPrefs::SetInt(K::WaitingCollectStarsNumber, c.storedWaiting);
  if (c.storedBest >= 0) GamePlayerPrefs::SetInt(ScoreKey(), c.storedBest);

  WinDialog& dialog = Win(c.scored, 100, c.totalScores);
  // The default of 0 lets a key that was never written and a stored 0 both pass where no stars are
  // expected.
  EXPECT_EQ(Pref(StarKey(), 0), c.stars);
  EXPECT_EQ(Pref(K::WaitingCollectStarsNumber, 0), c.waiting);
  EXPECT_EQ(Pref(ScoreKey(), 0), c.best);
  EXPECT_EQ(TextOf(dialog.scoreText), "Score: " + std::to_string(c.totalScores));  // this play's
  EXPECT_EQ(TextOf(dialog.levelText), "World 02 - 04");
  const auto levelUps = Calls("LevelUp");
  // Must be an ASSERT: the lines below index the first call, which would not exist if the count
  // were wrong.
  ASSERT_EQ(levelUps.size(), c.levelUp ? 1u : 0u);
  if (c.levelUp) {
    // The level code is world x 1000 + level, so world 2, level 4 gives 2004.
    EXPECT_EQ(std::get<int>(levelUps[0][0]), 2004);
    EXPECT_EQ(std::get<std::string>(levelUps[0][1]), "normalLevel TimeLeft: 87");
  }
}

// Waiting stars grow only by the improvement: with 1 star stored and 2 waiting, 75 of 100 earns 3,
// so 2 + (3 - 1) = 4 wait, while the best score stays 900 because 300 is lower. A stored -5 counts
// as 0, so 2 new stars leave 2. LevelUp is expected whenever the stored stars are absent or 0,
// even if this play earns none.
INSTANTIATE_TEST_SUITE_P(
    Cases, WinRecordingTest,
    ::testing::Values(
        RecordCase{"FirstWin", -1, -1, -1, 80, 800, 3, 3, 800, true},
        RecordCase{"FewerStarsKeepTheStarsButABetterScoreCounts", 3, 1, 500, 50, 900, 3, 1, 900,
                   false},
        RecordCase{"MoreStarsAddOnlyTheDifference", 1, 2, 900, 75, 300, 3, 4, 900, false},
        RecordCase{"ANegativeWaitingCountIsTakenAsNone", -1, -5, -1, 45, 10, 2, 2, 10, true},
        RecordCase{"WonBeforeWithNoStarsStillCountsAsAFirstWin", 0, 0, 0, 30, 20, 1, 1, 20, true},
        RecordCase{"NoStarsStoreNoStars", -1, -1, -1, 10, 0, 0, 0, 0, true}),
    [](const ::testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

// The label pads world and level to two digits, while the code is world x 1000 + level: 5 and 30
// give "World 05 - 30" and "5030".
struct LabelCase {
  const char* name;
  int world, level;
  const char* label;
  const char* code;
  bool lastLevel;
};
void PrintTo(const LabelCase& c, std::ostream* os) {
  *os << c.name;
}

class WinLevelLabelTest : public WinDialogTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(WinLevelLabelTest, LabelAndFinishReports) {
  const LabelCase& c = GetParam();
  Choose(c.world, c.level);
  WinDialog& dialog = Win(50, 100, 50);
  EXPECT_EQ(TextOf(dialog.levelText), c.label);
  ASSERT_EQ(Calls("UMFinishLevel").size(), 1u);
  EXPECT_EQ(std::get<std::string>(Calls("UMFinishLevel")[0][0]), c.code);
  EXPECT_EQ(Events("FinishLevel"), std::vector<std::string>{c.code});
  // Both halves must match for the last-level event: 4-30 has the right level in the wrong world,
  // and 5-29 the right world one level short.
  EXPECT_EQ(Events("FinishLastLevel"),
            c.lastLevel ? std::vector<std::string>{c.code} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WinLevelLabelTest,
    ::testing::Values(LabelCase{"FirstLevel", 1, 5, "World 01 - 05", "1005", false},
                      LabelCase{"LastLevelOfTheLastWorld", 5, 30, "World 05 - 30", "5030", true},
                      LabelCase{"LastLevelOfAnotherWorld", 4, 30, "World 04 - 30", "4030", false},
                      LabelCase{"NotTheLastLevel", 5, 29, "World 05 - 29", "5029", false}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

// A challenge is reported by its stage, 2 becoming 40002, although world 3, level 9 is still
// selected. That selection is what would show a result wrongly stored under the ordinary level.
TEST_F(WinDialogTest, ADailyChallengeReportsItsOwnCodeAndStoresNothingUnderTheSelectedLevel) {
  SetNow("2026-12-24T12:00:00");  // a Thursday
  Choose(3, 9);
  GameManager::dailyChallengeStage = 2;
  Scored(100, 100, 700);
  gameScene->OpenWinDailogByDelay(0, 3);
  Wait(0.1);
  WinDialog* dialog = Top<WinDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(TextOf(dialog->levelText), "Challenge");
  EXPECT_EQ(Events("FinishLevel"), std::vector<std::string>{"40002"});
  ASSERT_EQ(Calls("LevelUp").size(), 1u);
  EXPECT_EQ(std::get<int>(Calls("LevelUp")[0][0]), 40002);
  EXPECT_EQ(std::get<std::string>(Calls("LevelUp")[0][1]), "challengeLevel TimeLeft:87");
  EXPECT_TRUE(dialog->ContinueBtn->activeSelf());
  EXPECT_FALSE(dialog->RetryBtn->activeSelf());
  EXPECT_FALSE(dialog->NextBtn->activeSelf());
  EXPECT_EQ(TextOf(dialog->scoreText), "Score: 700");
  // HasKey rather than a read with a default, since a stored 0 would look the same as nothing
  // stored.
  EXPECT_FALSE(GamePlayerPrefs::HasKey(StarKey()));
  EXPECT_FALSE(GamePlayerPrefs::HasKey(ScoreKey()));
  EXPECT_FALSE(GamePlayerPrefs::HasKey(K::WaitingCollectStarsNumber));
}

// The star timeline ------------------------------------------------------------------------------

struct TimelineCase {
  int stars;
  // Seconds from the SetStars call until the buttons panel shows.
  double buttonsAt;
};
void PrintTo(const TimelineCase& c, std::ostream* os) {
  *os << c.stars << " stars";
}

class WinTimelineTest : public WinDialogTest, public ::testing::WithParamInterface<TimelineCase> {};

// Follows each star through three stages: still until its show time, "show" until its idle time,
// then "idle" and playing. A star that was not earned has to stay still throughout.
TEST_P(WinTimelineTest, StarsAppearOneAfterAnotherWithTheirSoundsThenTheButtons) {
  const TimelineCase& c = GetParam();
  WinDialog& dialog = OpenPlain();
  const auto stars = StarsOf(dialog);
  for (auto* star : stars) {
    ASSERT_NE(star, nullptr);
    ASSERT_NE(star->skeleton(), nullptr);  // the real art
    EXPECT_EQ(star->LastAnimationName(), "show");
    EXPECT_FALSE(star->IsPlaying());  // held at the first frame of "show"
  }
  EXPECT_FALSE(Shown(dialog.buttonsPanel));
  EXPECT_EQ(sounds->pauses, 1);

  dialog.SetStars(c.stars);
  // Sample the timeline every 0.05 s: which stars show or idle, which sounds played.
  const double start = engine().time().time;
  // Measured from the SetStars call, so the times compare directly with the dialog's own tables.
  auto at = [&](double t) { return engine().time().time >= start + t; };
  // Gathered over all samples and checked once after the loop, which gives one failure rather than
  // one per step. With 0 stars the time is reached at once, so nothing can count as early.
  bool buttonsSeenEarly = false;
  // Runs past the latest button time, 2.8 s for three stars, so the final checks see a finished
  // timeline.
  while (!at(3.2)) {
    Wait(kStep);
    const double now = engine().time().time - start;
    if (!at(c.buttonsAt) && Shown(dialog.buttonsPanel)) buttonsSeenEarly = true;
    for (int i = 0; i < 3; ++i) {
      const auto* star = stars[static_cast<std::size_t>(i)];
      const bool appears = i < c.stars;
      if (!appears || !at(WinDialog::kStarShowAt[static_cast<std::size_t>(i)])) {
        EXPECT_FALSE(star->IsPlaying()) << "star " << i + 1 << " at " << now;
      } else if (!at(WinDialog::kStarIdleAt[static_cast<std::size_t>(i)])) {
        EXPECT_EQ(star->LastAnimationName(), "show") << "star " << i + 1 << " at " << now;
      } else {
        EXPECT_EQ(star->LastAnimationName(), "idle") << "star " << i + 1 << " at " << now;
        EXPECT_TRUE(star->IsPlaying());
      }
    }
  }
  EXPECT_FALSE(buttonsSeenEarly);
  EXPECT_TRUE(Shown(dialog.buttonsPanel));
  // Exactly one sound for each earned star and none for the others; a sound repeated on later
  // frames would raise the count.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(sounds->Count("WinStar" + std::to_string(i + 1)), i < c.stars ? 1 : 0);
}

TEST_P(WinTimelineTest, TheButtonsShowAtTheirTime) {
  const TimelineCase& c = GetParam();
  WinDialog& dialog = OpenPlain();
  dialog.SetStars(c.stars);
  // With no stars the buttons are due at 0, so there is no earlier moment to check, and the wait
  // would be negative.
  if (c.buttonsAt > 0) {
    // Brackets the due time by 0.05 s on either side: for three stars, hidden at 2.75 s and shown
    // at 2.85 s.
    Wait(c.buttonsAt - 0.05);
    EXPECT_FALSE(Shown(dialog.buttonsPanel));
  }
  Wait(0.1);
  EXPECT_TRUE(Shown(dialog.buttonsPanel));
}

INSTANTIATE_TEST_SUITE_P(Cases, WinTimelineTest,
                         ::testing::Values(TimelineCase{3, 2.8}, TimelineCase{2, 2.0},
                                           TimelineCase{1, 1.2}, TimelineCase{0, 0}),
                         [](const ::testing::TestParamInfo<TimelineCase>& info) {
                           return std::to_string(info.param.stars) + "Stars";
                         });

// 0 of 100 earns no stars, so the buttons must already be up when Win returns, about 0.05 s after
// the opening.
TEST_F(WinDialogTest, NoStarsShowTheButtonsFromTheOpeningOn) {
  WinDialog& dialog = Win(0, 100, 0);
  EXPECT_TRUE(Shown(dialog.buttonsPanel));
}

TEST_F(WinDialogTest, WithoutAnimationTheStarsIdleAndTheOfferComesBackForPlayersWhoDoNotPay) {
  for (const bool paying : {false, true}) {
    // Set before the dialog opens, because the offer's visibility is checked straight after the
    // opening.
    scripted.SetBool("IsPayUser", paying);
    WinDialog& dialog = OpenPlain();
    EXPECT_EQ(Shown(dialog.NoAds), !paying);
    dialog.SetStarsWithOutAni(2);
    // At 0.12 s the stars idle and the buttons are up, but the offer is hidden for everyone. By
    // 0.62 s it is back for the player who does not pay.
    Wait(0.12);
    const auto stars = StarsOf(dialog);
    EXPECT_EQ(stars[0]->LastAnimationName(), "idle");
    EXPECT_EQ(stars[1]->LastAnimationName(), "idle");
    EXPECT_FALSE(stars[2]->IsPlaying());
    EXPECT_TRUE(Shown(dialog.buttonsPanel));
    EXPECT_FALSE(Shown(dialog.NoAds));
    Wait(0.5);
    EXPECT_EQ(Shown(dialog.NoAds), !paying) << (paying ? "paying" : "not paying");
    dialog.Close();
    Frame();
  }
}

// Buttons ---------------------------------------------------------------------------------------

TEST_F(WinDialogTest, EveryDialogMadeCountsAFinishedGame) {
  // One dialog opens through a recorded win and one without, and both count: the counter follows
  // dialogs made, not results stored.
  const int before = gm->finishedGameCount;
  Win(50, 100, 50).Close();
  OpenPlain();
  EXPECT_EQ(gm->finishedGameCount, before + 2);
}

TEST_F(WinDialogTest, RetryAndNextGoThroughTheGameSceneAndCloseTheDialog) {
  Choose(1, 5);
  engine().templates().Register("Levels/World1/1_6", {"Level", [](engine::GameObject&) {}});
  GamePlayerPrefs::SetInt(K::WorldReached, 2);
  Win(50, 100, 50).OnReplayButtonPressed();
  EXPECT_EQ(Events("WinRetryGame"), std::vector<std::string>{"01_05"});
  EXPECT_TRUE(Dialogs().empty());  // closed, before the relay scene takes the game scene away
  // The scene change comes some time after the press, so loadedScenes is read only after this
  // wait.
  Wait(1);
  EXPECT_EQ(loadedScenes, std::vector<std::string>{"Loading"});
}

TEST_F(WinDialogTest, NextGoesToTheNextLevelThroughTheGameScene) {
  Choose(1, 5);
  engine().templates().Register("Levels/World1/1_6", {"Level", [](engine::GameObject&) {}});
  GamePlayerPrefs::SetInt(K::WorldReached, 2);
  WinDialog& dialog = Win(50, 100, 50);
  GameManager::levelWidgetAvailableTips = false;  // the level map has nothing new to show
  dialog.OnNextButtonPressed();
  // The event names the level being left, 5, although the selection has already moved on to 6.
  EXPECT_EQ(Events("NextGame"), std::vector<std::string>{"01_05"});
  EXPECT_EQ(gm->selectedLevel, 6);
  Wait(1);
  EXPECT_EQ(loadedScenes, std::vector<std::string>{"Loading"});
}

// The parent here is a plain BaseScene, not a game scene, so both buttons must leave the dialog
// open, load nothing and send no event.
TEST_F(WinDialogTest, RetryAndNextDoNothingOverAnotherScene) {
  engine::GameObject& other = engine().CreateGameObject("LevelScene");
  engine().CreateGameObject("Canvas", &other.transform()).AddComponent<engine::Canvas>();
  auto& scene = other.AddComponent<BaseScene>();
  scene.OpenDialog<WinDialog>(WinDialog::kPath, {}, true, BaseScene::kDialogBackdrop);
  Frame();
  auto* dialog = scene.CurrentDialog()->GetComponent<WinDialog>();
  dialog->OnReplayButtonPressed();
  dialog->OnNextButtonPressed();
  // As long as the tests above allow for a scene to load, so an empty list means that none was
  // asked for.
  Wait(1);
  EXPECT_EQ(scene.currentDialogs.size(), 1u);
  EXPECT_TRUE(loadedScenes.empty());
  EXPECT_TRUE(Events("WinRetryGame").empty());
  EXPECT_TRUE(Events("NextGame").empty());
}

TEST_F(WinDialogTest, CloseLeavesForTheLevelMap) {
  Win(50, 100, 50).OnCloseButtonPressed();
  Wait(1.5);
  EXPECT_EQ(loadedScenes, std::vector<std::string>{"Level"});
}

// Opening the shop closes the win dialog, and closing the shop makes a new one. That one counts as
// another finished game and records again, but shows its stars without the animation.
TEST_F(WinDialogTest, TheCoinShopDetourBringsANewDialogBackWithTheResultRecordedAgain) {
  RegisterDialog<BaseDialog>(kCoinShop);
  Choose(1, 3);
  WinDialog& first = Win(100, 100, 400);
  // Lets the first dialog's timeline finish; its buttons come at 2.8 s.
  Wait(3);
  const int counted = gm->finishedGameCount;
  first.OpenCoinsDialog();
  Wait(0.1);
  ASSERT_EQ(Dialogs(), std::vector<std::string>{"Dialog(Clone)"});  // only the shop

  gm->totalScores = 450;  // the recording reads the counters again
  Top<BaseDialog>()->Close();
  Wait(0.15);
  WinDialog* again = Top<WinDialog>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(gm->finishedGameCount, counted + 1);
  // Already idle 0.15 s after the shop closes, with the buttons up; the animated timeline would
  // hold the buttons back until 2.8 s.
  EXPECT_EQ(StarsOf(*again)[2]->LastAnimationName(), "idle");
  EXPECT_TRUE(Shown(again->buttonsPanel));
  EXPECT_EQ(TextOf(again->scoreText), "Score: 450");
  EXPECT_EQ(Pref(ScoreKey()), 450);
  // The first opening stored 3 stars, so the second adds 3 - 3 = 0 to the waiting count.
  EXPECT_EQ(Pref(K::WaitingCollectStarsNumber), 3);  // no second helping
  EXPECT_EQ(Calls("LevelUp").size(), 1u);            // the first opening only
  EXPECT_EQ(Events("FinishLevel").size(), 2u);       // sent again
}

// Two presses must leave the very same dialog open and add a single log line between them.
TEST_F(WinDialogTest, WithoutACoinShopTheDialogStaysAndSaysSoOnce) {
  WinDialog& dialog = Win(50, 100, 50);
  dialog.OpenCoinsDialog();
  dialog.OpenCoinsDialog();
  Wait(0.5);
  EXPECT_EQ(Top<WinDialog>(), &dialog);
  EXPECT_EQ(Dialogs().size(), 1u);
  EXPECT_EQ(LogLinesContaining("no coin shop"), 1);
}

TEST_F(WinDialogTest, TheCoinShopDetourNeedsAParentScene) {
  RegisterDialog<BaseDialog>(kCoinShop);
  // Instantiated directly rather than through OpenDialog, so no scene has taken it as its dialog.
  // The shop is registered, yet it must not open, and the dialog must not close itself.
  engine::GameObject* loose = engine().Instantiate(WinDialog::kPath, &gameScene->transform());
  ASSERT_NE(loose, nullptr);
  Frame();
  loose->GetComponent<WinDialog>()->OpenCoinsDialog();
  Wait(0.2);
  EXPECT_TRUE(Dialogs().empty());
  EXPECT_FALSE(loose->IsBeingDestroyed());
}

}  // namespace
}  // namespace game::testing
