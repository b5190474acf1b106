#pragma once

#include <string>

#include "engine/platform/local_time.hpp"

namespace game {

// The arithmetic of the check-in calendar: the month's length, the bar's progress for a number
// of check-ins, where the gift boxes sit on it, and today's date as the calendar reads it.
class CheckInCalendar {
 public:
  // Check-ins that open gift box 1, 2 and 3.
  static constexpr int kDaysPerGiftBox = 7;

  static int DaysInMonth(int year, int month);
  // Percent of the bar filled after `checkIns` check-ins in a month of `totalDays` days
  // (integer arithmetic): the bar reaches the boxes at 7, 14 and 21 check-ins and its end
  // after the 26th.
  static int Progress(int checkIns, int totalDays);
  // Percent along the bar of gift box `gifLevel` (1 to 3): where the bar stands at 7, 14 and
  // 21 check-ins.
  static int GiftBoxPercent(int gifLevel, int totalDays);

  // The device clock's date now.
  static engine::LocalDateTime Today();
  // "yyyyMMdd" of day `day` of `today`'s month.
  static std::string DayKey(const engine::LocalDateTime& today, int day);
};

}  // namespace game
