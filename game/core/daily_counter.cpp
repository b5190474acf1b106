/*
 * Splits and joins the day-and-count text; the day is passed through unchecked in both directions.
 */
#include "game/core/daily_counter.hpp"

#include <charconv>

namespace game {

std::optional<DailyCounter> DailyCounter::Parse(std::string_view text) {
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view count = text.substr(colon + 1);
  count = count.substr(0, count.find(':'));
  DailyCounter c{std::string(text.substr(0, colon)), std::nullopt};
  int value = 0;
  const auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), value);
  // The number must use up the whole part: "3" is accepted, while "3x", an empty part and
  // "99999999999" leave count empty but still return the day.
  if (!count.empty() && ec == std::errc() && end == count.data() + count.size()) c.count = value;
  return c;
}

std::string DailyCounter::Format(std::string_view day, int count) {
  return std::string(day) + ":" + std::to_string(count);
}

}  // namespace game
