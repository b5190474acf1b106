/*
 * Reads the system's wall clock, which jumps when it is reset.
 */
#include "engine/platform/real_clock.hpp"

namespace engine {

std::chrono::system_clock::time_point RealClock::Now() const {
  return std::chrono::system_clock::now();
}

}  // namespace engine
