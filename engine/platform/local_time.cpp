/*
 * Converts between system_clock moments and local calendar fields, and reads and writes them as
 * ISO text. The C library's localtime_r and mktime supply the time zone rules, while the code
 * around them handles sub-second parts, dates before 1970 and the limits of the clock.
 * ParseLocalIso() checks the text with a Cursor, then either computes an absolute time itself or
 * hands the fields to FromLocal(). FormatLocalIso() goes the other way through ToLocal().
 */
#include "engine/platform/local_time.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>

namespace engine {

namespace {

using Clock = std::chrono::system_clock;

// Whole seconds since the epoch that a Clock::time_point can hold, a little inside the edges.
constexpr std::int64_t kMaxSeconds =
    std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max()).count() - 1;
// The second taken off the maximum leaves room for FromSeconds to add a fraction of less than one
// second. With a nanosecond clock the limit is 9223372035 seconds either side of the epoch.
constexpr std::int64_t kMinSeconds = -kMaxSeconds;

// Rounds down where C++ division rounds towards zero: FloorDiv(-1, 1000) is -1, not 0. `b` must
// not be zero.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// std::tm holds ints, so a sum that outgrew int is pinned to the nearest end rather than wrapping
// into a believable date.
int ClampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// A moment from whole seconds and a sub-second part, or nullopt outside the clock's range.
std::optional<Clock::time_point> FromSeconds(std::int64_t seconds, Clock::duration fraction) {
  // The check has to come before the conversion, because turning the seconds into clock ticks
  // multiplies them and could overflow.
  if (seconds < kMinSeconds || seconds > kMaxSeconds) return std::nullopt;
  return Clock::time_point(std::chrono::seconds(seconds)) + fraction;
}

// Reads the characters of a fixed-width decimal number.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++pos_;
    return true;
  }
  // All or nothing: the position and `out` change only if `count` digits are there. Digits after
  // those are left for the next step to judge.
  bool Digits(int count, int& out) {
    if (text_.size() - pos_ < static_cast<std::size_t>(count)) return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
      const char c = text_[pos_ + static_cast<std::size_t>(i)];
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    pos_ += static_cast<std::size_t>(count);
    out = value;
    return true;
  }
  bool IsDigit() const { return Peek() >= '0' && Peek() <= '9'; }
  // Has no end check, unlike Peek(); call it after IsDigit() or Peek() has shown that a character
  // is left.
  char Next() { return text_[pos_++]; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

LocalDateTime ToLocal(Clock::time_point t) {
  const auto since = t.time_since_epoch();
  // Rounding down keeps the milliseconds in 0..999 before 1970 as well: 1 ms before the epoch
  // becomes second -1 and 999 ms.
  const auto whole = std::chrono::floor<std::chrono::seconds>(since);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(since - whole);
  const std::time_t seconds = static_cast<std::time_t>(whole.count());
  std::tm tm{};
  // If the local conversion fails, UTC is tried; if that fails too, the default LocalDateTime
  // (1970-01-01) is returned.
  if (localtime_r(&seconds, &tm) == nullptr && gmtime_r(&seconds, &tm) == nullptr) return {};
  LocalDateTime out;
  out.year = tm.tm_year + 1900;
  out.month = tm.tm_mon + 1;
  out.day = tm.tm_mday;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  out.millisecond = static_cast<int>(millis.count());
  out.weekday = tm.tm_wday;
  out.dayOfYear = tm.tm_yday + 1;
  return out;
}

Clock::time_point FromLocal(const LocalDateTime& local) {
  // Milliseconds carry into seconds here; the C library carries the rest.
  const std::int64_t ms = local.millisecond;
  // Millisecond 1500 gives carry 1 and 500 ms left; millisecond -1 gives carry -1 and 999 ms. The
  // remainder is thus never negative.
  const std::int64_t carry = FloorDiv(ms, 1000);
  const std::int64_t second = static_cast<std::int64_t>(local.second) + carry;
  std::tm tm{};
  tm.tm_year = ClampToInt(static_cast<std::int64_t>(local.year) - 1900);
  tm.tm_mon = local.month - 1;
  tm.tm_mday = local.day;
  tm.tm_hour = local.hour;
  tm.tm_min = local.minute;
  tm.tm_sec = ClampToInt(second);
  tm.tm_isdst = -1;  // let the C library decide whether summer time is in force that day
  tm.tm_wday = -1;   // stays -1 only when mktime fails (-1 is also a valid answer)
  const std::time_t t = std::mktime(&tm);
  // One second before the epoch is a real moment whose time_t is also -1. A successful mktime sets
  // tm_wday to 0..6, which tells the two apart.
  const bool failed = t == static_cast<std::time_t>(-1) && tm.tm_wday == -1;
  const auto fraction = std::chrono::milliseconds(ms - carry * 1000);
  if (!failed) {
    if (auto tp = FromSeconds(static_cast<std::int64_t>(t), fraction)) return *tp;
  }
  // Only the side of 1970 matters for choosing the end to saturate to, so whole years carried by
  // the month are enough: month 13 adds one year, month 0 takes one off.
  const std::int64_t roughYear = static_cast<std::int64_t>(local.year) +
                                 FloorDiv(static_cast<std::int64_t>(local.month) - 1, 12);
  return roughYear >= 1970 ? Clock::time_point::max() : Clock::time_point::min();
}

std::optional<Clock::time_point> ParseLocalIso(std::string_view text) {
  Cursor in(text);
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!in.Digits(4, year) || !in.Take('-') || !in.Digits(2, month) || !in.Take('-') ||
      !in.Digits(2, day))
    return std::nullopt;
  std::int64_t nanos = 0;
  bool absolute = false;
  std::int64_t offsetSeconds = 0;
  // A bare date skips this block and keeps its zeros, meaning local midnight. An offset or "Z" is
  // therefore accepted only after a time.
  if (!in.AtEnd()) {
    if (!in.Take('T') && !in.Take(' ')) return std::nullopt;
    if (!in.Digits(2, hour) || !in.Take(':') || !in.Digits(2, minute)) return std::nullopt;
    if (in.Take(':')) {
      if (!in.Digits(2, second)) return std::nullopt;
      if (in.Take('.')) {
        if (!in.IsDigit()) return std::nullopt;
        int used = 0;
        // ".25" gives 25 after two digits, and the seven zeros added below make 250000000 ns.
        // Digits past the ninth are read but dropped, so long fractions are cut, not rounded.
        while (in.IsDigit()) {
          const int digit = in.Next() - '0';
          if (used < 9) {
            nanos = nanos * 10 + digit;
            ++used;
          }
        }
        for (; used < 9; ++used) nanos *= 10;
      }
    }
    if (in.Take('Z')) {
      absolute = true;
    } else if (in.Peek() == '+' || in.Peek() == '-') {
      const int sign = in.Next() == '-' ? -1 : 1;
      int oh = 0, om = 0;
      // Minutes are optional, with or without a colon: "+02", "+0230" and "+02:30" all pass. A
      // colon must be followed by two digits.
      if (!in.Digits(2, oh)) return std::nullopt;
      if (in.Take(':')) {
        if (!in.Digits(2, om)) return std::nullopt;
      } else if (in.IsDigit() && !in.Digits(2, om)) {
        return std::nullopt;
      }
      if (oh > 23 || om > 59) return std::nullopt;
      absolute = true;
      // The sign covers hours and minutes together: "-0530" is -(5 * 3600 + 30 * 60) = -19800
      // seconds.
      offsetSeconds = sign * (oh * 3600 + om * 60);
    }
    if (!in.AtEnd()) return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year(year),
                                         std::chrono::month(static_cast<unsigned>(month)),
                                         std::chrono::day(static_cast<unsigned>(day))};
  // Digits() let through values such as month 13 or hour 24. They must be refused here, since
  // FromLocal would carry them over into another date.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  const auto fraction =
      std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(nanos));

  if (absolute) {
    const std::int64_t days = std::chrono::sys_days(date).time_since_epoch().count();
    // The offset is subtracted because it says how far local time is ahead of UTC: 22:00 at
    // "+01:00" is 21:00 UTC. The device's own time zone plays no part on this path.
    const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds;
    return FromSeconds(seconds, fraction);
  }
  // Outside the clock's range FromLocal saturates; a text naming such a date is refused.
  if (year < 1678 || year > 2261) return std::nullopt;
  // The fraction is added afterwards because LocalDateTime goes no finer than milliseconds.
  return FromLocal(LocalDateTime{.year = year,
                                 .month = month,
                                 .day = day,
                                 .hour = hour,
                                 .minute = minute,
                                 .second = second}) +
         fraction;
}

// Fractions are dropped, so 21:59:59.999 prints as 21:59:59. The text has no offset: two moments
// in an hour repeated by the autumn change can print alike, and ParseLocalIso cannot tell which
// was meant.
std::string FormatLocalIso(Clock::time_point t) {
  const LocalDateTime l = ToLocal(t);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", l.year, l.month, l.day,
                l.hour, l.minute, l.second);
  return buffer;
}

}  // namespace engine
