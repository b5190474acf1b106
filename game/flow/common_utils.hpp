#pragma once

#include <chrono>

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Small questions asked across the game.
class CommonUtils {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  using TimePoint = std::chrono::system_clock::time_point;

  // Today's local weekday on the device clock: Monday 1, Tuesday 2, ... Saturday 6, Sunday 7.
  static int GetDayIndexOfWeek();
  // The same for the local day of `now`.
  static int GetDayIndexOfWeek(TimePoint now);
  // True unless the device has no network to reach the internet through: no interface up
  // besides the loopback one.
  static bool IsThereConnection();
};

}  // namespace game
