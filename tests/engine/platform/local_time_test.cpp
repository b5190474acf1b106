/*
 * Checks the conversions between ISO text, calendar fields and absolute system_clock moments, in
 * UTC and in Berlin time. A ZoneGuard first puts the process in a known zone, then results are
 * compared with moments from Utc, which does its sums without the C library's zone. The plain
 * tests cover parsing, refusal, carrying and saturation; the parameterised ones repeat per
 * spelling of the Berlin zone and cover the days the clocks change. TZ is shared by the whole
 * process, so these tests must not run in parallel threads.
 */
#include "engine/platform/local_time.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// Puts the process in a time zone for one test, and back afterwards.
class ZoneGuard {
 public:
  // The old value is copied before setenv runs, because the pointer getenv returns may go stale
  // once the variable is overwritten.
  explicit ZoneGuard(const std::string& zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone.c_str(), 1);
    // The C library keeps its own copy of the zone rules; without tzset some conversions could go
    // on using the previous zone.
    tzset();
  }
  ~ZoneGuard() {
    // An unset TZ and an empty one mean different things to the C library, so a variable that was
    // absent is removed again, not set to an empty string.
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  // A copy would put the zone back a second time, at the end of its own life.
  ZoneGuard(const ZoneGuard&) = delete;
  ZoneGuard& operator=(const ZoneGuard&) = delete;

 private:
  std::optional<std::string> old_;
};

// An absolute moment, written in UTC.
system_clock::time_point Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0,
                             int ms = 0) {
  // The date becomes a count of days since 1970 and the time is added as plain durations, so
  // neither TZ nor mktime has a say in the expected values.
  return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s} +
         milliseconds{ms};
}

// Berlin as the tz database has it, and the same rules written out in POSIX form, which needs
// no zone files (a bare machine may lack them).
const char* const kBerlinRules = "CET-1CEST,M3.5.0,M10.5.0/3";
// POSIX offsets count westwards, so CET-1 is one hour ahead of UTC. M3.5.0 is the last Sunday of
// March, at the default 02:00, and M10.5.0/3 the last Sunday of October at 03:00. The written-out
// rules are in the list unconditionally, so the Berlin tests have at least one zone to run in.
std::vector<std::string> BerlinZones() {
  std::vector<std::string> zones{kBerlinRules};
  // A zone name the C library can't find is commonly taken as UTC without an error, which would
  // make the Berlin expectations fail.
  if (std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin"))
    zones.push_back("Europe/Berlin");
  return zones;
}

TEST(LocalTime, ParsesTheFormsOfALocalOrAbsoluteTimeInUtc) {
  ZoneGuard zone("UTC");
  struct Case {
    const char* text;
    system_clock::time_point expected;
  };
  // The cases with an offset name this same moment: 16:30 at -05:30 is 22:00 UTC, and midnight on
  // the 23rd at +02 is 22:00 on the 22nd. A missing time counts as midnight and missing seconds as
  // zero.
  const auto ten = Utc(2026, 12, 22, 22);
  const Case cases[] = {
      {"2026-12-22T22:00:00", ten},
      {"2026-12-22 22:00:00", ten},
      {"2026-12-22T22:00", ten},
      {"2026-12-22", Utc(2026, 12, 22)},
      {"2026-12-22T22:00:00.123", ten + 123ms},
      {"2026-12-22T22:00:00.5", ten + 500ms},
      {"2026-12-22T22:00:00.123456789", ten + 123456789ns},
      {"2026-12-22T22:00:00Z", ten},
      {"2026-12-22T23:00:00+01:00", ten},
      {"2026-12-22T16:30:00-0530", ten},
      {"2026-12-23T00:00:00.250+02", ten + 250ms},
      {"2024-02-29T12:00:00", Utc(2024, 2, 29, 12)},
      {"1969-07-20T20:17:40", Utc(1969, 7, 20, 20, 17, 40)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = ParseLocalIso(c.text);
    // Stops before an empty optional is dereferenced; it also ends the whole test, so later cases
    // don't run.
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(*parsed, c.expected);
  }
}

// Text is held to real calendar dates, whereas FromLocal carries an excess day or month onwards.
// The whole string must be used up, so even one trailing space is refused. A 64-bit nanosecond
// clock spans roughly 1677 to 2262, hence the years 3000 and 1500.
TEST(LocalTime, RefusesGarbageAndImpossibleDates) {
  ZoneGuard zone("UTC");
  const char* const bad[] = {
      "",
      "garbage",
      "2026-12-22T",
      "2026-12-22X22:00:00",
      "26-12-22T22:00:00",
      "2026-1-2T3:04:05",
      "+2026-12-22",
      "2026-13-01T00:00:00",
      "2026-00-10T00:00:00",
      "2026-02-29T00:00:00",  // not a leap year
      "2026-04-31T00:00:00",
      "2026-12-00T00:00:00",
      "2026-12-22T24:00:00",
      "2026-12-22T22:60:00",
      "2026-12-22T22:00:60",
      "2026-12-22T22:00:00.",
      "2026-12-22T22:00:00,5",
      "2026-12-22T22:00:00 ",
      "2026-12-22T22:00:00Zjunk",
      "2026-12-22T22:00:00+",
      "2026-12-22T22:00:00+1",
      "2026-12-22T22:00:00+25:00",
      "2026-12-22T22:00:00+01:60",
      "2026-12-22T22:00:00+01:",
      "3000-01-01T00:00:00",  // beyond what the clock holds
      "1500-01-01T00:00:00Z",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseLocalIso(text).has_value());
  }
}

TEST(LocalTime, ToLocalReadsTheCalendarFieldsIncludingWeekdayAndDayOfYear) {
  ZoneGuard zone("UTC");
  // Weekdays count from Sunday as 0 and days of the year from 1: the eleven months before December
  // 2026 have 334 days, and 334 + 22 is 356.
  const LocalDateTime l = ToLocal(Utc(2026, 12, 22, 22, 5, 9, 42));
  EXPECT_EQ(l, (LocalDateTime{.year = 2026,
                              .month = 12,
                              .day = 22,
                              .hour = 22,
                              .minute = 5,
                              .second = 9,
                              .millisecond = 42,
                              .weekday = 2,  // a Tuesday
                              .dayOfYear = 356}));
  // Before 1970 the sub-second part still counts forwards from the whole second.
  const LocalDateTime before = ToLocal(Utc(1969, 12, 31, 23, 59, 59, 750));
  // This moment is 250 ms before the epoch. Rounding down splits it into -1 s and 750 ms; rounding
  // towards zero would give second 0 and -250 ms.
  EXPECT_EQ(before.second, 59);
  EXPECT_EQ(before.millisecond, 750);
  EXPECT_EQ(before.weekday, 3);
}

TEST(LocalTime, FromLocalCarriesFieldsOutOfRangeIntoTheNextOnes) {
  ZoneGuard zone("UTC");
  struct Case {
    const char* what;
    LocalDateTime local;
    system_clock::time_point expected;
  };
  // Carrying works both ways: second 1 with 1500 ms becomes 2.500 s, while -1 ms at midnight on 1
  // June borrows back into 31 May. Ignoring weekday and day of year lets a caller change the day
  // of a ToLocal result without updating those two.
  const Case cases[] = {
      {"December 32", {.year = 2026, .month = 12, .day = 32}, Utc(2027, 1, 1)},
      {"February 29 of a common year", {.year = 2026, .month = 2, .day = 29}, Utc(2026, 3, 1)},
      {"day 0", {.year = 2026, .month = 3, .day = 0}, Utc(2026, 2, 28)},
      {"month 13", {.year = 2026, .month = 13, .day = 5}, Utc(2027, 1, 5)},
      {"month 0", {.year = 2026, .month = 0, .day = 5}, Utc(2025, 12, 5)},
      {"minute 90",
       {.year = 2026, .month = 6, .day = 1, .hour = 10, .minute = 90},
       Utc(2026, 6, 1, 11, 30)},
      {"hour 24", {.year = 2026, .month = 6, .day = 1, .hour = 24}, Utc(2026, 6, 2)},
      {"millisecond 1500",
       {.year = 2026, .month = 6, .day = 1, .second = 1, .millisecond = 1500},
       Utc(2026, 6, 1, 0, 0, 2, 500)},
      {"millisecond -1",
       {.year = 2026, .month = 6, .day = 1, .millisecond = -1},
       Utc(2026, 5, 31, 23, 59, 59, 999)},
      {"weekday and day of year are ignored",
       {.year = 2026, .month = 6, .day = 1, .weekday = 6, .dayOfYear = 300},
       Utc(2026, 6, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FromLocal(c.local), c.expected);
  }
}

TEST(LocalTime, FromLocalSaturatesBeyondTheClocksRange) {
  ZoneGuard zone("UTC");
  // A date out of range gives the nearest end of the clock, where ParseLocalIso would return
  // nothing.
  EXPECT_EQ(FromLocal({.year = 9999, .month = 1, .day = 1}), system_clock::time_point::max());
  EXPECT_EQ(FromLocal({.year = 1000, .month = 1, .day = 1}), system_clock::time_point::min());
}

TEST(LocalTime, FormatAndParseRoundTripInUtcAndBerlin) {
  std::vector<std::string> zones = BerlinZones();
  zones.insert(zones.begin(), "UTC");
  // Each text names a single moment in Berlin: 03:00 on 29 March is the first wall time after the
  // skipped hour, and 01:59:59 on 25 October the last second before the repeated one. Only the
  // round trip is checked, since the two Berlin spellings differ on old summers such as 1969.
  const char* const texts[] = {"2026-12-22T22:00:00", "2026-07-01T12:34:56", "2026-03-29T03:00:00",
                               "2026-10-25T01:59:59", "2024-02-29T00:00:00", "1970-01-01T00:00:00",
                               "1969-07-20T20:17:40", "2200-01-01T09:00:00"};
  for (const std::string& z : zones) {
    // Lives for one pass of the loop, so the earlier zone is back before the next guard saves it.
    ZoneGuard zone(z);
    for (const char* text : texts) {
      SCOPED_TRACE(z + " " + text);
      const auto parsed = ParseLocalIso(text);
      ASSERT_TRUE(parsed.has_value());
      EXPECT_EQ(FormatLocalIso(*parsed), text);
      const LocalDateTime local = ToLocal(*parsed + 250ms);
      EXPECT_EQ(local.millisecond, 250);
      EXPECT_EQ(FromLocal(local), *parsed + 250ms);
    }
  }
}

class BerlinTime : public ::testing::TestWithParam<std::string> {
 protected:
  // GoogleTest sets the parameter before it builds the fixture, so the zone is in force before the
  // test body starts and is put back when the fixture goes.
  ZoneGuard zone_{GetParam()};
};

TEST_P(BerlinTime, WallTimeIsReadWithTheOffsetInForceThatDay) {
  // Winter is an hour ahead of UTC, summer two, also on the days the clocks change.
  EXPECT_EQ(ParseLocalIso("2026-12-22T22:00:00"), Utc(2026, 12, 22, 21));
  EXPECT_EQ(ParseLocalIso("2026-07-01T12:00:00"), Utc(2026, 7, 1, 10));
  // The change comes at night, so noon on 29 March is already two hours ahead (10:00 UTC) and noon
  // on 25 October is back to one (11:00 UTC).
  EXPECT_EQ(ParseLocalIso("2026-03-29T12:00:00"), Utc(2026, 3, 29, 10));
  EXPECT_EQ(ParseLocalIso("2026-10-25T12:00:00"), Utc(2026, 10, 25, 11));
  EXPECT_EQ(FormatLocalIso(Utc(2026, 7, 1, 10)), "2026-07-01T12:00:00");
  // An explicit offset means an absolute time, whatever the zone.
  EXPECT_EQ(ParseLocalIso("2026-07-01T12:00:00Z"), Utc(2026, 7, 1, 12));
}

TEST_P(BerlinTime, DaysOfTheClockChangeAreTwentyThreeAndTwentyFiveHoursLong) {
  // Midnight on 29 March is 23:00 UTC the day before, and the next midnight is 22:00 UTC on the
  // 29th: 23 hours. In October the offsets swap and the gap is 25.
  const auto marchStart = FromLocal({.year = 2026, .month = 3, .day = 29});
  const auto marchEnd = FromLocal({.year = 2026, .month = 3, .day = 30});
  EXPECT_EQ(marchEnd - marchStart, 23h);
  const auto octoberStart = FromLocal({.year = 2026, .month = 10, .day = 25});
  const auto octoberEnd = FromLocal({.year = 2026, .month = 10, .day = 26});
  EXPECT_EQ(octoberEnd - octoberStart, 25h);
  // A day's worth of seconds after midnight on the spring day is one in the morning.
  const LocalDateTime next = ToLocal(marchStart + 24h);
  EXPECT_EQ(next.day, 30);
  EXPECT_EQ(next.hour, 1);
  // "Tomorrow at midnight" by the calendar, as the daily resets compute it.
  LocalDateTime tomorrow = ToLocal(marchStart + 13h);
  // Changing the calendar day lets FromLocal pick the offset in force at the new midnight; adding
  // 24 hours to the day's start would land at 01:00, as above.
  tomorrow.day += 1;
  tomorrow.hour = tomorrow.minute = tomorrow.second = tomorrow.millisecond = 0;
  EXPECT_EQ(FromLocal(tomorrow), marchEnd);
}

TEST_P(BerlinTime, AWallTimeSkippedInSpringStillNamesAMomentNearIt) {
  // 02:30 does not exist on 29 March; the C library reads it as 01:30 or 03:30.
  const auto parsed = ParseLocalIso("2026-03-29T02:30:00");
  ASSERT_TRUE(parsed.has_value());
  // Read with the summer offset, 02:30 is 00:30 UTC, shown as 01:30; read with the winter offset
  // it is 01:30 UTC, shown as 03:30. Both are accepted because C libraries differ.
  EXPECT_TRUE(*parsed == Utc(2026, 3, 29, 0, 30) || *parsed == Utc(2026, 3, 29, 1, 30))
      << FormatLocalIso(*parsed);
}

INSTANTIATE_TEST_SUITE_P(Zones, BerlinTime, ::testing::ValuesIn(BerlinZones()),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, which rules
                           // out both zone strings as they stand.
                           return info.param == kBerlinRules ? std::string("PosixRules")
                                                             : std::string("ZoneInfo");
                         });

}  // namespace
}  // namespace engine
