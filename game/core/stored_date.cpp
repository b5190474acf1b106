#include "game/core/stored_date.hpp"

#include <charconv>
#include <cstdio>
#include <limits>

namespace game {

namespace {

using Clock = std::chrono::system_clock;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, StoredDate::kTicksPerSecond>>;

constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
constexpr std::uint64_t kKindLocal = std::uint64_t{2} << 62;  // marker 10
constexpr std::int64_t kTicksCeiling = std::int64_t{1} << 62;
constexpr std::int64_t kTicksPerDay = 86'400 * StoredDate::kTicksPerSecond;

// Ticks since 0001-01-01 as a moment of the clock, when it can hold it.
std::optional<Clock::time_point> FromTicks(std::int64_t ticks) {
  if (ticks < 0 || ticks > StoredDate::kMaxTicks) return std::nullopt;
  const std::int64_t sinceEpoch = ticks - StoredDate::kUnixEpochTicks;
  // The clock counts nanoseconds in 64 bits: about the years 1678 to 2262.
  constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 100;
  if (sinceEpoch > kLimit || sinceEpoch < -kLimit) return std::nullopt;
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(Ticks(sinceEpoch)));
}

}  // namespace

std::int64_t StoredDate::ToBinary(TimePoint t) {
  std::int64_t ticks = std::chrono::floor<Ticks>(t.time_since_epoch()).count() + kUnixEpochTicks;
  // A moment before year 1 (only reachable through a broken clock) wraps below the ceiling,
  // as the form has always done, so that it still reads back.
  if (ticks < 0) ticks += kTicksCeiling;
  const std::uint64_t packed = (static_cast<std::uint64_t>(ticks) & kTicksMask) | kKindLocal;
  return static_cast<std::int64_t>(packed);
}

std::optional<StoredDate::TimePoint> StoredDate::FromBinary(std::int64_t packed) {
  const auto bits = static_cast<std::uint64_t>(packed);
  std::int64_t ticks = static_cast<std::int64_t>(bits & kTicksMask);
  const unsigned kind = static_cast<unsigned>(bits >> 62);
  if (kind >= 2) {
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    return FromTicks(ticks);
  }
  if (kind == 1) return FromTicks(ticks);
  // Wall-clock ticks of the device's zone: split into a local date and time of day.
  if (ticks > kMaxTicks) return std::nullopt;
  auto utcLike = FromTicks(ticks);
  if (!utcLike) return std::nullopt;
  const auto days = std::chrono::floor<std::chrono::days>(utcLike->time_since_epoch());
  const std::chrono::year_month_day date{std::chrono::sys_days(days)};
  const auto rest = utcLike->time_since_epoch() - days;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(rest).count();
  engine::LocalDateTime local;
  local.year = static_cast<int>(date.year());
  local.month = static_cast<int>(static_cast<unsigned>(date.month()));
  local.day = static_cast<int>(static_cast<unsigned>(date.day()));
  local.millisecond = static_cast<int>(ms);  // FromLocal carries milliseconds into the day
  return engine::FromLocal(local);
}

std::string StoredDate::Format(TimePoint t) {
  return std::to_string(ToBinary(t));
}

std::optional<StoredDate::TimePoint> StoredDate::Parse(std::string_view text) {
  std::int64_t packed = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(begin, end, packed);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return FromBinary(packed);
}

std::string StoredDate::DayText(const engine::LocalDateTime& local) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", local.year, local.month, local.day);
  return buffer;
}

std::string StoredDate::MonthText(const engine::LocalDateTime& local) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d%02d", local.year, local.month);
  return buffer;
}

}  // namespace game
