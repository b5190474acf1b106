/*
 * Turns stored preferences into yes-or-no answers about what the player may do or be shown now.
 * The recording operations write a dated counter, a time stamp or both, and the questions later
 * read the same keys back, so each pair has to agree on its key. Current time comes from the bound
 * engine through Now, which also decides the local date that separates one day's counters and
 * check-ins from the next. Apart from the engine pointer, all state lies in GamePlayerPrefs, so
 * Bind should come before calls that depend on the device clock or the bridge.
 */
#include "game/core/player_info_manager.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/local_time.hpp"
#include "game/core/daily_counter.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/i_sdk_bridge.hpp"
#include "game/core/platform_access.hpp"
#include "game/core/stored_date.hpp"
#include "game/flow/game_manager.hpp"

namespace game {

namespace {

using K = GamePlayerPrefsKeys;

// Returns a reference so that Bind can assign through it. The pointer is not owned, and it stays
// null until the first Bind.
engine::Engine*& TheEngine() {
  static engine::Engine* engine = nullptr;
  return engine;
}

ISdkBridge* Bridge() {
  engine::Engine* e = TheEngine();
  return e ? PlatformAccess::Bridge(*e) : nullptr;
}

std::string Today() {
  return StoredDate::DayText(engine::ToLocal(PlayerInfoManager::Now()));
}

// Limits a 64-bit result to the int range; sums are formed in 64 bits first because overflow of a
// signed int is undefined.
int ClampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// Two levels of failure come out of this: no counter at all, or a counter whose day is known but
// whose count is empty. UpdateDailyCounter treats them differently.
std::optional<DailyCounter> ReadCounter(const std::string& key) {
  return DailyCounter::Parse(GamePlayerPrefs::GetString(key, ""));
}

void LogWarning(const std::string& text) {
  if (engine::Engine* e = TheEngine()) e->log().Warn(text);
}

// True when the stamp under `key` is absent or more than `seconds` old.
bool LongerAgoThan(const std::string& key, double seconds) {
  const auto elapsed = PlayerInfoManager::ElapsedSince(key);
  // The comparison is strict, so a stamp exactly `seconds` old still answers false. A stamp ahead
  // of the clock gives a negative age and also answers false until the clock has passed it by more
  // than `seconds`.
  return !elapsed || *elapsed > seconds;
}

}  // namespace

void PlayerInfoManager::Bind(engine::Engine* engine) {
  TheEngine() = engine;
}

engine::Engine* PlayerInfoManager::BoundEngine() {
  return TheEngine();
}

PlayerInfoManager::TimePoint PlayerInfoManager::Now() {
  if (engine::Engine* e = TheEngine()) return PlatformAccess::Now(*e);
  return std::chrono::system_clock::now();
}

std::optional<double> PlayerInfoManager::ElapsedSince(const std::string& key) {
  const auto stamp = GamePlayerPrefs::GetDate(key);
  if (!stamp) return std::nullopt;
  // Negative when the stamp is later than now, for example after the device clock was set back.
  return PlatformAccess::SecondsBetween(*stamp, Now());
}

// Daily counters --------------------------------------------------------------------------------

int PlayerInfoManager::UpdateDailyCounter(const std::string& key, int number) {
  // Read once, so that the comparison and the text written use the same date even if midnight
  // passes during the call.
  const std::string today = Today();
  if (!GamePlayerPrefs::HasKey(key)) {
    GamePlayerPrefs::SetString(key, today + ":" + std::to_string(number));
    return 0;
  }
  const auto counter = ReadCounter(key);
  if (!counter) return 0;  // not a counter: left as it is
  // A new day replaces the old count instead of adding to it: with "20240309:2" stored, adding 1
  // on 10 March 2024 writes "20240310:1" and returns 0.
  if (counter->day != today) {
    GamePlayerPrefs::SetString(key, today + ":" + std::to_string(number));
    return 0;
  }
  // The day matches but the count could not be read, so the entry is rebuilt from 0 and the new
  // text replaces the damaged one.
  if (!counter->count)
    LogWarning("player data: the count of \"" + key + "\" is not a number; counting from 0");
  const int old = counter->count.value_or(0);
  // With 2147483647 stored, adding 1 leaves the count at 2147483647 instead of wrapping to a
  // negative number, which would pass every limit check.
  GamePlayerPrefs::SetString(key,
                             today + ":" + std::to_string(ClampToInt(std::int64_t{old} + number)));
  return old;
}

int PlayerInfoManager::TodayCount(const std::string& key) {
  if (!GamePlayerPrefs::HasKey(key)) return 0;
  const auto counter = ReadCounter(key);
  // A missing, unreadable or outdated counter counts as 0 and is left untouched in the store,
  // which lets the questions ask without side effects.
  if (!counter || counter->day != Today()) return 0;
  return counter->count.value_or(0);
}

int PlayerInfoManager::UpdateDailyFreeChallengeNumber(int number) {
  return UpdateDailyCounter(K::DailyChallengeNumber, number);
}
int PlayerInfoManager::UpdateReviveByVideoNumber(int number) {
  return UpdateDailyCounter(K::ReviveByVideoNumber, number);
}
int PlayerInfoManager::UpdateAddLivesByVideoNumber(int number) {
  return UpdateDailyCounter(K::AddLivesByVideoNumber, number);
}
int PlayerInfoManager::UpdateSpinLuckyWheelByVideoNumber(int number) {
  return UpdateDailyCounter(K::SpinLuckyWheelByVideoNumber, number);
}
int PlayerInfoManager::UpdateDailyWatchVideoNumber(int number) {
  return UpdateDailyCounter(K::DailyWatchVideoNumber, number);
}

// Last-time stamps ------------------------------------------------------------------------------

void PlayerInfoManager::RecordNow(const std::string& key) {
  GamePlayerPrefs::SetDate(key, Now());
}

void PlayerInfoManager::UpdateDailyChallengeTime() {
  // The count goes up by one and the stamp moves together, because CanFreeDailyChallenge looks at
  // both. The count before the change is not needed here and is dropped.
  UpdateDailyFreeChallengeNumber(1);
  RecordNow(K::LastFreeDailyChallengeTime);
}
void PlayerInfoManager::UpdateWatchReviveVideoTime() {
  UpdateReviveByVideoNumber(1);
  RecordNow(K::LastWatchReviveVideoTime);
}
void PlayerInfoManager::UpdateWatchAddLivesVideoTime() {
  UpdateAddLivesByVideoNumber(1);
  RecordNow(K::LastWatchAddLivesVideoTime);
}
void PlayerInfoManager::UpdateWatchLuckyWheelVideoTime() {
  UpdateSpinLuckyWheelByVideoNumber(1);
  RecordNow(K::LastWatchLuckyWheelVideoTime);
}
void PlayerInfoManager::UpdateDaliyWatchVideoTime() {
  UpdateDailyWatchVideoNumber(1);
  RecordNow(K::LastDailyWatchVideoTime);
}
void PlayerInfoManager::UpdateShowRateDialogTime() {
  RecordNow(K::LastShowRateDialogTime);
}
void PlayerInfoManager::UpdateShowFullAdsAtEndGame() {
  RecordNow(K::LastShowFullAdsAtEndGameTime);
}
void PlayerInfoManager::UpdateBackHomePageTime() {
  RecordNow(K::LastBackHomePageTime);
}

// Questions -------------------------------------------------------------------------------------

bool PlayerInfoManager::CanFreeDailyChallenge() {
  const auto last = GamePlayerPrefs::GetDate(K::LastFreeDailyChallengeTime);
  if (!last) return true;
  // Only the day of the month is compared. The same day number in another month falls through to
  // the counter, whose full date no longer matches and therefore reads as 0.
  if (engine::ToLocal(*last).day != engine::ToLocal(Now()).day) return true;
  return TodayCount(K::DailyChallengeNumber) < GameConfig::maxFreeDailyChallengeNumber;
}

bool PlayerInfoManager::CanWatchReviveVideo() {
  const auto elapsed = ElapsedSince(K::LastWatchReviveVideoTime);
  if (!elapsed) return true;
  // Both conditions must hold: the pause since the last video is over and today's count is below
  // its limit. Without a stamp the answer is yes before the counter is looked at.
  return *elapsed > GameConfig::timeToNextWatchReviveVideo &&
         TodayCount(K::ReviveByVideoNumber) < GameConfig::maxReviveByVideoNumber;
}

bool PlayerInfoManager::CanWatchAddLivesVideo() {
  // Only the presence of the stamp matters here, not its age, so no pause is imposed between two
  // videos; the daily count is the sole limit.
  if (!GamePlayerPrefs::GetDate(K::LastWatchAddLivesVideoTime)) return true;
  return TodayCount(K::AddLivesByVideoNumber) < GameConfig::maxAddLivesByVideoNumber;
}

bool PlayerInfoManager::CanShowRateDialog() {
  const int shown = GamePlayerPrefs::GetInt(K::ShowRateDialogNumber, 0);
  ISdkBridge* bridge = Bridge();
  // The cap on prompts applies only when a bridge reports IsRateUs; without a bridge, or with a
  // false answer, only the growing wait below holds prompts back. With 2 prompts shown, that wait
  // is three times the base interval.
  if (bridge && bridge->IsRateUs() && shown >= GameConfig::maxNumberToShowRateDialog) return false;
  // The wait grows by the base interval with every prompt shown.
  return LongerAgoThan(K::LastShowRateDialogTime,
                       static_cast<double>(GameConfig::timeToShowRateDialog) * (shown + 1.0));
}

bool PlayerInfoManager::CanShowFullAdsAtEndGame() {
  // The engine reports no network state; an ad that cannot load offline is simply not ready.
  if (ISdkBridge* bridge = Bridge(); bridge && bridge->IsPayUser()) return false;
  return LongerAgoThan(K::LastShowFullAdsAtEndGameTime, GameConfig::timeToShowFullAdsAtEndGame);
}

bool PlayerInfoManager::CanBackHomePage() {
  // The flag is tested first, so while it is false the stamp is not read.
  return GameManager::levelWidgetAvailableTips &&
         LongerAgoThan(K::LastBackHomePageTime, GameConfig::timeToBackHomePage);
}

// Boosters and check-in -------------------------------------------------------------------------

void PlayerInfoManager::UpdateBoosterNumber(int amount, const std::string& boosterType) {
  const std::string key = K::NumberBoosterPrefix + boosterType;
  // The sum is made in 64 bits and then limited at both ends: a stock of 2 with an amount of -5
  // gives -3 and is stored as 0.
  const std::int64_t stock = std::int64_t{GamePlayerPrefs::GetInt(key, 0)} + amount;
  GamePlayerPrefs::SetInt(key, ClampToInt(std::max<std::int64_t>(0, stock)));
}

void PlayerInfoManager::CheckInToday() {
  // The stored 1 carries no meaning, since HasCheckIn asks only whether the key exists. Checking
  // in twice on one day writes the same key and counts once.
  GamePlayerPrefs::SetInt(K::CheckInPrefix + Today(), 1);
}

bool PlayerInfoManager::HasCheckIn(const std::string& checkData) {
  return GamePlayerPrefs::HasKey(K::CheckInPrefix + checkData);
}

int PlayerInfoManager::GetTotalCheckInDays() {
  const engine::LocalDateTime today = engine::ToLocal(Now());
  const std::string month = StoredDate::MonthText(today);
  int total = 0;
  // Counts this month's records up to and including today, so the total starts again on the first
  // of each month.
  for (int day = 1; day <= today.day; ++day) {
    // The leading zero makes the key match the one CheckInToday writes: day 7 of "202403" must
    // become "20240307".
    const std::string dd = (day < 10 ? "0" : "") + std::to_string(day);
    if (HasCheckIn(month + dd)) ++total;
  }
  return total;
}

bool PlayerInfoManager::HasReceiveCheckInGiftBox(int gitfLevel) {
  return GamePlayerPrefs::HasKey(K::CheckInGiftBoxPrefix +
                                 StoredDate::MonthText(engine::ToLocal(Now())) + "_" +
                                 std::to_string(gitfLevel));
}

void PlayerInfoManager::ReceiveCheckInGiftBox(int gitfLevel) {
  // The month is part of the key, so each box can be received again next month.
  // HasReceiveCheckInGiftBox builds the same text, and both must change together.
  GamePlayerPrefs::SetInt(K::CheckInGiftBoxPrefix + StoredDate::MonthText(engine::ToLocal(Now())) +
                              "_" + std::to_string(gitfLevel),
                          1);
  // Receiving box 3 also clears the previous month's day records; this month's records, which
  // GetTotalCheckInDays counts, are kept.
  if (gitfLevel == 3) DeleteLastMonthCheckInInfo();
}

namespace {

// The "_paid" ending keeps this progress count apart from the received mark of the same box, so
// storing partial progress does not make the box look received.
std::string GiftBoxPaidKey(int gitfLevel) {
  return K::CheckInGiftBoxPrefix +
         StoredDate::MonthText(engine::ToLocal(PlayerInfoManager::Now())) + "_" +
         std::to_string(gitfLevel) + "_paid";
}

}  // namespace

int PlayerInfoManager::GetCheckInGiftBoxPaid(int gitfLevel) {
  // Clamped on reading as well as on writing, so a stored value outside 0 to 3 cannot reach the
  // caller.
  return std::clamp(GamePlayerPrefs::GetInt(GiftBoxPaidKey(gitfLevel), 0), 0, 3);
}

void PlayerInfoManager::SetCheckInGiftBoxPaid(int gitfLevel, int paid) {
  GamePlayerPrefs::SetInt(GiftBoxPaidKey(gitfLevel), std::clamp(paid, 0, 3));
}

void PlayerInfoManager::DeleteLastMonthCheckInInfo() {
  engine::LocalDateTime last = engine::ToLocal(Now());
  last.month -= 1;
  // January steps back to December of the year before: 202401 becomes 202312. The day may not
  // exist in the earlier month, which does no harm because MonthText uses only year and month.
  if (last.month == 0) {
    last.month = 12;
    last.year -= 1;
  }
  const std::string month = StoredDate::MonthText(last);
  // Runs to 31 for every month, so no month length has to be worked out. Gift box keys have
  // another prefix and are not removed here.
  for (int day = 1; day <= 31; ++day) {
    const std::string dd = (day < 10 ? "0" : "") + std::to_string(day);
    GamePlayerPrefs::DeleteKey(K::CheckInPrefix + month + dd);
  }
}

void PlayerInfoManager::RegisterType(engine::TypeRegistry& types) {
  // Binds each operation to a text name. Bind, TodayCount, ElapsedSince and Now are not registered
  // here.
  types.RegisterStatic("PlayerInfoManager")
      .Op("UpdateDailyFreeChallengeNumber", &PlayerInfoManager::UpdateDailyFreeChallengeNumber)
      .Op("UpdateReviveByVideoNumber", &PlayerInfoManager::UpdateReviveByVideoNumber)
      .Op("UpdateAddLivesByVideoNumber", &PlayerInfoManager::UpdateAddLivesByVideoNumber)
      .Op("UpdateSpinLuckyWheelByVideoNumber",
          &PlayerInfoManager::UpdateSpinLuckyWheelByVideoNumber)
      .Op("UpdateDailyWatchVideoNumber", &PlayerInfoManager::UpdateDailyWatchVideoNumber)
      .Op("UpdateDailyChallengeTime", &PlayerInfoManager::UpdateDailyChallengeTime)
      .Op("UpdateWatchReviveVideoTime", &PlayerInfoManager::UpdateWatchReviveVideoTime)
      .Op("UpdateWatchAddLivesVideoTime", &PlayerInfoManager::UpdateWatchAddLivesVideoTime)
      .Op("UpdateWatchLuckyWheelVideoTime", &PlayerInfoManager::UpdateWatchLuckyWheelVideoTime)
      .Op("UpdateDaliyWatchVideoTime", &PlayerInfoManager::UpdateDaliyWatchVideoTime)
      .Op("UpdateShowRateDialogTime", &PlayerInfoManager::UpdateShowRateDialogTime)
      .Op("UpdateShowFullAdsAtEndGame", &PlayerInfoManager::UpdateShowFullAdsAtEndGame)
      .Op("UpdateBackHomePageTime", &PlayerInfoManager::UpdateBackHomePageTime)
      .Op("CanFreeDailyChallenge", &PlayerInfoManager::CanFreeDailyChallenge)
      .Op("CanWatchReviveVideo", &PlayerInfoManager::CanWatchReviveVideo)
      .Op("CanWatchAddLivesVideo", &PlayerInfoManager::CanWatchAddLivesVideo)
      .Op("CanShowRateDialog", &PlayerInfoManager::CanShowRateDialog)
      .Op("CanShowFullAdsAtEndGame", &PlayerInfoManager::CanShowFullAdsAtEndGame)
      .Op("CanBackHomePage", &PlayerInfoManager::CanBackHomePage)
      .Op("UpdateBoosterNumber", &PlayerInfoManager::UpdateBoosterNumber)
      .Op("CheckInToday", &PlayerInfoManager::CheckInToday)
      .Op("HasCheckIn", &PlayerInfoManager::HasCheckIn)
      .Op("GetTotalCheckInDays", &PlayerInfoManager::GetTotalCheckInDays)
      .Op("HasReceiveCheckInGiftBox", &PlayerInfoManager::HasReceiveCheckInGiftBox)
      .Op("ReceiveCheckInGiftBox", &PlayerInfoManager::ReceiveCheckInGiftBox)
      .Op("GetCheckInGiftBoxPaid", &PlayerInfoManager::GetCheckInGiftBoxPaid)
      .Op("SetCheckInGiftBoxPaid", &PlayerInfoManager::SetCheckInGiftBoxPaid)
      .Op("DeleteLastMonthCheckInInfo", &PlayerInfoManager::DeleteLastMonthCheckInInfo);
}

}  // namespace game
