#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "game/core/daily_challenge_system.hpp"
#include "game/core/daily_watch_video_system.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/lucky_wheel_system.hpp"
#include "game/core/player_info_manager.hpp"
#include "tests/game/core/core_fixture.hpp"

namespace game {
namespace {

using K = GamePlayerPrefsKeys;
using std::chrono::seconds;

// What a daily-feature widget hears: "wait N" or "available".
class Listener {
 public:
  void Attach(DailyCountdownSystem& system) {
    system.Subscribe(
        [this](seconds left) { heard.push_back("wait " + std::to_string(left.count())); },
        [this] { heard.push_back("available"); });
  }
  std::string Last() const { return heard.empty() ? "" : heard.back(); }
  std::vector<std::string> heard;
};

class DailySystemsTest : public testing::CoreTest {
 protected:
  template <class T>
  T& Open() {
    T& system = engine().CreateGameObject("GameManager").AddComponent<T>();
    Frame();  // Start: evaluates at once
    return system;
  }
};

TEST_F(DailySystemsTest, TheChallengeWaitsForMidnightAfterTheThirdFreePlay) {
  SetNow("2026-12-22T21:00:00");
  auto& challenge = Open<DailyChallengeSystem>();
  EXPECT_FALSE(challenge.isRunningCountdown);
  EXPECT_TRUE(GameManager::levelWidgetAvailableTips);
  Listener widget;
  widget.Attach(challenge);
  EXPECT_EQ(widget.Last(), "available");

  challenge.StartDailyChallengeLevel();
  challenge.StartDailyChallengeLevel();
  EXPECT_FALSE(challenge.isRunningCountdown);
  SetNow("2026-12-22T22:00:00");
  GameManager::levelWidgetAvailableTips = false;
  challenge.StartDailyChallengeLevel();  // the third free play, at 22:00
  EXPECT_TRUE(challenge.isRunningCountdown);
  EXPECT_EQ(widget.Last(), "wait 7200");
  Run(7199, 0.5f);
  EXPECT_EQ(widget.Last(), "wait 1");
  EXPECT_FALSE(GameManager::levelWidgetAvailableTips);
  Run(1, 0.5f);
  EXPECT_FALSE(challenge.isRunningCountdown);
  EXPECT_EQ(widget.Last(), "available");
  EXPECT_TRUE(GameManager::levelWidgetAvailableTips);
  EXPECT_TRUE(PlayerInfoManager::CanFreeDailyChallenge());  // it is the next day now
}

TEST_F(DailySystemsTest, TheDailyVideoWaitsTwentyMinutesAfterEveryVideo) {
  SetNow("2026-12-22T10:00:00");
  PlayerInfoManager::UpdateDaliyWatchVideoTime();  // watched five minutes before start-up
  Advance(300);
  auto& video = Open<DailyWatchVideoSystem>();
  EXPECT_TRUE(video.isRunningCountdown);
  EXPECT_EQ(video.timeSpan, seconds(900));

  // During the wait a new widget is told "available" until the day's third video...
  Listener first;
  first.Attach(video);
  EXPECT_EQ(first.Last(), "available");
  video.ClaimDailyBounsVideo();
  video.ClaimDailyBounsVideo();  // the third of the day
  EXPECT_EQ(video.timeSpan, seconds(1200));
  Listener second;
  second.Attach(video);
  EXPECT_EQ(second.Last(), "wait 1200");
  EXPECT_EQ(first.Last(), "wait 1200");  // a subscription reports to everyone
  Run(1200);
  EXPECT_EQ(second.Last(), "available");
  EXPECT_FALSE(video.isRunningCountdown);
}

TEST_F(DailySystemsTest, TheWheelWaitsSixHoursAfterTheThirdVideoSpin) {
  auto& wheel = Open<LuckyWheelSystem>();
  Listener widget;
  widget.Attach(wheel);
  EXPECT_EQ(widget.heard, (std::vector<std::string>{"available"}));
  wheel.SpinLuckyWheelByVideo();
  wheel.SpinLuckyWheelByVideo();
  EXPECT_FALSE(wheel.isRunningCountdown);
  EXPECT_EQ(widget.Last(), "available");
  wheel.SpinLuckyWheelByVideo();
  EXPECT_TRUE(wheel.isRunningCountdown);
  EXPECT_EQ(widget.Last(), "wait 21600");
  Run(3, 1.0f);
  EXPECT_EQ(widget.Last(), "wait 21597");
}

TEST_F(DailySystemsTest, ResumingAfterTheBackgroundReevaluatesAtOnce) {
  SetNow("2026-12-22T10:00:00");
  PlayerInfoManager::UpdateDaliyWatchVideoTime();
  auto& video = Open<DailyWatchVideoSystem>();
  Listener widget;
  widget.Attach(video);
  Run(10);
  EXPECT_TRUE(video.isRunningCountdown);
  engine().SendApplicationPause(true);
  Advance(1800);  // half an hour away; no frames
  engine().SendApplicationPause(false);
  EXPECT_FALSE(video.isRunningCountdown);
  EXPECT_EQ(widget.Last(), "available");

  // A clock set back cannot make the wait longer than twenty minutes.
  PlayerInfoManager::UpdateDaliyWatchVideoTime();
  Advance(-3600);
  video.UpdateCountdownInfo();
  EXPECT_EQ(video.timeSpan, seconds(1200));
}

TEST_F(DailySystemsTest, ACountdownRunsOnAcrossMidnight) {
  SetNow("2026-12-22T23:50:00");
  auto& wheel = Open<LuckyWheelSystem>();
  for (int i = 0; i < 3; ++i) wheel.SpinLuckyWheelByVideo();
  Run(1200, 1.0f);  // now 00:10 the next day: the new day's count is 0, but no re-evaluation yet
  EXPECT_TRUE(wheel.isRunningCountdown);
  EXPECT_EQ(wheel.timeSpan, seconds(21600 - 1200));
  wheel.UpdateCountdownInfo();
  EXPECT_FALSE(wheel.isRunningCountdown);
}

}  // namespace
}  // namespace game
