#pragma once

#include <chrono>

namespace engine {
class Engine;
}

namespace game {

class ISdkBridge;

// Where the player-data rules find an engine's device clock and SDK bridge.
class PlatformAccess {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // The device clock of the engine's platform services; the machine's clock when a tool runs
  // without one.
  static TimePoint Now(const engine::Engine& engine);
  // The live bridge component, or null (no plug-in).
  static ISdkBridge* Bridge(const engine::Engine& engine);
  // Seconds from `from` to `to`, with fraction.
  static double SecondsBetween(TimePoint from, TimePoint to);
};

}  // namespace game
