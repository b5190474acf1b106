#include "game/core/stored_date.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/platform/local_time.hpp"
#include "tests/game/core/core_fixture.hpp"

namespace game {
namespace {

using namespace std::chrono;
using game::testing::ScopedTimeZone;
using TimePoint = system_clock::time_point;

TimePoint Utc(int y, unsigned m, unsigned d, int h = 0, int min = 0, int s = 0) {
  return sys_days(year(y) / month(m) / day(d)) + hours(h) + minutes(min) + seconds(s);
}

TEST(StoredDate, KnownValuesMatchTheFormWrittenByEarlierBuilds) {
  // 2000-01-01 00:00 UTC is 946,684,800 s after 1970-01-01. Ticks since 0001-01-01:
  //   621,355,968,000,000,000 (0001 -> 1970) + 946,684,800 * 10^7 = 630,822,816,000,000,000.
  // Kind marker 10 in the top two bits sets bit 63 only, so the signed number is
  //   630,822,816,000,000,000 - 2^63 = 630,822,816,000,000,000 - 9,223,372,036,854,775,808
  //   = -8,592,549,220,854,775,808.
  // 2026-12-22 22:00 at UTC+3 is 19:00 UTC, 1,797,966,000 s after 1970:
  //   621,355,968,000,000,000 + 17,979,660,000,000,000 = 639,335,628,000,000,000 ticks,
  //   minus 2^63 = -8,584,036,408,854,775,808.
  ScopedTimeZone zone("XST-3");
  struct Case {
    TimePoint when;
    const char* text;
  };
  const Case cases[] = {
      {Utc(2000, 1, 1), "-8592549220854775808"},
      {*engine::ParseLocalIso("2026-12-22T22:00:00"), "-8584036408854775808"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StoredDate::Format(c.when), c.text);
    EXPECT_EQ(StoredDate::Parse(c.text), c.when);
  }
}

TEST(StoredDate, TheStoredNumberNamesTheInstantWhateverTheDeviceZone) {
  const TimePoint when = Utc(2026, 3, 29, 1, 30);
  std::string inBerlinSummer, inTokyo;
  {
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    inBerlinSummer = StoredDate::Format(when);
  }
  {
    ScopedTimeZone zone("JST-9");
    inTokyo = StoredDate::Format(when);
    EXPECT_EQ(StoredDate::Parse(inBerlinSummer), when);  // read back in another zone
  }
  EXPECT_EQ(inBerlinSummer, inTokyo);
  EXPECT_LT(std::stoll(inTokyo), 0);
}

TEST(StoredDate, RoundTripsToTheTick) {
  ScopedTimeZone zone("XST-3");
  const TimePoint cases[] = {
      Utc(1970, 1, 1),
      Utc(2026, 12, 31, 23, 59, 59) + nanoseconds(999'999'900),  // whole ticks survive
      Utc(2038, 1, 19, 3, 14, 8),
      Utc(1990, 6, 15, 12) + microseconds(123'456) + nanoseconds(700),
      Utc(2261, 12, 31),
  };
  for (TimePoint t : cases) {
    const auto back = StoredDate::Parse(StoredDate::Format(t));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, t);
  }
  // Below a tick (100 ns) is not kept; the stored moment is the tick at or before it.
  const TimePoint fine = Utc(2026, 1, 1) + nanoseconds(150);
  EXPECT_EQ(StoredDate::Parse(StoredDate::Format(fine)), Utc(2026, 1, 1) + nanoseconds(100));
}

TEST(StoredDate, ReadsOtherKindMarkersAndRefusesWhatIsNoDate) {
  ScopedTimeZone zone("XST-3");
  const std::int64_t ticks2026 = 639'335'628'000'000'000;  // 2026-12-22 19:00 UTC
  // Marker 01: UTC ticks.
  EXPECT_EQ(StoredDate::FromBinary((std::int64_t{1} << 62) | ticks2026), Utc(2026, 12, 22, 19));
  // Marker 00: the wall clock of the device's zone (19:00 here is 16:00 UTC).
  EXPECT_EQ(StoredDate::FromBinary(ticks2026), Utc(2026, 12, 22, 16));

  const char* notDates[] = {"", "abc", "-859254922085477580x", " -8592549220854775808",
                            "99999999999999999999", "-8592549220854775808.5",
                            // Marker 10 with ticks past year 9999.
                            "-6000000000000000000"};
  for (const char* text : notDates) EXPECT_FALSE(StoredDate::Parse(text).has_value()) << text;
}

TEST(StoredDate, DayAndMonthTexts) {
  engine::LocalDateTime d;
  d.year = 2026;
  d.month = 3;
  d.day = 7;
  EXPECT_EQ(StoredDate::DayText(d), "20260307");
  EXPECT_EQ(StoredDate::MonthText(d), "202603");
}

}  // namespace
}  // namespace game
