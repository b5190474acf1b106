/*
 * Tests the widgets of the world page, which lead to the daily dialogs or, for the daily video,
 * pay directly. A page is built for a player who has reached a given level, and then the tests
 * read each widget's visibility, label and red dot, press it or let the clock run. Saved state is
 * written before the page is built, as the widgets take their first look from it. A test that
 * builds several pages destroys the level map between them, so that the search for widgets meets
 * only those of the current page.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/daily_challenge_system.hpp"
#include "game/core/lucky_wheel_system.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/rewards/daily_award_video_widget.hpp"
#include "game/rewards/daily_challenge_widget.hpp"
#include "game/rewards/daily_check_in_widget.hpp"
#include "game/rewards/daily_widgets_template.hpp"
#include "game/rewards/lucky_wheel_widget.hpp"
#include "tests/game/rewards/daily_rewards_fixture.hpp"

namespace game::testing {
namespace {

using engine::PluginValue;
using K = GamePlayerPrefsKeys;
using std::chrono::seconds;

class DailyWidgetsTest : public DailyRewardsTest {
 protected:
  // The world page's widgets on a level map, for a player who reached `reached` in world 1.
  void MakeWorldPage(int reached) {
    // Saved first, because the widgets decide from it whether they show.
    SetReached(reached);
    LevelScene& scene = MakeLevelMap();
    engine::GameObject& panel = engine().CreateGameObject("WidgetPanel", &scene.transform());
    engine::RectTransform::Of(panel).Stretch();
    video = BuildDailyWidgetsTemplate(panel);
    // The level scene shows the video widget itself once an ad is ready, so it has to be given the
    // object.
    scene.dailyAwardVideoWidget = video;
    Run(2 * kFrame, kFrame);
    // Passing true finds inactive objects as well, which is needed because a locked widget is
    // hidden but still gets pressed in a test.
    checkIn = engine().FindObjectOfType<DailyCheckInWidget>(true);
    challenge = engine().FindObjectOfType<DailyChallengeWidget>(true);
    wheel = engine().FindObjectOfType<LuckyWheelWidget>(true);
    videoWidget = engine().FindObjectOfType<DailyAwardVideoWidget>(true);
  }
  static bool Shown(const engine::Component* c) { return c && c->gameObject().activeSelf(); }
  // Looks only at the dot's own flag, so it answers even while the widget is hidden.
  static bool Dot(const DailyFeatureWidget* w) { return w->redDot->activeSelf(); }
  static std::string Label(const DailyFeatureWidget* w) { return w->labelText->text(); }
  static std::string Today() {
    return StoredDate::DayText(engine::ToLocal(PlayerInfoManager::Now()));
  }

  engine::GameObject* video = nullptr;
  DailyCheckInWidget* checkIn = nullptr;
  DailyChallengeWidget* challenge = nullptr;
  LuckyWheelWidget* wheel = nullptr;
  DailyAwardVideoWidget* videoWidget = nullptr;
};

TEST_F(DailyWidgetsTest, AWaitReadsMinutesAndSecondsUnderAnHourAndHoursOverItWithoutTheDot) {
  MakeWorldPage(12);
  struct Case {
    int seconds;
    const char* label;
  };
  // The hours appear from 3600 seconds on: 59 x 60 + 5 = 3545 reads 59:05, while 3600 itself
  // already reads 01:00:00. Hours, minutes and seconds are padded to two digits.
  for (const Case c : {Case{59 * 60 + 5, "59:05"}, Case{3600 + 2 * 60 + 3, "01:02:03"},
                       Case{3600, "01:00:00"}, Case{0, "00:00"}}) {
    SCOPED_TRACE(c.label);
    challenge->OnCountdownUpdated(seconds(c.seconds));
    EXPECT_EQ(Label(challenge), c.label);
    EXPECT_FALSE(Dot(challenge));
  }
  challenge->OnCountdownFinished();
  EXPECT_EQ(Label(challenge), "Challenge");
  EXPECT_TRUE(Dot(challenge));
}

TEST_F(DailyWidgetsTest, EachWidgetShowsFromItsLevelOfWorldOne) {
  struct Case {
    int reached;
    bool checkIn, wheel, challenge;
  };
  // Check-in shows at level 6, the wheel at 9 and the challenge at 12. Level 11 is the last one
  // without the challenge.
  for (const Case c :
       {Case{1, false, false, false}, Case{6, true, false, false}, Case{9, true, true, false},
        Case{11, true, true, false}, Case{12, true, true, true}}) {
    SCOPED_TRACE(c.reached);
    MakeWorldPage(c.reached);
    EXPECT_EQ(Shown(checkIn), c.checkIn);
    EXPECT_EQ(Shown(wheel), c.wheel);
    EXPECT_EQ(Shown(challenge), c.challenge);
    EXPECT_FALSE(Shown(videoWidget)) << "the level map shows it once an ad is ready";
    engine().Destroy(levelMap->gameObject());
    levelMap = nullptr;
    // Lets the destroyed page really go before the next is built, or the search by type could
    // return its old widgets.
    Run(2 * kFrame, kFrame);
  }
}

TEST_F(DailyWidgetsTest, ALockedWidgetSaysFromWhichLevelAndAnOpenOneOpensItsDialog) {
  // Level 10 lies between the wheel's level and the challenge's, so one page has both an open and
  // a locked widget.
  MakeWorldPage(10);
  challenge->OnButtonPressed();
  EXPECT_EQ(Toasts("Unlock at level 12"), 1);
  wheel->OnButtonPressed();
  Run(3 * kFrame, kFrame);
  EXPECT_EQ(Opened(), std::vector<std::string>{"LuckyWheelDialog(Clone)"});
  Top<BaseDialog>()->Close();
  Run(3 * kFrame, kFrame);
  // With clicks off, even an unlocked widget opens nothing; the same press works again below once
  // they are back on.
  levelMap->clickable = false;
  checkIn->OnButtonPressed();
  Run(3 * kFrame, kFrame);
  EXPECT_TRUE(Opened().empty()) << "the level map takes no clicks";
  levelMap->clickable = true;
  checkIn->OnButtonPressed();
  Run(3 * kFrame, kFrame);
  EXPECT_EQ(Opened(), std::vector<std::string>{"DailyCheckInDialog(Clone)"});
}

TEST_F(DailyWidgetsTest, TheCheckInDotShowsUntilTodayIsClaimed) {
  MakeWorldPage(6);
  EXPECT_TRUE(checkIn->redDot->activeSelf());
  PlayerInfoManager::CheckInToday();
  // The day was marked in the saves directly, not through the dialog, so the widget is told to
  // read it again.
  checkIn->UpdateWidget();
  EXPECT_FALSE(checkIn->redDot->activeSelf());
}

TEST_F(DailyWidgetsTest, AfterTheThirdFreePlayAt22TheChallengeCountsDownToMidnight) {
  SetNow("2026-12-22T22:00:00");
  MakeWorldPage(12);
  EXPECT_EQ(Label(challenge), "Challenge");
  EXPECT_TRUE(Dot(challenge));
  // The third play uses up the free ones, and the label turns to the wait without a frame in
  // between. From 22:00 to midnight is 02:00:00.
  for (int i = 0; i < 3; ++i) gm->dailyChallengeSystem->StartDailyChallengeLevel();
  EXPECT_EQ(Label(challenge), "02:00:00");
  EXPECT_FALSE(Dot(challenge));
  // Steps of a whole second keep the two hours short to run. After 7199 of 7200 seconds one is
  // left, and two more carry it past midnight, when the plays are free again.
  Run(2 * 3600 - 1, 1);
  EXPECT_EQ(Label(challenge), "00:01");
  Run(2, 1);
  EXPECT_EQ(Label(challenge), "Challenge");
  EXPECT_TRUE(Dot(challenge));
}

TEST_F(DailyWidgetsTest, TheWheelsUsedUpAdSpinsAreClearedOnlyOnceTheirWaitIsOver) {
  struct Case {
    int spins;
    double hoursAgo;
    bool cleared;
    const char* label;
  };
  // Three spins use up the ads, and the wait is six hours, so one hour after the last spin
  // 05:00:00 remain. After seven hours the count is cleared, but only if it was used up: two spins
  // stay saved. Seven hours before 20:00 is still the same day, so it is the wait and not a new
  // day that clears the count.
  for (const Case c :
       {Case{3, 7, true, "Free"}, Case{2, 7, false, "Free"}, Case{3, 1, false, "05:00:00"}}) {
    SCOPED_TRACE(std::to_string(c.spins) + " spins " + std::to_string(c.hoursAgo) + " h ago");
    SetNow("2026-12-22T20:00:00");
    const auto at =
        PlayerInfoManager::Now() - std::chrono::seconds(static_cast<int>(c.hoursAgo * 3600));
    GamePlayerPrefs::SetString(K::SpinLuckyWheelByVideoNumber,
                               Today() + ":" + std::to_string(c.spins));
    GamePlayerPrefs::SetDate(K::LastWatchLuckyWheelVideoTime, at);
    // The system has to take in the new saves before the page is built, since the wheel's label
    // comes from its countdown.
    gm->luckyWheelSystem->UpdateCountdownInfo();
    MakeWorldPage(9);
    EXPECT_EQ(Label(wheel), c.label);
    EXPECT_EQ(!GamePlayerPrefs::HasKey(K::SpinLuckyWheelByVideoNumber), c.cleared);
    engine().Destroy(levelMap->gameObject());
    levelMap = nullptr;
    Run(2 * kFrame, kFrame);
  }
}

TEST_F(DailyWidgetsTest, TheDailyVideoPaysTenCoinsOnceThenWaitsTwentyMinutes) {
  GameManager::isDebugMode = true;
  MakeWorldPage(3);
  Run(2 * kFrame, kFrame);
  ASSERT_TRUE(Shown(videoWidget)) << "shown in debug mode";
  EXPECT_EQ(Label(videoWidget), "+10");
  EXPECT_EQ(videoWidget->labelText->fontSize, DailyAwardVideoWidget::kAvailableFontSize);
  // In debug mode the press pays without an ad, so no answer from the plug-in is needed.
  videoWidget->OnButtonPressed();
  // The wait starts with the press, before the reward has been closed, which is why a second press
  // only brings the toast.
  EXPECT_EQ(Label(videoWidget), "20:00");
  EXPECT_EQ(videoWidget->labelText->fontSize, DailyAwardVideoWidget::kCountdownFontSize);
  videoWidget->OnButtonPressed();
  EXPECT_EQ(Toasts("Not ready yet!"), 1);
  Run(3 * kFrame, kFrame);
  EXPECT_EQ(CloseRewards(), 1);
  EXPECT_EQ(Coins(), 10);
  EXPECT_EQ(PlayerInfoManager::TodayCount(K::DailyWatchVideoNumber), 1);
}

TEST_F(DailyWidgetsTest, AnEarnedDailyVideoPaysEvenWhenTheLevelMapHasGoneMeanwhile) {
  AdsLoaded(true, false);
  MakeWorldPage(3);
  Run(2 * kFrame, kFrame);
  ASSERT_TRUE(Shown(videoWidget));
  videoWidget->OnButtonPressed();
  ASSERT_EQ(CallsOf("ShowRewardedVideo").size(), 1u);
  EXPECT_EQ(CallsOf("ShowRewardedVideo")[0].args, std::vector<PluginValue>{"FreeCoins"});
  // The map goes while the ad is still showing, so the answer finds no scene in which to open a
  // reward dialog.
  engine().Destroy(levelMap->gameObject());
  levelMap = nullptr;
  Run(2 * kFrame, kFrame);
  Answer("onRewardedAdClosed", {true, "Sim"});
  // Paid straight from the answer, with no reward dialog to close.
  EXPECT_EQ(Coins(), 10);
  EXPECT_TRUE(Reported({"WatchVideoAds", "ClaimDailyDiamonds"}));
}

}  // namespace
}  // namespace game::testing
