/*
 * Tests the check-in calendar against a set clock: which day cells and gift boxes it shows, what a
 * claim pays and which day it marks. Check-ins are saved flags per day, so a test writes them
 * first, opens the calendar and then reads its cells, bar and boxes. A claim marks its day with
 * the press, while the coins or boosters arrive when the reward dialog is closed, and the
 * calendar's own look follows about a second later. Tests that check payment therefore press, run
 * some frames, close the rewards and only then read the saves.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/rewards/daily_check_in_dialog.hpp"
#include "game/rewards/daily_item.hpp"
#include "game/rewards/daily_pack.hpp"
#include "tests/game/rewards/daily_rewards_fixture.hpp"

namespace game::testing {
namespace {

using engine::PluginValue;
using K = GamePlayerPrefsKeys;

class DailyCheckInTest : public DailyRewardsTest {
 protected:
  DailyCheckInDialog& OpenCalendar() { return Open<DailyCheckInDialog>(DailyCheckInDialog::kPath); }
  // Sets the saved flag for a day written as year, month and day, such as 20261204. No claim is
  // made, so nothing is paid.
  static void CheckIn(const std::string& day) {
    GamePlayerPrefs::SetInt(K::CheckInPrefix + day, 1);
  }
  static bool CheckedIn(const std::string& day) { return PlayerInfoManager::HasCheckIn(day); }
  // Collects the day cells in the order of the panel's children, so that day d is at index d - 1.
  // A cell being destroyed can still be among the children and is left out; otherwise a calendar
  // that has just shrunk would seem to keep its old days.
  static std::vector<DailyItem*> Cells(DailyCheckInDialog& d) {
    std::vector<DailyItem*> out;
    for (engine::Transform* c : d.dialyItemPanel->transform().children())
      if (!c->gameObject().IsBeingDestroyed())
        if (auto* cell = c->gameObject().GetComponent<DailyItem>()) out.push_back(cell);
    return out;
  }
  static float PanelHeight(DailyCheckInDialog& d) {
    return engine::RectTransform::Of(*d.dialyItemPanel).sizeDelta.y;
  }
  static bool Shown(const engine::Handle<engine::GameObject>& o) { return o && o->activeSelf(); }
  // Closes from the top down and lets some frames pass after each, so that the dialog below is on
  // top before the next turn.
  void CloseAll() {
    while (levelMap && levelMap->CurrentDialog()) {
      if (auto* d = levelMap->CurrentDialog()->GetComponent<BaseDialog>()) d->Close();
      Run(3 * kFrame, kFrame);
    }
  }
  // Height of the day panel with all six rows, which only a month of 31 days needs.
  static constexpr float kFullHeight = 6 * DailyCheckInDialog::kRowHeight;
};

TEST_F(DailyCheckInTest, TheCalendarHasADayCellForEveryDayOfTheMonthAndShortMonthsARowFewer) {
  struct Case {
    const char* now;
    int days;
  };
  // The year 2028 is a leap year, which gives the 29 days. Months of 28, 29 and 30 days share one
  // height, a row of 150 less than the full one; the 31st day alone needs the sixth row.
  for (const Case c : {Case{"2026-02-10T12:00:00", 28}, Case{"2028-02-10T12:00:00", 29},
                       Case{"2026-04-10T12:00:00", 30}, Case{"2026-12-10T12:00:00", 31}}) {
    SCOPED_TRACE(c.now);
    SetNow(c.now);
    DailyCheckInDialog& calendar = OpenCalendar();
    EXPECT_EQ(calendar.totalDays, c.days);
    const auto cells = Cells(calendar);
    ASSERT_EQ(static_cast<int>(cells.size()), c.days);
    EXPECT_EQ(cells.back()->dayNumber, c.days);
    EXPECT_EQ(cells.back()->gameObject().name(), "DailyItem" + std::to_string(c.days));
    EXPECT_FLOAT_EQ(PanelHeight(calendar), c.days <= 30 ? kFullHeight - 150 : kFullHeight);
    EXPECT_EQ(calendar.checkInDays->text(), "0/" + std::to_string(c.days) + " Days");
    CloseAll();
  }
}

TEST_F(DailyCheckInTest, SevenCheckInsOfA31DayMonthFillTheBarTo17PercentWhereTheFirstBoxStands) {
  SetNow("2026-12-12T12:00:00");
  // Eight flags are written, but the one of 30 November belongs to another month, which leaves
  // seven.
  for (const char* d : {"20261201", "20261202", "20261204", "20261205", "20261208", "20261209",
                        "20261211", "20261130"})  // last month's day does not count
    CheckIn(d);
  DailyCheckInDialog& calendar = OpenCalendar();
  EXPECT_EQ(calendar.checkInDays->text(), "7/31 Days");
  // The fill is not the plain share of days, as 7/31 would be about 0.23. It is the mark at which
  // the first box stands, so the bar reaches the box just when it opens.
  EXPECT_FLOAT_EQ(calendar.progressBarImage->fillAmount, 0.17f);
  const auto& bar = engine::RectTransform::Of(calendar.progressBarImage->gameObject());
  const float h = bar.sizeDelta.y;
  // Height is measured from the bar's middle: go down half the bar, up 17 percent of it, then 20
  // more. For a bar 1000 high that is 170 - 500 + 20 = -310 from the bar's own position.
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(calendar.dailyPack1->gameObject()).anchoredPosition().y,
                  bar.anchoredPosition().y + h * 17 / 100 - h / 2 + 20);
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(calendar.dailyPack1->gameObject()).anchoredPosition().x,
                  bar.anchoredPosition().x + 10);
  EXPECT_TRUE(calendar.dailyPack1->IsReady());
  EXPECT_TRUE(Shown(calendar.dailyPack1->lightBorder));
  // The second box needs 14 days, so at 7 it stays grey.
  EXPECT_FALSE(calendar.dailyPack2->IsReady());
  EXPECT_EQ(calendar.dailyPack2->iconImage->material, calendar.uiGrayMaterial);
  EXPECT_EQ(calendar.dailyPack2->labelText->text(), "14 Days");

  // The cells: past days dimmed, claimed ones ticked, today's reward and amount.
  const auto cells = Cells(calendar);
  EXPECT_TRUE(Shown(cells[0]->claimed));
  EXPECT_TRUE(Shown(cells[2]->mask)) << "day 3 is past";
  EXPECT_FALSE(Shown(cells[2]->claimed));
  EXPECT_FALSE(Shown(cells[11]->mask)) << "today";
  EXPECT_EQ(cells[11]->bgImage->sprite, cells[11]->currentDayBgSprite);
  EXPECT_EQ(cells[11]->titleText->text(), "Day12");
  EXPECT_EQ(cells[11]->amonutText->text(), "x2") << "day 12 gives two health packs";
}

TEST_F(DailyCheckInTest, DayCellsShowTheirRewardsAsTheCatalogueHasThem) {
  struct Case {
    int day;
    const char* amount;
    bool halfScale;
  };
  SetNow("2026-12-01T09:00:00");
  DailyCheckInDialog& calendar = OpenCalendar();
  const auto cells = Cells(calendar);
  // Hours and coins keep the icon at full scale, while boosters counted in pieces show it at half.
  // Hours come from seconds: day 1 gives 1800 seconds of lives, which reads x0.5h.
  for (const Case c : {Case{1, "x0.5h", false}, Case{7, "x50", false}, Case{8, "x1h", false},
                       Case{21, "x150", false}, Case{29, "x1.5h", false}, Case{30, "x3", true},
                       Case{31, "x3", true}, Case{2, "x1", true}}) {
    SCOPED_TRACE(c.day);
    DailyItem& cell = *cells[c.day - 1];
    EXPECT_EQ(cell.amonutText->text(), c.amount);
    EXPECT_FLOAT_EQ(cell.iconImage->transform().localScale().x, c.halfScale ? 0.5f : 1.0f);
  }
  EXPECT_EQ(cells[29]->iconImage->sprite, cells[29]->bulletPackSprite);
  EXPECT_EQ(cells[30]->iconImage->sprite, cells[30]->shieldIconSprite);
}

TEST_F(DailyCheckInTest, AClaimPressedTwiceWithinTheSecondPaysOnceAndMarksTheDayAtOnce) {
  SetNow("2026-12-07T10:00:00");
  DailyCheckInDialog& calendar = OpenCalendar();
  const int coins = Coins();
  Press(calendar.gameObject(), "CheckInButton");
  EXPECT_TRUE(CheckedIn("20261207")) << "marked with the press";
  Press(calendar.gameObject(), "CheckInButton");
  Run(0.5, kFrame);
  // Two presses have led to one reward dialog on top of the calendar. The day was already marked
  // when the second press came.
  EXPECT_EQ(Opened(),
            (std::vector<std::string>{"DailyCheckInDialog(Clone)", "EarnItemDialog(Clone)"}));
  EXPECT_EQ(TopReward()->amount, 50);
  // A third press, made while the reward is still showing, must not add another one behind it.
  Press(calendar.gameObject(), "CheckInButton");
  // The coins are paid as the reward lands, so they are read only after this call, which also runs
  // the time for the flight.
  EXPECT_EQ(CloseRewards(), 1);
  EXPECT_EQ(Coins(), coins + 50);

  // A second later the claim button looks claimed and stands alone in the middle.
  Run(1, kFrame);
  EXPECT_EQ(calendar.checkInButton->material, calendar.uiGrayMaterial);
  EXPECT_FALSE(Shown(calendar.AdsCheckInButton));
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(*calendar.CheckInButton).anchoredPosition().x, 0);
  EXPECT_EQ(calendar.checkInDays->text(), "1/31 Days");
  Press(calendar.gameObject(), "CheckInButton");
  Run(0.5, kFrame);
  EXPECT_EQ(CloseRewards(), 0);
  EXPECT_EQ(Coins(), coins + 50);
}

TEST_F(DailyCheckInTest, AClaimJustBeforeMidnightPaysAndMarksThatDayAndTheDialogTurnsToTheNext) {
  SetNow("2026-12-31T23:59:59");
  // The clock now stands at 59.9 seconds. Opening the calendar runs a few more frames, to about
  // 59.97, so the press still falls on 31 December and the 0.2 seconds after it cross midnight.
  Advance(0.9);
  DailyCheckInDialog& calendar = OpenCalendar();
  Press(calendar.gameObject(), "CheckInButton");
  Run(0.2, kFrame);  // past midnight now
  EXPECT_TRUE(CheckedIn("20261231"));
  EXPECT_FALSE(CheckedIn("20270101"));
  // Checked first, because reading an empty optional on the next line would be undefined.
  ASSERT_TRUE(TopReward().has_value());
  EXPECT_EQ(TopReward()->kind, "Shield") << "day 31's reward";
  EXPECT_EQ(TopReward()->amount, 3);
  CloseRewards();
  EXPECT_EQ(Stock("Shield"), 3);

  Run(1, kFrame);  // the refresh reads the new day: a new month with nothing claimed
  EXPECT_EQ(calendar.checkInDays->text(), "0/31 Days");
  EXPECT_EQ(calendar.checkInButton->material, calendar.spriteDefaultMaterial);
  EXPECT_FALSE(calendar.dailyPack1->IsReady());
  // The same open dialog takes a second claim, since the new day has no flag yet. It pays day 1 of
  // January, 1800 seconds of lives.
  Press(calendar.gameObject(), "CheckInButton");
  Run(0.2, kFrame);
  ASSERT_TRUE(TopReward().has_value());
  EXPECT_EQ(TopReward()->kind, "Lives");
  EXPECT_EQ(TopReward()->amount, 1800);
  EXPECT_TRUE(CheckedIn("20270101"));
}

TEST_F(DailyCheckInTest, ACalendarLeftOpenIntoAShorterMonthDropsTheDaysItNoLongerHas) {
  SetNow("2027-01-31T23:59:59");
  DailyCheckInDialog& calendar = OpenCalendar();
  ASSERT_EQ(Cells(calendar).size(), 31u);
  Press(calendar.gameObject(), "CheckInButton");
  // Starting from 23:59:59, this passes midnight and also the calendar's refresh, which then finds
  // a February of 28 days.
  Run(1.2, kFrame);
  EXPECT_TRUE(CheckedIn("20270131"));
  EXPECT_EQ(calendar.totalDays, 28);
  EXPECT_EQ(Cells(calendar).size(), 28u);
  EXPECT_FLOAT_EQ(PanelHeight(calendar), kFullHeight - 150);
  EXPECT_EQ(calendar.checkInDays->text(), "0/28 Days");
}

TEST_F(DailyCheckInTest, TheDoubledClaimPaysTwiceTheDayOnlyForAnEarnedAdOrInDebugMode) {
  struct Case {
    const char* name;
    bool debug, rewarded, interstitial;
    const char* answer;  // the plug-in's answer, or null
    bool ok;
    int coins;  // paid for day 7
    // The plug-in call expected as a report; empty when no ad was watched to its end.
    std::vector<PluginValue> event;
  };
  const std::vector<Case> cases{
      {"video watched",
       false,
       true,
       false,
       "onRewardedAdClosed",
       true,
       100,
       {"WatchVideoAds", "DoubleClaimDailyBonus"}},
      {"video closed early", false, true, false, "onRewardedAdClosed", false, 0, {}},
      {"interstitial instead",
       false,
       false,
       true,
       "onInterstitialAdClosed",
       true,
       100,
       {"WatchInterstitialAds", "DoubleClaimDailyBonus"}},
      {"debug mode, no ad", true, false, false, nullptr, true, 100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetNow("2026-12-07T10:00:00");
    // Each round starts from the same state: day 7 unclaimed, no coins, and the ads and debug flag
    // of its own case. The ads are set before the calendar opens, since they decide whether the
    // doubled claim is shown.
    GamePlayerPrefs::DeleteKey(std::string(K::CheckInPrefix) + "20261207");
    GamePlayerPrefs::SetInt(K::CoinsNumber, 0);
    GameManager::isDebugMode = c.debug;
    AdsLoaded(c.rewarded, c.interstitial);
    DailyCheckInDialog& calendar = OpenCalendar();
    EXPECT_TRUE(Shown(calendar.AdsCheckInButton));
    scripted.ClearCalls();
    Press(calendar.gameObject(), "AdsCheckInButton");
    if (c.answer) {
      // Unlike the plain claim, this one marks the day only when the ad has been answered.
      EXPECT_FALSE(CheckedIn("20261207")) << "nothing before the ad's answer";
      // The two answers differ in shape: a rewarded video says whether it was earned, while an
      // interstitial brings no such flag.
      if (std::string(c.answer) == "onInterstitialAdClosed")
        Answer(c.answer, {"Sim"});  // an interstitial shown is an interstitial watched
      else
        Answer(c.answer, {c.ok, "Sim"});
    }
    Run(0.2, kFrame);
    CloseRewards();
    // Day 7 gives 50 coins, doubled to 100. A video closed early pays nothing and leaves the day
    // unmarked, so it can still be claimed.
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(CheckedIn("20261207"), c.coins > 0);
    if (!c.event.empty()) {
      EXPECT_TRUE(Reported(c.event));
    }
    // Reads as an implication: where the case names no event, the plug-in must have received no
    // report at all.
    EXPECT_TRUE(CallsOf("UMEvent").empty() || !c.event.empty()) << "no event without an ad";
    CloseAll();
  }
}

TEST_F(DailyCheckInTest, WithNoAdReadyTheDoubledClaimIsHiddenAndTheClaimStandsInTheMiddle) {
  AdsLoaded(false, false);
  DailyCheckInDialog& calendar = OpenCalendar();
  EXPECT_FALSE(Shown(calendar.AdsCheckInButton));
  EXPECT_FLOAT_EQ(engine::RectTransform::Of(*calendar.CheckInButton).anchoredPosition().x, 0);
  EXPECT_EQ(calendar.checkInButton->material, calendar.spriteDefaultMaterial);
}

TEST_F(DailyCheckInTest, AClaimWithNoSceneToShowItsRewardInStillPaysIt) {
  SetNow("2026-12-07T10:00:00");
  engine::GameObject& canvas = engine().CreateGameObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  // The dialog is put straight on a canvas instead of being opened through a level scene, so it
  // has no parent scene on which to open a reward dialog.
  engine::GameObject* loose = engine().Instantiate(DailyCheckInDialog::kPath, &canvas.transform());
  ASSERT_NE(loose, nullptr);
  Run(2 * kFrame, kFrame);
  auto* calendar = loose->GetComponent<DailyCheckInDialog>();
  ASSERT_FALSE(calendar->parentScene);
  Press(*loose, "CheckInButton");
  Run(0.2, kFrame);
  // The 50 coins are there without any reward dialog having been closed.
  EXPECT_EQ(Coins(), 50);
  EXPECT_TRUE(CheckedIn("20261207"));
}

TEST_F(DailyCheckInTest, EachGiftBoxGivesItsThreeRewardsOnceAMonthEvenWhenLeftHalfWay) {
  SetNow("2026-12-21T10:00:00");
  // Days below ten get a leading zero, so 5 becomes 20261205. The 21st, today, stays unclaimed,
  // which leaves 20 days: enough for the boxes at 7 and 14, one short for the third.
  for (int d = 1; d <= 20; ++d)
    CheckIn("202612" + std::string(d < 10 ? "0" : "") + std::to_string(d));
  DailyCheckInDialog& calendar = OpenCalendar();
  DailyPack& box1 = *calendar.dailyPack1;
  EXPECT_TRUE(box1.IsReady());
  EXPECT_TRUE(calendar.dailyPack2->IsReady());
  EXPECT_FALSE(calendar.dailyPack3->IsReady()) << "21 days open the third";

  // Box 1: a life pass, five bullet packs and 60 coins, one dialog after the other.
  box1.OnButtonPressed();
  box1.OnButtonPressed();  // pressed again while its rewards show: nothing more
  Run(3 * kFrame, kFrame);
  EXPECT_EQ(TopReward()->kind, "Lives");
  EXPECT_EQ(TopReward()->amount, 10800);
  // The three rewards follow each other, and each is paid as its dialog closes. The life pass of
  // 10800 seconds is three hours.
  EXPECT_EQ(CloseRewards(), 3);
  EXPECT_EQ(Stock("BulletPack"), 5);
  EXPECT_EQ(Coins(), 60);
  EXPECT_TRUE(PlayerInfoManager::HasReceiveCheckInGiftBox(1));
  EXPECT_FALSE(box1.IsReady());
  EXPECT_EQ(box1.iconImage->sprite, box1.gifBox1OpenSprite);
  box1.OnButtonPressed();
  Run(3 * kFrame, kFrame);
  EXPECT_EQ(CloseRewards(), 0);

  // Box 2 left after its first reward (the calendar closed under it): still ready, and it
  // gives the other two, not the first again.
  calendar.dailyPack2->OnButtonPressed();
  Run(3 * kFrame, kFrame);
  EXPECT_EQ(TopReward()->kind, "BulletPack");
  calendar.Close();
  Run(3 * kFrame, kFrame);
  // The reward outlives its calendar and still pays its five bullet packs, 5 + 5 = 10, but the
  // chain ends there and the box is not yet marked as received.
  EXPECT_EQ(CloseRewards(), 1);
  EXPECT_EQ(Stock("BulletPack"), 10);
  EXPECT_FALSE(PlayerInfoManager::HasReceiveCheckInGiftBox(2));
  // A new calendar object knows how far the box had got, so that progress is not held in the
  // dialog that was closed.
  DailyCheckInDialog& again = OpenCalendar();
  EXPECT_TRUE(again.dailyPack2->IsReady());
  again.dailyPack2->OnButtonPressed();
  Run(3 * kFrame, kFrame);
  EXPECT_EQ(TopReward()->kind, "Shield");
  EXPECT_EQ(CloseRewards(), 2);
  // Still 10: the first reward was not given again.
  EXPECT_EQ(Stock("BulletPack"), 10);
  EXPECT_EQ(Stock("Shield"), 5);
  EXPECT_EQ(Coins(), 60 + 120);
  EXPECT_TRUE(PlayerInfoManager::HasReceiveCheckInGiftBox(2));
  CloseAll();

  // A new month: nothing checked in, every box locked again.
  SetNow("2027-01-05T10:00:00");
  DailyCheckInDialog& january = OpenCalendar();
  EXPECT_EQ(january.checkInDays->text(), "0/31 Days");
  // The gifts taken in December do not matter here. With no day of January claimed, each box is
  // locked and has its first background again.
  for (DailyPack* box :
       {january.dailyPack1.Get(), january.dailyPack2.Get(), january.dailyPack3.Get()}) {
    EXPECT_FALSE(box->IsReady());
    EXPECT_FALSE(Shown(box->lightBorder));
    EXPECT_EQ(box->bgImage->sprite, box->gifBoxBg1);
  }
}

}  // namespace
}  // namespace game::testing
