#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace game {

// The small rules over the saved profile: booster stock, check-in records, and the "may I
// show or offer this now?" questions behind videos, the rate prompt, end-of-level ads and the
// level map's opening page. Each question compares stored last-time stamps and daily counters
// with the device clock and the limits of GameConfig; each recording operation notes that the
// thing happened. Keeps nothing of its own beyond the engine it asks for the clock and bridge.
//
// Daily counters are kept as "yyyyMMdd:count" of the local date; a counter of another day is
// today's 0. The counter operations return the count before the change; 0 reads today's count.
class PlayerInfoManager {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  using TimePoint = std::chrono::system_clock::time_point;

  // The engine whose device clock is "now" and whose bridge answers the paying-user and
  // rated questions; it must outlive the binding. Unbound, the machine's clock is used and
  // there is no bridge.
  static void Bind(engine::Engine* engine);
  static void Unbind() { Bind(nullptr); }
  static engine::Engine* BoundEngine();

  // Daily counters.
  static int UpdateDailyFreeChallengeNumber(int number);
  static int UpdateReviveByVideoNumber(int number);
  static int UpdateAddLivesByVideoNumber(int number);
  static int UpdateSpinLuckyWheelByVideoNumber(int number);
  static int UpdateDailyWatchVideoNumber(int number);

  // Last-time stamps (the first five also count one more on their counter).
  static void UpdateDailyChallengeTime();
  static void UpdateWatchReviveVideoTime();
  static void UpdateWatchAddLivesVideoTime();
  static void UpdateWatchLuckyWheelVideoTime();
  static void UpdateDaliyWatchVideoTime();
  static void UpdateShowRateDialogTime();
  static void UpdateShowFullAdsAtEndGame();
  static void UpdateBackHomePageTime();

  // Questions.
  static bool CanFreeDailyChallenge();
  static bool CanWatchReviveVideo();
  static bool CanWatchAddLivesVideo();
  static bool CanShowRateDialog();
  static bool CanShowFullAdsAtEndGame();
  static bool CanBackHomePage();

  // Booster stock: stock = max(0, stock + amount); `boosterType` is a BoosterType name.
  static void UpdateBoosterNumber(int amount, const std::string& boosterType);

  // The check-in calendar. `checkData` is a "yyyyMMdd" text; gift boxes are 1 to 3.
  static void CheckInToday();
  static bool HasCheckIn(const std::string& checkData);
  static int GetTotalCheckInDays();
  static bool HasReceiveCheckInGiftBox(int gitfLevel);
  static void ReceiveCheckInGiftBox(int gitfLevel);
  // How many of gift box `gitfLevel`'s three rewards were handed out this month: a box left
  // after its first or second reward gives the rest, not the same again, when pressed later.
  static int GetCheckInGiftBoxPaid(int gitfLevel);
  static void SetCheckInGiftBoxPaid(int gitfLevel, int paid);
  // Removes the day records of the month before this one.
  static void DeleteLastMonthCheckInInfo();

  // Today's count of a daily counter, read without rewriting it.
  static int TodayCount(const std::string& key);
  // Seconds (with fraction) since the stamp under `key`; nullopt when none is stored.
  static std::optional<double> ElapsedSince(const std::string& key);
  // The device clock's "now".
  static TimePoint Now();

 private:
  static int UpdateDailyCounter(const std::string& key, int number);
  static void RecordNow(const std::string& key);
};

}  // namespace game
