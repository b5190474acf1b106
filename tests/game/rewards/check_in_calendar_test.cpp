/*
 * Checks the check-in calendar's arithmetic: month lengths, the progress bar's percentage and the
 * places of the three gift boxes on it. Tables pin single values, and a sweep over month lengths
 * of 28 to 31 days ties bar and boxes together.
 */
#include "game/rewards/check_in_calendar.hpp"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(CheckInCalendarTest, MonthsHaveTheirLengthsAndFebruaryFollowsTheLeapYears) {
  struct Case {
    int year, month, days;
  };
  // Century years are leap years only when divisible by 400: 2000 has 29 days in February, 2100
  // has 28.
  for (const Case c :
       {Case{2026, 1, 31}, Case{2026, 2, 28}, Case{2028, 2, 29}, Case{2100, 2, 28},
        Case{2000, 2, 29}, Case{2026, 4, 30}, Case{2026, 9, 30}, Case{2026, 12, 31}}) {
    SCOPED_TRACE(c.year * 100 + c.month);
    EXPECT_EQ(CheckInCalendar::DaysInMonth(c.year, c.month), c.days);
  }
}

TEST(CheckInCalendarTest, TheBarMeetsTheBoxesAtSevenFourteenAndTwentyOneAndItsEndOnTheLastDay) {
  struct Case {
    int checkIns, days, percent;
  };
  for (const Case c :
       {Case{0, 31, 0}, Case{1, 31, 2}, Case{7, 31, 17}, Case{8, 31, 27}, Case{14, 31, 48},
        Case{15, 31, 57}, Case{21, 31, 80}, Case{22, 31, 81}, Case{23, 31, 82}, Case{24, 31, 82},
        Case{25, 31, 83}, Case{26, 31, 83}, Case{31, 31, 100}, Case{7, 28, 18}, Case{21, 28, 91},
        Case{28, 28, 100}, Case{29, 29, 100}, Case{30, 30, 100}, Case{14, 30, 50}}) {
    SCOPED_TRACE(std::to_string(c.checkIns) + " of " + std::to_string(c.days));
    EXPECT_EQ(CheckInCalendar::Progress(c.checkIns, c.days), c.percent);
  }
}

TEST(CheckInCalendarTest, ForEveryMonthLengthTheBarOnlyGrowsAndIsFullExactlyAtTheMonthsEnd) {
  for (int days = 28; days <= 31; ++days) {
    SCOPED_TRACE(days);
    int before = -1;
    // Runs to 31 even in shorter months, so check-ins beyond the month's end must not pull the bar
    // back.
    for (int v = 0; v <= 31; ++v) {
      const int p = CheckInCalendar::Progress(v, days);
      // Equal steps are allowed: 23 and 24 check-ins of 31 both give 82.
      EXPECT_GE(p, before) << v << " check-ins";
      if (v < days) {
        EXPECT_LT(p, 100) << v << " check-ins";
      }
      before = p;
    }
    EXPECT_EQ(CheckInCalendar::Progress(days, days), 100);
    // Each box stands where the bar is once its check-ins are in.
    for (int level = 1; level <= 3; ++level)
      EXPECT_EQ(CheckInCalendar::GiftBoxPercent(level, days),
                CheckInCalendar::Progress(7 * level, days));
  }
  // Integer division drops the fraction: 700 / 41 is 17, 1400 / 29 is 48 and 2100 / 26 is 80, as
  // in the table for 7, 14 and 21 check-ins.
  EXPECT_EQ(CheckInCalendar::GiftBoxPercent(1, 31), 700 / 41);
  EXPECT_EQ(CheckInCalendar::GiftBoxPercent(2, 31), 1400 / 29);
  EXPECT_EQ(CheckInCalendar::GiftBoxPercent(3, 31), 2100 / 26);
}

}  // namespace
}  // namespace game
