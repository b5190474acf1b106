#pragma once

#include <atomic>

#include "engine/platform/device_clock.hpp"

namespace engine {

// A clock that stands still until it is set or advanced: `--clock`, the driver's "clock"
// request and tests use it. Reads and changes are atomic, so the plug-in's thread may read it
// while the main thread moves it.
class FakeClock final : public DeviceClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  explicit FakeClock(TimePoint start = TimePoint{});

  TimePoint Now() const override;
  void Set(TimePoint t);
  // Moves the clock by `seconds` (negative goes back). A step that is not a finite number or
  // would leave the clock's range changes nothing and answers false.
  bool Advance(double seconds);

 private:
  std::atomic<TimePoint::rep> ticks_;
};

}  // namespace engine
