/*
 * Keeps a settable time as one atomic count of system_clock ticks since the epoch, so Now, Set and
 * Advance need no lock.
 */
#include "engine/platform/fake_clock.hpp"

#include <cmath>
#include <limits>

namespace engine {

FakeClock::FakeClock(TimePoint start) : ticks_(start.time_since_epoch().count()) {}

FakeClock::TimePoint FakeClock::Now() const {
  return TimePoint(TimePoint::duration(ticks_.load(std::memory_order_acquire)));
}

void FakeClock::Set(TimePoint t) {
  ticks_.store(t.time_since_epoch().count(), std::memory_order_release);
}

bool FakeClock::Advance(double seconds) {
  using Rep = TimePoint::rep;
  if (!std::isfinite(seconds)) return false;
  // Seconds become ticks: with nanosecond ticks, 1.5 gives 1500000000.
  const double step = seconds * static_cast<double>(TimePoint::period::den) /
                      static_cast<double>(TimePoint::period::num);
  // Doubles at the edge of the range round up past it; stay a little inside.
  constexpr double kLimit = static_cast<double>(std::numeric_limits<Rep>::max()) / 2;
  // Must come before llround, whose result is unspecified when the value does not fit.
  if (std::fabs(step) >= kLimit) return false;
  const Rep delta = static_cast<Rep>(std::llround(step));
  Rep current = ticks_.load(std::memory_order_relaxed);
  Rep next = 0;
  // A failed exchange reloads `current`, so the sum and its overflow check are redone and no
  // concurrent change is lost.
  do {
    if (__builtin_add_overflow(current, delta, &next)) return false;
  } while (!ticks_.compare_exchange_weak(current, next, std::memory_order_acq_rel,
                                         std::memory_order_relaxed));
  return true;
}

}  // namespace engine
