#pragma once

#include <chrono>

namespace engine {

// Where the game's "now" comes from. Every daily reset, refill timer and reminder reads the
// device clock through this interface, so tests and the automation driver can put the game on
// any day and hour (FakeClock) while a normal run reads the machine's clock (RealClock).
// Now() may be called from any thread.
class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  virtual std::chrono::system_clock::time_point Now() const = 0;
};

}  // namespace engine
