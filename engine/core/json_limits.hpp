#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Limits on JSON that comes from outside the game (level files, driver requests, plug-in
// answers): its size and how deeply it nests. Copying, comparing or writing JSON recurses once
// per level, so a text nested 150,000 deep would exhaust the stack; it is refused while it is
// read, before anything recursive touches it.
struct JsonLimits {
  std::size_t maxBytes = 1u << 20;
  int maxDepth = 64;  // lists and objects inside each other, the outermost counted as 1

  // The parsed text, or null and `error`: which limit was passed, or why the text does not
  // parse ("line 3, column 7: ..."; an empty or truncated text says so).
  std::optional<nlohmann::json> Parse(std::string_view text, std::string& error) const;
  // Whether a value already in memory nests no deeper than maxDepth (checked without
  // recursion); else false and `error`.
  bool DepthWithin(const nlohmann::json& value, std::string& error) const;
};

}  // namespace engine
