/*
 * Checks when local reminders are created and withdrawn, by setting a fake clock and stored lives,
 * sending focus or quit events, and reading the calls that reached the plug-in host. The clock and
 * the stored lives have to be in place before the event that schedules, because the delays are
 * worked out from them. The fixture turns the recorded calls into a map from reminder id to delay,
 * so a test compares whole schedules. One test calls the night rule directly, and the last runs
 * without a plug-in.
 */
#include "game/platform/velzo_notification.hpp"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/platform/velzo_game.hpp"
#include "tests/game/platform/bridge_fixture.hpp"

namespace game {
namespace {

using engine::PluginValue;
using K = GamePlayerPrefsKeys;
using N = VelzoNotification;

class VelzoNotificationTest : public testing::BridgeTest {
 protected:
  // The lives state the lives system left in the store.
  void Lives(int lives, std::optional<double> nextLifeIn, bool unlimited = false) {
    // Writes only what it is given: an empty nextLifeIn or a false unlimited leaves an older
    // stored value in place. A caller that reuses the store has to empty it first.
    GamePlayerPrefs::SetInt(K::LivesNumber, lives);
    // A negative value stores a moment already past, which is how the "next life already due" case
    // is made.
    if (nextLifeIn)
      GamePlayerPrefs::SetDate(
          K::NextRewardLifeTime,
          Now() + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                      std::chrono::duration<double>(*nextLifeIn)));
    if (unlimited) GamePlayerPrefs::SetInt(K::InfiniteLifeEnabled, 1);
  }
  VelzoNotification& Open() {
    bridge = &MakeBridge([](VelzoGame& b) { b.isDebug = true; });
    notification = bridge->GetComponent<VelzoNotification>();
    // Start-up itself sends InitGame and CancelNotifications. Dropping them here means a test sees
    // only the calls its own events cause.
    host().ClearCalls();
    return *notification;
  }
  // Delay per reminder id, of the reminders created since the last ClearCalls.
  std::map<int, int> Reminders() {
    // Argument 0 is the delay in seconds and argument 5 the id. A map would hide a reminder
    // created twice, so a repeated id is reported before it is overwritten.
    std::map<int, int> out;
    for (const auto& call : CallsOf("CreateLocalNotification")) {
      EXPECT_EQ(call.args.size(), 6u);
      const int id = *engine::AsInt(call.args[5]);
      EXPECT_EQ(out.count(id), 0u) << "reminder " << id << " created twice";
      out[id] = *engine::AsInt(call.args[0]);
    }
    return out;
  }

  // Both are filled by Open(), or by the test itself when it needs to see the start-up calls.
  VelzoGame* bridge = nullptr;
  VelzoNotification* notification = nullptr;
};

TEST_F(VelzoNotificationTest, LeavingTheGameSchedulesTheRemindersOutOfTheNight) {
  struct Case {
    const char* name;
    const char* leaveAt;
    int lives;
    std::optional<double> nextLifeIn;  // seconds; the end of unlimited lives while they run
    bool unlimited;
    std::map<int, int> expected;  // id -> delay in seconds
  };
  // Both delays are whole days, so reminders 1 and 4 fall at the same clock time as the leaving
  // and get the same shift: leaving at 08:00 adds 3600 s to each.
  constexpr int kDay = 86400, kWeek = 604800;
  // Whole maps are compared, so an id missing from a row must not be created. From 0 lives with
  // 600 s to go, full is 600 + 14 x 600 = 9000 s; 3 hours of shift make 19800. An overdue life
  // counts as 0 s, not -30, hence 600 for 13 lives. Reminder 3 comes 5 s after the life it
  // announces. Reminder 5 comes one hour before unlimited lives end, so 30 minutes left gives
  // none.
  const Case cases[] = {
      {"23:30, lives full",
       "2026-12-22T23:30:00",
       15,
       std::nullopt,
       false,
       {{1, kDay}, {4, kWeek}}},
      // 24 h later is 02:10, moved seven whole hours to 09:10.
      {"02:10, lives full",
       "2026-12-22T02:10:00",
       15,
       std::nullopt,
       false,
       {{1, kDay + 7 * 3600}, {4, kWeek + 7 * 3600}}},
      // 250 + 2 x 600 s.
      {"12 of 15 lives at noon",
       "2026-12-22T12:00:00",
       12,
       250,
       false,
       {{1, kDay}, {2, 1450}, {4, kWeek}}},
      // Full at 08:24:10, moved to 09:24:10.
      {"12 of 15 lives at 08:00",
       "2026-12-22T08:00:00",
       12,
       250,
       false,
       {{1, kDay + 3600}, {2, 1450 + 3600}, {4, kWeek + 3600}}},
      // The next life at 04:00 is in the night: no first-life reminder; full at 06:20 -> 09:20.
      {"no lives, next at 04:00",
       "2026-12-22T03:50:00",
       0,
       600,
       false,
       {{1, kDay + 6 * 3600}, {2, 19800}, {4, kWeek + 6 * 3600}}},
      {"no lives, next in 300 s",
       "2026-12-22T12:00:00",
       0,
       300,
       false,
       {{1, kDay}, {2, 300 + 14 * 600}, {3, 305}, {4, kWeek}}},
      {"next life already due",
       "2026-12-22T12:00:00",
       13,
       -30,
       false,
       {{1, kDay}, {2, 600}, {4, kWeek}}},
      {"unlimited lives end in 30 min",
       "2026-12-22T12:00:00",
       15,
       1800,
       true,
       {{1, kDay}, {4, kWeek}}},
      {"unlimited lives end in 3 h",
       "2026-12-22T12:00:00",
       15,
       3 * 3600,
       true,
       {{1, kDay}, {4, kWeek}, {5, 2 * 3600}}},
      // Two hours on is 06:00, in the night: left out, not moved.
      {"unlimited lives end in 3 h at 04:00",
       "2026-12-22T04:00:00",
       15,
       3 * 3600,
       true,
       {{1, kDay + 5 * 3600}, {4, kWeek + 5 * 3600}}},
  };
  for (const Case& c : cases) {
    // Each row starts with a new engine and an empty store. Otherwise a stored date, the unlimited
    // flag or the out-of-focus state of the row before could change the schedule.
    MakeEngine();
    UseHost(scripted);
    GamePlayerPrefs::DeleteAll();
    SetNow(c.leaveAt);
    Lives(c.lives, c.nextLifeIn, c.unlimited);
    Open();
    engine().SendApplicationFocus(false);
    EXPECT_EQ(Reminders(), c.expected) << c.name;
  }
}

// No single lives state yields all five reminders: 3 needs zero lives and 5 needs unlimited lives.
// Two schedules are therefore made without clearing the calls in between; ids 1 and 4 come twice
// and the later text replaces the earlier one in the map.
TEST_F(VelzoNotificationTest, EachReminderHasItsTextAndNoTitleSoundOrVibration) {
  SetNow("2026-12-22T12:00:00");
  Lives(0, 300);
  Open();
  engine().SendApplicationFocus(false);
  GamePlayerPrefs::DeleteAll();
  SetNow("2026-12-22T12:00:00");
  Lives(15, 3 * 3600, true);
  // Called directly because the game is already out of focus with its reminders set, and a second
  // focus loss would schedule nothing.
  notification->ActivateNotifications(false);

  std::map<int, std::string> texts;
  for (const auto& call : CallsOf("CreateLocalNotification")) {
    EXPECT_EQ(call.args[1], PluginValue{"Bramblix"});
    EXPECT_EQ(call.args[2], PluginValue{false});
    EXPECT_EQ(call.args[3], PluginValue{false});
    texts[*engine::AsInt(call.args[5])] = *engine::AsText(call.args[4]);
  }
  EXPECT_EQ(texts, (std::map<int, std::string>{
                       {1, "Bramblix are waiting for you! Come and play now!"},
                       {2, "Your lives are full! Come and play now!"},
                       {3, "You have one life restored! Come and play now!"},
                       {4, "Bramblix missed you! Come back and continue your adventure!"},
                       {5, "Your Unlimited Lives will end in 1 hour! Play now!"},
                   }));
  EXPECT_TRUE(
      Logged("Velzo VelzoNotificaton: Create 24 hour local notification: 2026-12-23T12:00:00"));
  // The log gives the time of the life itself, 12:00 + 300 s, without the 5 s that the scheduled
  // delay of 305 adds.
  EXPECT_TRUE(
      Logged("Velzo VelzoNotificaton:Create first level notification: 2026-12-22T12:05:00"));
}

// Follows one run through start-up, leaving, returning and quitting. The exact order of calls
// matters: old reminders are cancelled before new ones are created, so they cannot pile up.
TEST_F(VelzoNotificationTest, FocusWithdrawsAndSchedulesOncePerBackgroundPeriod) {
  SetNow("2026-12-22T12:00:00");
  // At start-up, in focus: everything is withdrawn.
  bridge = &MakeBridge();
  notification = bridge->GetComponent<VelzoNotification>();
  EXPECT_EQ(CallNames(), (std::vector<std::string>{"InitGame", "CancelNotifications"}));
  EXPECT_TRUE(notification->_isInFocus);

  host().ClearCalls();
  engine().SendApplicationFocus(false);
  // Losing focus cancels twice, while the quit in focus further down cancels once. With no lives
  // stored, only two reminders follow.
  EXPECT_EQ(CallNames(),
            (std::vector<std::string>{"CancelNotifications", "CancelNotifications",
                                      "CreateLocalNotification", "CreateLocalNotification"}));
  EXPECT_TRUE(notification->_didSetNotifications);

  // The same state again and a quit in the background schedule nothing more.
  host().ClearCalls();
  engine().SendApplicationFocus(false);
  engine().SendApplicationQuit();
  EXPECT_TRUE(host().Calls().empty());

  // Coming back withdraws every reminder at once.
  engine().SendApplicationFocus(true);
  EXPECT_EQ(CallNames(), std::vector<std::string>{"CancelNotifications"});
  EXPECT_FALSE(notification->_didSetNotifications);

  // Quitting in focus schedules them.
  host().ClearCalls();
  // The return to focus reset _didSetNotifications, so this quit schedules again, unlike the one
  // in the background.
  engine().SendApplicationQuit();
  EXPECT_EQ(CallNames(), (std::vector<std::string>{"CancelNotifications", "CreateLocalNotification",
                                                   "CreateLocalNotification"}));
}

TEST_F(VelzoNotificationTest, NightDelaysMoveToTheSameMinutePastNine) {
  struct Case {
    const char* now;
    double seconds;
    double expected;
  };
  // The shift is 9 minus the hour reached, in whole hours, which keeps the minutes. 03:00 + 1500 s
  // is 03:25, so 6 x 3600 is added: 23100. 23:00 + 3900 s is 00:05, so 9 x 3600 is added: 36300.
  const Case cases[] = {
      {"2026-12-22T03:00:00", 1500, 23100},        // 03:25 -> 09:25
      {"2026-12-22T12:00:00", 1500, 1500},         // 12:25: day
      {"2026-12-22T23:00:00", 3600 + 300, 36300},  // 00:05 -> 09:05
      {"2026-12-22T08:59:00", 60, 60},             // 09:00 exactly is morning
  };
  // One component serves all rows, since the method works from the clock at the time of the call
  // and SetNow is enough to change the case.
  Open();
  for (const Case& c : cases) {
    SetNow(c.now);
    EXPECT_DOUBLE_EQ(notification->CheckAndPostponeNightByDelay(c.seconds), c.expected) << c.now;
  }
}

TEST_F(VelzoNotificationTest, WithoutThePlugInNothingIsScheduled) {
  UseHost(none);
  SetNow("2026-12-22T12:00:00");
  Lives(0, 300);
  bridge = &MakeBridge();
  notification = bridge->GetComponent<VelzoNotification>();
  ASSERT_NE(notification, nullptr);
  engine().SendApplicationFocus(false);
  engine().SendApplicationQuit();
  EXPECT_TRUE(host().Calls().empty());
  // The flag is set even though no call went out: it tells that the scheduling step ran, not that
  // reminders exist.
  EXPECT_TRUE(notification->_didSetNotifications);
}

}  // namespace
}  // namespace game
