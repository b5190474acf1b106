#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The stored "daily counter" encoding: the local date as "yyyyMMdd", ":", then a decimal
// count ("20261222:3"). Only the first two ":"-separated parts are read.
struct DailyCounter {
  std::string day;
  std::optional<int> count;  // nullopt when the count is not a whole number an int holds

  // Nullopt for a text without a colon (not a counter).
  static std::optional<DailyCounter> Parse(std::string_view text);
  static std::string Format(std::string_view day, int count);
};

}  // namespace game
