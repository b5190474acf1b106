#pragma once

#include "engine/platform/device_clock.hpp"

namespace engine {

// The machine's own clock.
class RealClock final : public DeviceClock {
 public:
  std::chrono::system_clock::time_point Now() const override;
};

}  // namespace engine
