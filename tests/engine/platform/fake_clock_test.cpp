/*
 * Checks that a fake clock moves only when told to, refuses impossible steps and adds up steps
 * from several threads, and that the real clock follows the system clock.
 */
#include "engine/platform/fake_clock.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <thread>
#include <vector>

#include "engine/platform/real_clock.hpp"

namespace engine {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

const auto kStart = system_clock::time_point(sys_days{2026y / 12 / 22} + 22h);

TEST(FakeClock, StandsStillUntilSetOrAdvanced) {
  FakeClock clock(kStart);
  EXPECT_EQ(clock.Now(), kStart);
  EXPECT_EQ(clock.Now(), kStart);
  EXPECT_TRUE(clock.Advance(1.5));
  EXPECT_EQ(clock.Now(), kStart + 1500ms);
  // Negative steps are allowed and go back in time.
  EXPECT_TRUE(clock.Advance(-3600));
  EXPECT_EQ(clock.Now(), kStart + 1500ms - 1h);
  clock.Set(kStart + 24h);
  EXPECT_EQ(clock.Now(), kStart + 24h);
}

TEST(FakeClock, RefusesStepsThatAreNotNumbersOrLeaveTheRange) {
  FakeClock clock(kStart);
  for (double step : {std::numeric_limits<double>::quiet_NaN(),
                      std::numeric_limits<double>::infinity(), -1e300, 1e300}) {
    SCOPED_TRACE(step);
    EXPECT_FALSE(clock.Advance(step));
    EXPECT_EQ(clock.Now(), kStart);
  }
  // Leaves one second of room: a step of 2 would pass the largest time point, so it is refused
  // whole and not cut down to fit.
  clock.Set(system_clock::time_point::max() - 1s);
  EXPECT_FALSE(clock.Advance(2));
  EXPECT_EQ(clock.Now(), system_clock::time_point::max() - 1s);
}

TEST(FakeClock, StepsFromSeveralThreadsAllCount) {
  FakeClock clock(kStart);
  std::vector<std::jthread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      // 0.25 is exact in binary, so 4 * 1000 steps must come to 1000 seconds sharp; one lost
      // update would show.
      for (int i = 0; i < 1000; ++i) clock.Advance(0.25);
    });
  threads.clear();  // joins
  EXPECT_EQ(clock.Now(), kStart + 1000s);
}

TEST(RealClock, ReadsTheSystemClock) {
  const RealClock clock;
  const auto before = system_clock::now();
  const auto now = clock.Now();
  EXPECT_GE(now, before);
  EXPECT_LE(now, system_clock::now());
}

}  // namespace
}  // namespace engine
