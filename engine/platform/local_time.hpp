#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A moment as the device's wall clock shows it, in the time zone of the TZ environment
// variable (the system's zone when unset). Months and days count from 1.
struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int weekday = 4;    // 0 = Sunday .. 6 = Saturday; read by ToLocal, ignored by FromLocal
  int dayOfYear = 1;  // 1..366; read by ToLocal, ignored by FromLocal

  bool operator==(const LocalDateTime&) const = default;
};

// The wall-clock reading of `t`.
LocalDateTime ToLocal(std::chrono::system_clock::time_point t);

// The moment the wall clock shows `local`. Fields out of their range carry over, as the C
// library does ("December 32" is January 1, minute 90 is half past the next hour, millisecond
// 1500 is one and a half seconds); weekday and dayOfYear are not read. Whether daylight saving
// time is in force is worked out for that date, so a summer noon is a summer noon. A wall time
// skipped by the spring change is moved by the C library (usually one hour on). A date beyond
// the clock's range (about the years 1678 to 2262) saturates to the first or last moment.
std::chrono::system_clock::time_point FromLocal(const LocalDateTime& local);

// Reads "2026-12-22T22:00:00" (a space may stand for the T; seconds may be left out, and
// the time too, meaning midnight) as local wall time, with optional fractional seconds
// ("…:00.250"). A trailing "Z" or offset ("+01:00", "-0530", "+02") makes it an absolute time
// instead. Anything else, impossible dates (February 30, hour 24) and dates outside the
// clock's range give nullopt.
std::optional<std::chrono::system_clock::time_point> ParseLocalIso(std::string_view text);

// "2026-12-22T22:00:00": the local wall time of `t`, to the second.
std::string FormatLocalIso(std::chrono::system_clock::time_point t);

}  // namespace engine
