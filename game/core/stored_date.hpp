#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/local_time.hpp"

namespace game {

// How a moment is kept in the preference store: the decimal text of a signed 64-bit number
// whose low 62 bits hold the UTC instant in 100-nanosecond ticks since 0001-01-01 00:00 and
// whose two top bits hold the kind marker 10 ("local time"), so every stored date is negative.
// Saves made by earlier builds of the game use exactly this form; it must never change.
//
// Also the day and month texts the daily counters and check-in keys are built from.
class StoredDate {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  // Ticks from 0001-01-01 to 1970-01-01.
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  // Ticks of 9999-12-31 23:59:59.9999999, the last moment the form can name.
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

  // The packed form of `t` (kind marker 10, UTC ticks).
  static std::int64_t ToBinary(TimePoint t);
  // The moment a packed number names, or nullopt when it names none the clock can hold.
  // Markers 10 and 11 (local) and 01 (UTC) carry UTC ticks; 00 carries wall-clock ticks of
  // the device's zone.
  static std::optional<TimePoint> FromBinary(std::int64_t packed);

  // The stored text of `t`: ToBinary as signed decimal.
  static std::string Format(TimePoint t);
  // A stored text back to its moment; nullopt when the text is not such a number.
  static std::optional<TimePoint> Parse(std::string_view text);

  // "yyyyMMdd" and "yyyyMM" of a local date.
  static std::string DayText(const engine::LocalDateTime& local);
  static std::string MonthText(const engine::LocalDateTime& local);
};

}  // namespace game
