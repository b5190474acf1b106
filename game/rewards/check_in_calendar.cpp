/*
 * Stateless arithmetic behind the check-in bar; the gift boxes are placed with the bar's own
 * formula, so box and bar agree at 7, 14 and 21 check-ins.
 */
#include "game/rewards/check_in_calendar.hpp"

#include <algorithm>

#include "game/core/player_info_manager.hpp"
#include "game/core/stored_date.hpp"

namespace game {

int CheckInCalendar::DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month outside 1 to 12 is clamped, so the table index stays in range.
  const int m = std::clamp(month, 1, 12);
  if (m == 2) {
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return leap ? 29 : 28;
  }
  return kDays[m - 1];
}

int CheckInCalendar::Progress(int checkIns, int totalDays) {
  int denominator = totalDays;
  // The divisor changes with the count, so the bar isn't linear: for 30 days, 7 gives 700 / 40 =
  // 17, 14 gives 1400 / 28 = 50, 21 gives 2100 / 25 = 84.
  if (checkIns <= 7)
    denominator = totalDays + 10;
  else if (checkIns <= 14)
    denominator = totalDays - 2;
  else if (checkIns <= 21)
    denominator = totalDays - 5;
  else if (checkIns <= 25)
    denominator = totalDays - 4 + (checkIns - 22);  // 22: -4, 23: -3, 24: -2, 25: -1
  return denominator > 0 ? checkIns * 100 / denominator : 0;
}

int CheckInCalendar::GiftBoxPercent(int gifLevel, int totalDays) {
  return Progress(std::clamp(gifLevel, 1, 3) * kDaysPerGiftBox, totalDays);
}

engine::LocalDateTime CheckInCalendar::Today() {
  return engine::ToLocal(PlayerInfoManager::Now());
}

std::string CheckInCalendar::DayKey(const engine::LocalDateTime& today, int day) {
  return StoredDate::MonthText(today) + (day < 10 ? "0" : "") + std::to_string(day);
}

}  // namespace game
