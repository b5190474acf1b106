#pragma once

#include <chrono>
#include <string>

#include "engine/core/component.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class VelzoGame;

// The game's local reminders. While the game is in the background the five reminders wait at
// the plug-in (day after, lives full, first life back, week after, unlimited lives ending in an
// hour); when the player comes back they are all withdrawn. Delays are worked out from the
// lives state in the preference store and the device clock, and kept out of the night: a
// reminder that would come before 09:00 is moved into the morning or left out.
//
// The SDK bridge adds it to its own object at start-up; it reaches the plug-in only through
// the bridge (VelzoGame::CreateLocalNotification, CancelNotifications), which ignores both
// when there is no plug-in.
class VelzoNotification : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr const char* TAG = "VelzoNotificaton:";

  // Reminder ids at the plug-in; a new reminder with an id replaces the old one.
  static constexpr int NotificationID_24Hour = 1;
  static constexpr int NotificationID_LivesFull = 2;
  static constexpr int NotificationID_FirstLive = 3;
  static constexpr int NotificationID_AfterWeek = 4;
  static constexpr int NotificationID_UnlimitedLivesAnHourLeft = 5;
  // Reserved; no reminder uses them.
  static constexpr int NotificationID_FortuneWheel = 6;
  static constexpr int NotificationID_DailyBonus = 7;
  static constexpr int NotificationID_Tournamanet1DayLeft = 8;
  static constexpr int NotificationID_Tournamanet6HoursLeft = 9;
  static constexpr int NotificationID_Crown1DayLeft = 10;
  static constexpr int NotificationID_Crown6HoursLeft = 11;
  static constexpr int NotificationID_League1WeekLeft = 12;
  static constexpr int NotificationID_League3DayLeft = 13;
  static constexpr int NotificationID_League1DayLeft = 14;
  static constexpr int NotificationID_League1HourLeft = 15;
  static constexpr int NotificationID_StarChest = 16;
  static constexpr int NotificationID_TreasureUnclaimed = 17;
  static constexpr int NotificationID_Treasure1DayLeft = 18;
  static constexpr int NotificationID_TreasureEndingSoon = 19;

  static constexpr const char* k24HourMessage = "Bramblix are waiting for you! Come and play now!";
  static constexpr const char* kLivesFullMessage = "Your lives are full! Come and play now!";
  static constexpr const char* kFirstLiveMessage = "You have one life restored! Come and play now!";
  static constexpr const char* kAfterWeekMessage =
      "Bramblix missed you! Come back and continue your adventure!";
  static constexpr const char* kUnlimitedLivesAnHourLeftMessage =
      "Your Unlimited Lives will end in 1 hour! Play now!";

  // Hours 0 to 8 are night.
  static constexpr int kMorningHour = 9;

  // The reminders of the current background period are scheduled.
  bool _didSetNotifications = false;
  // The application has focus.
  bool _isInFocus = false;

  // Withdraws everything at start: the game opens in focus.
  void Awake() override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;

  // Withdraws every reminder; on losing focus schedules them.
  void ActivateNotifications(bool focusStatus);
  void HandleFocus(bool focusStatus) { ActivateNotifications(focusStatus); }
  // Withdraws every reminder, then, once per background period, creates the five.
  void SetNotifications();
  // Creates the five reminders, in order.
  void CreateLocalNotification();

  void Set24HourNotification();
  void SetLivesFullNotification();
  void SetFirstLiveNotification();
  void SetAfterWeekNotification();
  void SetUnlimitedLivesAnHourLeftNotif();
  // No reminder for the lucky wheel.
  void SetFortuneWheelReminder() {}
  bool IsNotificationsEnabled() const { return true; }

  // `seconds` from now, moved out of the night to the same minute past 09:00 of that day.
  double CheckAndPostponeNightByDelay(double seconds);

  // Whether a moment falls in the night (local hour before 09:00).
  static bool IsNight(TimePoint t);
  // `t` moved forward whole hours until it is 09:00 or later.
  static TimePoint AdvanceOutOfNight(TimePoint t);

 private:
  VelzoGame* Bridge() const;
  TimePoint Now() const;
  void Log(const std::string& message, TimePoint moment) const;
  void Create(int delaySeconds, const char* message, int id);
  // Seconds until "next_reward_life_time"; 0 when it is past, missing or unreadable.
  double SecondsUntilNextLife(TimePoint now) const;
  bool UnlimitedLivesRun() const;
};

}  // namespace game
