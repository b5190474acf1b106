#include "engine/core/json_limits.hpp"

#include <utility>
#include <vector>

namespace engine {

namespace {

struct TooDeep {};

// Line and column (from 1) of byte `offset` of `text`.
std::string Where(std::string_view text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line, column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// nlohmann's message without its "[json.exception.parse_error.101] parse error at ...: " head.
std::string Reason(const nlohmann::json::exception& e) {
  std::string what = e.what();
  const auto colon = what.find(": ");
  return colon == std::string::npos ? what : what.substr(colon + 2);
}

std::string DepthError(int maxDepth) {
  return "it nests deeper than " + std::to_string(maxDepth) + " levels";
}

}  // namespace

std::optional<nlohmann::json> JsonLimits::Parse(std::string_view text, std::string& error) const {
  if (text.size() > maxBytes) {
    error = "it is too big (" + std::to_string(text.size()) + " bytes, at most " +
            std::to_string(maxBytes) + ")";
    return std::nullopt;
  }
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    error = "it is empty";
    return std::nullopt;
  }
  const int limit = maxDepth;
  // The parser itself does not recurse; the callback stops it at the first value too deep.
  // `depth` counts the lists and objects around the one starting; the root is the first.
  const nlohmann::json::parser_callback_t guard =
      [limit](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        using Event = nlohmann::json::parse_event_t;
        if ((event == Event::object_start || event == Event::array_start) && depth >= limit)
          throw TooDeep{};
        return true;
      };
  try {
    return nlohmann::json::parse(text.begin(), text.end(), guard);
  } catch (const TooDeep&) {
    error = DepthError(maxDepth);
  } catch (const nlohmann::json::out_of_range& e) {
    error = "it holds a number no double can hold (" + Reason(e) + ")";
  } catch (const nlohmann::json::parse_error& e) {
    if (e.byte >= text.size())
      error = "it ends too early (truncated?) at " + Where(text, text.size()) + ": " + Reason(e);
    else
      error = "it does not parse at " + Where(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + Reason(e);
  }
  return std::nullopt;
}

bool JsonLimits::DepthWithin(const nlohmann::json& value, std::string& error) const {
  std::vector<std::pair<const nlohmann::json*, int>> stack{{&value, 1}};
  while (!stack.empty()) {
    auto [v, depth] = stack.back();
    stack.pop_back();
    if (!v->is_structured()) continue;
    if (depth > maxDepth) {
      error = DepthError(maxDepth);
      return false;
    }
    for (const auto& child : *v) stack.emplace_back(&child, depth + 1);
  }
  return true;
}

}  // namespace engine
