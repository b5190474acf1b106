/*
 * Turns changes of application focus into reminders held at the plug-in. Losing focus cancels the
 * old batch and schedules a new one; gaining focus just cancels. The five Set methods take a fixed
 * span or the lives state from the preference store, work out a delay from Now, keep it out of the
 * night and pass it to Create. _isInFocus filters repeated focus events, and _didSetNotifications
 * limits a background period to one batch. The bridge is looked up at each use and may be null, in
 * which case nothing is sent.
 */
#include "game/platform/velzo_notification.hpp"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/local_time.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/platform_access.hpp"
#include "game/platform/velzo_game.hpp"

namespace game {

namespace {

using K = GamePlayerPrefsKeys;
using std::chrono::hours;
using std::chrono::seconds;

constexpr double kDay = 86400;
constexpr double kWeek = 604800;

// Casting a double beyond the clock's tick range is undefined, so SetLivesFullNotification tests
// its sum with WholeSeconds before it gets here.
std::chrono::system_clock::duration Seconds(double s) {
  return std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(s));
}

// A delay the plug-in can take (an int of seconds); nullopt for one beyond its range, which
// only a damaged save can produce.
std::optional<int> WholeSeconds(double s) {
  // Casting such a value to int would be undefined. NaN and infinity fail the first test, and the
  // two limits themselves are refused as well.
  if (!std::isfinite(s) || s >= static_cast<double>(std::numeric_limits<int>::max()) ||
      s <= static_cast<double>(std::numeric_limits<int>::min()))
    return std::nullopt;
  return static_cast<int>(s);  // truncated, as the reminder delays are
}

}  // namespace

void VelzoNotification::Awake() {
  // The flag starts false, so the first wake withdraws what an earlier run left at the plug-in. A
  // focus event of true that follows is then seen as a repeat.
  if (!_isInFocus) {
    _isInFocus = true;
    ActivateNotifications(true);
  }
}

void VelzoNotification::OnApplicationFocus(bool focused) {
  // A second loss of focus in a row must stop here, or ActivateNotifications would clear
  // _didSetNotifications and build the batch again.
  if (focused == _isInFocus) return;
  _isInFocus = focused;
  ActivateNotifications(focused);
}

void VelzoNotification::OnApplicationQuit() {
  // Quitting from the foreground schedules the batch here. After a loss of focus the batch is
  // already set, and the test protects it: SetNotifications cancels before it looks at the flag.
  if (!_didSetNotifications) SetNotifications();
}

void VelzoNotification::ActivateNotifications(bool focusStatus) {
  if (VelzoGame* bridge = Bridge()) bridge->CancelNotifications();
  // Has to be cleared before SetNotifications runs, which would otherwise cancel and return
  // without creating anything.
  _didSetNotifications = false;
  if (!focusStatus) SetNotifications();
}

void VelzoNotification::SetNotifications() {
  if (VelzoGame* bridge = Bridge()) bridge->CancelNotifications();
  if (_didSetNotifications) return;
  _didSetNotifications = true;
  CreateLocalNotification();
}

void VelzoNotification::CreateLocalNotification() {
  // The lives-full and first-life reminders stand back while unlimited lives run, and the last one
  // needs them running, so a batch holds at most four of the five.
  Set24HourNotification();
  SetLivesFullNotification();
  SetFirstLiveNotification();
  SetAfterWeekNotification();
  SetUnlimitedLivesAnHourLeftNotif();
}

// The reminders ------------------------------------------------------------------------------

void VelzoNotification::Set24HourNotification() {
  const TimePoint now = Now();
  // Leaving at 03:20 gives 03:20 the next day, which moves on six hours to 09:20: a delay of 30
  // hours, or 108000 seconds, if the local clock does not change in between.
  const TimePoint target = AdvanceOutOfNight(now + Seconds(kDay));
  Log(std::string(TAG) + " Create 24 hour local notification: {0}", target);
  Create(static_cast<int>(std::chrono::duration_cast<seconds>(target - now).count()),
         k24HourMessage, NotificationID_24Hour);
}

void VelzoNotification::SetLivesFullNotification() {
  if (UnlimitedLivesRun()) return;
  const TimePoint now = Now();
  const int lives = GamePlayerPrefs::GetInt(K::LivesNumber, GameConfig::maxLives);
  // The wait for the next life plus one full period for each further life missing. With three
  // lives missing that is the running timer plus two periods; with full lives and no timer it is
  // minus one period, which the next test drops.
  const double toFull =
      SecondsUntilNextLife(now) +
      static_cast<double>(GameConfig::maxLives - lives - 1) * GameConfig::timeToNextLife;
  // Checked twice: here so that the clock arithmetic below stays in range, and again afterwards
  // because the postponement can add up to nine hours.
  if (toFull <= 0 || !WholeSeconds(toFull)) return;
  const std::optional<int> delay = WholeSeconds(CheckAndPostponeNightByDelay(toFull));
  if (!delay) return;
  Log(std::string(TAG) + "Create Full Life Notification: {0}", now + seconds(*delay));
  Create(*delay, kLivesFullMessage, NotificationID_LivesFull);
}

void VelzoNotification::SetFirstLiveNotification() {
  if (UnlimitedLivesRun()) return;
  if (GamePlayerPrefs::GetInt(K::LivesNumber, GameConfig::maxLives) > 0) return;
  const TimePoint now = Now();
  const double toNext = SecondsUntilNextLife(now);
  if (toNext <= 0) return;
  // Night is judged by the moment of the life itself, while the reminder is set five seconds after
  // it, when the life is due back.
  const TimePoint nextLife = now + Seconds(toNext);
  if (IsNight(nextLife)) return;  // a life back in the night is not worth waking for
  const std::optional<int> delay = WholeSeconds(toNext + 5);
  if (!delay) return;
  Log(std::string(TAG) + "Create first level notification: {0}", nextLife);
  Create(*delay, kFirstLiveMessage, NotificationID_FirstLive);
}

void VelzoNotification::SetAfterWeekNotification() {
  const TimePoint now = Now();
  const TimePoint target = AdvanceOutOfNight(now + Seconds(kWeek));
  Log(std::string(TAG) + "Create one week notification notification: {0}", target);
  Create(static_cast<int>(std::chrono::duration_cast<seconds>(target - now).count()),
         kAfterWeekMessage, NotificationID_AfterWeek);
}

void VelzoNotification::SetUnlimitedLivesAnHourLeftNotif() {
  if (!UnlimitedLivesRun()) return;
  const TimePoint now = Now();
  // While unlimited lives run, the same stored time is read as their end. With 95 minutes 40
  // seconds left, 95 whole minutes give a delay of 35 minutes, or 2100 seconds, so the reminder
  // comes up to a minute early.
  const double minutes = std::floor(SecondsUntilNextLife(now) / 60.0);
  if (minutes <= 60) return;
  const std::optional<int> delay = WholeSeconds((minutes - 60) * 60);
  if (!delay) return;
  const TimePoint moment = now + seconds(*delay);
  if (IsNight(moment)) return;
  Log(std::string(TAG) + "Create 1h left for unlimited lives notification: {0}", moment);
  Create(*delay, kUnlimitedLivesAnHourLeftMessage, NotificationID_UnlimitedLivesAnHourLeft);
}

// Night hours --------------------------------------------------------------------------------

double VelzoNotification::CheckAndPostponeNightByDelay(double seconds) {
  const TimePoint now = Now();
  if (VelzoGame* bridge = Bridge()) {
    bridge->VelzoLog(
        std::string(TAG) + "> CheckAndPostponeNightByDelay > DateTime.Now: {0} Seconds: {1}",
        {engine::FormatLocalIso(now), std::to_string(seconds)});
  }
  const int hour = engine::ToLocal(now + Seconds(seconds)).hour;
  if (hour >= kMorningHour) return seconds;
  // Adds the hours missing to 09:00 and keeps the minutes. A delay ending at 02:15 grows by 9 *
  // 3600 - 2 * 3600 = 25200 seconds and ends at 09:15.
  return 3600.0 * kMorningHour - 3600.0 * hour + seconds;
}

bool VelzoNotification::IsNight(TimePoint t) {
  return engine::ToLocal(t).hour < kMorningHour;
}

// The local hour is read again after each step, so the result is out of the night even across a
// clock change. 00:30 becomes 09:30.
VelzoNotification::TimePoint VelzoNotification::AdvanceOutOfNight(TimePoint t) {
  while (IsNight(t)) t += hours(1);
  return t;
}

// Helpers ------------------------------------------------------------------------------------

VelzoGame* VelzoNotification::Bridge() const {
  // The bridge on the same object comes first, then the global one. Both can be missing, so
  // callers test the result.
  if (auto* sibling = GetComponent<VelzoGame>()) return sibling;
  return VelzoGame::instance;
}

VelzoNotification::TimePoint VelzoNotification::Now() const {
  return PlatformAccess::Now(engine());
}

void VelzoNotification::Log(const std::string& message, TimePoint moment) const {
  if (VelzoGame* bridge = Bridge()) bridge->VelzoLog(message, {engine::FormatLocalIso(moment)});
}

void VelzoNotification::Create(int delaySeconds, const char* message, int id) {
  // A reminder due now or in the past is dropped. The null title makes the bridge send its default
  // one.
  if (delaySeconds <= 0) return;
  if (VelzoGame* bridge = Bridge())
    bridge->CreateLocalNotification(delaySeconds, std::nullopt, false, false, message, id);
}

double VelzoNotification::SecondsUntilNextLife(TimePoint now) const {
  // Zero means no timer is running, so SetFirstLiveNotification and the unlimited-lives reminder
  // give up on it, while SetLivesFullNotification still counts whole periods.
  const auto next = GamePlayerPrefs::GetDate(K::NextRewardLifeTime);
  if (!next || *next <= now) return 0;
  return PlatformAccess::SecondsBetween(now, *next);
}

bool VelzoNotification::UnlimitedLivesRun() const {
  return GamePlayerPrefs::GetInt(K::InfiniteLifeEnabled, 0) == 1;
}

void VelzoNotification::RegisterType(engine::TypeRegistry& types) {
  types.Register<VelzoNotification>("VelzoNotification")
      .Field("_didSetNotifications", &VelzoNotification::_didSetNotifications)
      .Field("_isInFocus", &VelzoNotification::_isInFocus)
      .Op("ActivateNotifications", &VelzoNotification::ActivateNotifications)
      .Op("SetNotifications", &VelzoNotification::SetNotifications)
      .Op("CheckAndPostponeNightByDelay", &VelzoNotification::CheckAndPostponeNightByDelay);
}

}  // namespace game
