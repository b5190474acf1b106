#include "engine/core/json_limits.hpp"

#include <utility>
#include <vector>

namespace engine {

namespace {

// Counts how deeply lists and objects nest while the text is read (a SAX handler); stops the
// read past the limit.
struct DepthCheck {
  using Json = nlohmann::json;
  int limit;
  int depth = 0;

  bool null() { return true; }
  bool boolean(bool) { return true; }
  bool number_integer(Json::number_integer_t) { return true; }
  bool number_unsigned(Json::number_unsigned_t) { return true; }
  bool number_float(Json::number_float_t, const Json::string_t&) { return true; }
  bool string(Json::string_t&) { return true; }
  bool binary(Json::binary_t&) { return true; }
  bool start_object(std::size_t) { return ++depth <= limit; }
  bool key(Json::string_t&) { return true; }
  bool end_object() { return --depth, true; }
  bool start_array(std::size_t) { return ++depth <= limit; }
  bool end_array() { return --depth, true; }
  // Thrown as the parser throws it, with its position.
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    throw e;
  }
};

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
  // First a pass that only counts the nesting (the parser keeps its own stack, it does not
  // recurse), stopped at the first list or object too deep; then the real parse.
  DepthCheck check{maxDepth};
  try {
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &check)) {
      error = DepthError(maxDepth);
      return std::nullopt;
    }
    return nlohmann::json::parse(text.begin(), text.end());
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
