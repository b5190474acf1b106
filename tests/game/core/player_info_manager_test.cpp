/*
 * Checks the player's daily counters, waiting times, booster stock and monthly check-ins, all of
 * which PlayerInfoManager keeps in the preferences. Its operations are static and hold their state
 * in the store, so a test prepares a case by writing keys and moving the clock, then asks a
 * question. Daily limits follow the local calendar day, while waits are measured from a stored
 * stamp. The rate prompt and the interstitials also ask the bridge about the player.
 */
#include "game/core/player_info_manager.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/core/game_player_prefs_keys.hpp"
#include "tests/game/core/core_fixture.hpp"

namespace game {
namespace {

using K = GamePlayerPrefsKeys;
using M = PlayerInfoManager;

class PlayerInfoTest : public testing::CoreTest {
 protected:
  // The fallback is a text no counter can hold, so a missing key is not mistaken for an empty
  // value.
  std::string Stored(const std::string& key) { return GamePlayerPrefs::GetString(key, "<absent>"); }
  // A stamp written `secondsAgo` before now.
  void StampAgo(const std::string& key, double secondsAgo) {
    // Goes through double so that fractions of a second are accepted, then casts to the clock's
    // own unit, which SetDate needs.
    GamePlayerPrefs::SetDate(
        key, Now() - std::chrono::duration_cast<std::chrono::system_clock::duration>(
                         std::chrono::duration<double>(secondsAgo)));
  }
  // Created on first use, so tests that never call it run without a bridge.
  testing::RecordingBridge& Bridge() {
    if (!bridge_)
      bridge_ = &engine().CreateGameObject("Bridge").AddComponent<testing::RecordingBridge>();
    return *bridge_;
  }

 private:
  testing::RecordingBridge* bridge_ = nullptr;
};

TEST_F(PlayerInfoTest, DailyCountersCountTodayAndRestartOnAnotherDay) {
  SetNow("2026-12-22T23:59:00");
  // The return value is the count before the change, while the store already holds the new one: 0
  // comes back and "20261222:1" is stored. A change of 0 therefore just reads the count.
  EXPECT_EQ(M::UpdateReviveByVideoNumber(1), 0);
  EXPECT_EQ(Stored(K::ReviveByVideoNumber), "20261222:1");
  EXPECT_EQ(M::UpdateReviveByVideoNumber(1), 1);
  EXPECT_EQ(Stored(K::ReviveByVideoNumber), "20261222:2");
  EXPECT_EQ(M::UpdateReviveByVideoNumber(0), 2);
  EXPECT_EQ(M::TodayCount(K::ReviveByVideoNumber), 2);

  // 23:59 plus 120 s is 00:01 on the 23rd, so the day in the stored text no longer matches and the
  // count reads as 0.
  Advance(120);  // past local midnight (UTC is still on the 22nd)
  EXPECT_EQ(M::TodayCount(K::ReviveByVideoNumber), 0);
  EXPECT_EQ(Stored(K::ReviveByVideoNumber), "20261222:2");  // reading does not rewrite
  EXPECT_EQ(M::UpdateReviveByVideoNumber(0), 0);
  EXPECT_EQ(Stored(K::ReviveByVideoNumber), "20261223:0");

  // Texts that are not counters.
  GamePlayerPrefs::SetString(K::DailyWatchVideoNumber, "garbage");
  // Text without the "day:count" form is never overwritten, so this counter stays at 0. Today's
  // day with a bad count, as in the next case, is repaired by the next update.
  EXPECT_EQ(M::UpdateDailyWatchVideoNumber(1), 0);
  EXPECT_EQ(Stored(K::DailyWatchVideoNumber), "garbage");  // left as it is
  GamePlayerPrefs::SetString(K::AddLivesByVideoNumber, "20261223:x");
  EXPECT_EQ(M::UpdateAddLivesByVideoNumber(1), 0);
  EXPECT_EQ(Stored(K::AddLivesByVideoNumber), "20261223:1");  // counted again from 0

  // Each last-time operation counts one more, then records now.
  M::UpdateWatchLuckyWheelVideoTime();
  M::UpdateWatchLuckyWheelVideoTime();
  EXPECT_EQ(Stored(K::SpinLuckyWheelByVideoNumber), "20261223:2");
  // The clock moves only when the test moves it, so the elapsed time is exactly 0.
  EXPECT_EQ(M::ElapsedSince(K::LastWatchLuckyWheelVideoTime), 0.0);
}

// Both limits are strict: 60 s is still too soon and 61 s is enough; a 60th video is allowed after
// 59, a 61st is not.
TEST_F(PlayerInfoTest, ReviveVideosNeedAMinuteBetweenThem) {
  struct Case {
    double secondsSinceLast;  // < 0: never watched
    int countToday;
    bool allowed;
  };
  const Case cases[] = {
      {-1, 0, true}, {30, 1, false}, {60, 1, false}, {61, 1, true}, {61, 59, true}, {61, 60, false},
  };
  for (const Case& c : cases) {
    GamePlayerPrefs::DeleteAll();
    if (c.secondsSinceLast >= 0) StampAgo(K::LastWatchReviveVideoTime, c.secondsSinceLast);
    // The counter must carry today's day, or it would read as 0 and the case of 60 would wrongly
    // be allowed.
    GamePlayerPrefs::SetString(K::ReviveByVideoNumber,
                               DayText() + ":" + std::to_string(c.countToday));
    EXPECT_EQ(M::CanWatchReviveVideo(), c.allowed) << c.secondsSinceLast << " s, " << c.countToday;
  }
}

// The wait grows by 10,800 s with each showing: shown twice gives 3 * 10,800 = 32,400 s, refused
// at exactly that and allowed one second later. A player who has rated is refused after three
// showings, however long ago the last one was; one who has not rated has no such limit at five.
TEST_F(PlayerInfoTest, TheRatePromptWaitsLongerAfterEveryShowing) {
  struct Case {
    bool rated;
    int shown;
    double secondsSinceLast;  // < 0: never shown
    bool allowed;
  };
  const Case cases[] = {
      {false, 0, -1, true},     {false, 0, 10800, false}, {false, 0, 10801, true},
      {false, 2, 32400, false}, {false, 2, 32401, true},  {false, 5, 64801, true},
      {true, 2, 32401, true},   {true, 3, 1e7, false},    {true, 3, -1, false},
  };
  for (const Case& c : cases) {
    GamePlayerPrefs::DeleteAll();
    // Whether the player has rated comes from the bridge, so DeleteAll does not reset it and each
    // case must set it.
    Bridge().rated = c.rated;
    GamePlayerPrefs::SetInt(K::ShowRateDialogNumber, c.shown);
    if (c.secondsSinceLast >= 0) StampAgo(K::LastShowRateDialogTime, c.secondsSinceLast);
    EXPECT_EQ(M::CanShowRateDialog(), c.allowed)
        << "rated " << c.rated << ", shown " << c.shown << ", " << c.secondsSinceLast << " s";
  }
}

TEST_F(PlayerInfoTest, OtherQuestionsAndTheirWaits) {
  // End-of-level interstitials: two minutes apart, never for paying players.
  EXPECT_TRUE(M::CanShowFullAdsAtEndGame());
  M::UpdateShowFullAdsAtEndGame();
  Advance(120);
  EXPECT_FALSE(M::CanShowFullAdsAtEndGame());
  Advance(1);
  EXPECT_TRUE(M::CanShowFullAdsAtEndGame());
  // The wait is already over at this point, so the refusal can come only from the paying player.
  Bridge().payUser = true;
  EXPECT_FALSE(M::CanShowFullAdsAtEndGame());

  // The level map's world page: only while a daily feature has something to claim.
  EXPECT_FALSE(M::CanBackHomePage());
  GameManager::levelWidgetAvailableTips = true;
  EXPECT_TRUE(M::CanBackHomePage());
  M::UpdateBackHomePageTime();
  // 500 s is too soon; 500 + 101 = 601 s is enough.
  Advance(500);
  EXPECT_FALSE(M::CanBackHomePage());
  Advance(101);
  EXPECT_TRUE(M::CanBackHomePage());

  // Add-lives videos: five a day, no interval.
  EXPECT_TRUE(M::CanWatchAddLivesVideo());
  // Five updates at the same instant show that only the count limits these videos. A day later the
  // counter belongs to yesterday and starts again.
  for (int i = 0; i < 5; ++i) M::UpdateWatchAddLivesVideoTime();
  EXPECT_FALSE(M::CanWatchAddLivesVideo());
  Advance(86400);
  EXPECT_TRUE(M::CanWatchAddLivesVideo());

  // Free daily challenges: three a day.
  SetNow("2026-12-22T09:00:00");
  for (int i = 0; i < 2; ++i) M::UpdateDailyChallengeTime();
  EXPECT_TRUE(M::CanFreeDailyChallenge());
  M::UpdateDailyChallengeTime();
  EXPECT_FALSE(M::CanFreeDailyChallenge());
  // Only about 15 hours after the last challenge: the limit ends at local midnight, not after 24
  // hours.
  SetNow("2026-12-23T00:00:01");
  EXPECT_TRUE(M::CanFreeDailyChallenge());
}

TEST_F(PlayerInfoTest, BoosterStockNeverGoesBelowZero) {
  struct Case {
    int stock;  // < 0: none stored
    int change;
    int expect;
  };
  // A missing stock counts as 0, and the result is written even when nothing changes: none stored
  // with -1 gives a stored 0.
  const Case cases[] = {{3, -5, 0}, {3, -3, 0}, {3, 2, 5}, {-1, 4, 4}, {-1, -1, 0}, {0, 0, 0}};
  for (const Case& c : cases) {
    GamePlayerPrefs::DeleteKey("number_boosters_Shield");
    if (c.stock >= 0) GamePlayerPrefs::SetInt("number_boosters_Shield", c.stock);
    M::UpdateBoosterNumber(c.change, "Shield");
    EXPECT_EQ(GamePlayerPrefs::GetInt("number_boosters_Shield", -1), c.expect)
        << c.stock << " + " << c.change;
  }
  EXPECT_FALSE(GamePlayerPrefs::HasKey("number_boosters_Magnetic"));
}

TEST_F(PlayerInfoTest, CheckInDaysCountOnlyThisMonth) {
  // One day of November and four of December, written directly so that the clock need not visit
  // each day.
  for (const char* day : {"20261130", "20261201", "20261203", "20261215", "20261216"})
    GamePlayerPrefs::SetInt(std::string(K::CheckInPrefix) + day, 1);
  struct Case {
    const char* now;
    int expect;
  };
  const Case cases[] = {
      {"2026-12-01T00:00:00", 1},                              // the 1st counts only day 1
      {"2026-12-14T23:59:59", 2}, {"2026-12-15T08:00:00", 3},  // days after today do not count
      {"2026-11-30T12:00:00", 1}, {"2027-01-20T12:00:00", 0},
  };
  for (const Case& c : cases) {
    SetNow(c.now);
    // On the 14th only the 1st and 3rd count; on the 15th that day joins them, making 3. The 16th
    // is still ahead in both cases.
    EXPECT_EQ(M::GetTotalCheckInDays(), c.expect) << c.now;
  }

  SetNow("2026-12-22T10:00:00");
  M::CheckInToday();
  EXPECT_TRUE(M::HasCheckIn("20261222"));
  EXPECT_FALSE(M::HasCheckIn("20261221"));
  EXPECT_EQ(M::GetTotalCheckInDays(), 5);  // the 1st, 3rd, 15th, 16th and 22nd

  // Gift boxes are per month; box 3 clears last month's day records and keeps this month's.
  EXPECT_FALSE(M::HasReceiveCheckInGiftBox(1));
  M::ReceiveCheckInGiftBox(1);
  EXPECT_TRUE(M::HasReceiveCheckInGiftBox(1));
  EXPECT_TRUE(GamePlayerPrefs::HasKey("checkInGiftBox_202612_1"));
  EXPECT_TRUE(M::HasCheckIn("20261130"));
  // Box 1 left the November record in place, as the line above shows; only box 3 triggers the
  // clearing.
  M::ReceiveCheckInGiftBox(3);
  EXPECT_FALSE(M::HasCheckIn("20261130"));
  EXPECT_EQ(M::GetTotalCheckInDays(), 5);
  SetNow("2027-01-02T10:00:00");
  // The box's key contains the month, so a new month makes it claimable again without deleting
  // anything.
  EXPECT_FALSE(M::HasReceiveCheckInGiftBox(1));
  // In January the previous month is December of the year before.
  M::DeleteLastMonthCheckInInfo();
  EXPECT_FALSE(M::HasCheckIn("20261201"));
}

}  // namespace
}  // namespace game
