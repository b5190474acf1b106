/*
 * Checks that JsonLimits refuses oversized, too deeply nested, malformed or unrepresentable texts
 * with a useful message, and accepts texts exactly at the depth limit. Parse works on text, while
 * DepthWithin measures a value already in memory, whether parsed or built by hand. The helpers
 * make nesting of an exact depth, so 8 and 9 levels can be tried against a limit of 8.
 */
#include "engine/core/json_limits.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using ::testing::HasSubstr;

std::string Nested(std::size_t depth, char open = '[', char close = ']') {
  return std::string(depth, open) + std::string(depth, close);
}

// Depth 2 gives {"a":{"a":1}}. The innermost 1 is a scalar and adds no level, so the depth equals
// the number of objects.
std::string NestedObjects(std::size_t depth) {
  std::string out;
  for (std::size_t i = 0; i < depth; ++i) out += "{\"a\":";
  out += "1";
  out += std::string(depth, '}');
  return out;
}

TEST(JsonLimitsTest, HostileTextsAreRefusedWithWhichLimitOrWhere) {
  const JsonLimits limits{1'000'000, 8};
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  // Positions count from 1. The truncated text has 11 characters, so its end is reported at column
  // 12; in the third line of the syntax error, x is the seventh character. The oversized text is a
  // million blanks plus two brackets, hence 1000002 bytes.
  const Case cases[] = {
      {"lists nested 150,000 deep", Nested(150'000), "nests deeper than 8 levels"},
      {"objects nested 150,000 deep", NestedObjects(150'000), "nests deeper than 8 levels"},
      {"objects nested 9 deep", NestedObjects(9), "nests deeper than 8 levels"},
      {"lists nested 9 deep", Nested(9), "nests deeper than 8 levels"},
      {"over the size", "[" + std::string(1'000'000, ' ') + "]",
       "too big (1000002 bytes, at most 1000000)"},
      {"a number beyond a double", "[1e400]", "a number no double can hold"},
      {"empty", "", "it is empty"},
      {"only blanks", " \n\t ", "it is empty"},
      {"truncated", "{\"a\": [1, 2", "ends too early (truncated?) at line 1, column 12"},
      {"a syntax error on line 3", "{\n \"a\": 1,\n \"b\": x\n}",
       "does not parse at line 3, column 7"},
      {"trailing garbage", "[1] [2]", "does not parse at line 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(limits.Parse(c.text, error).has_value());
    EXPECT_THAT(error, HasSubstr(c.reason));
  }
}

TEST(JsonLimitsTest, TextsWithinTheLimitsParse) {
  const JsonLimits limits{1'000'000, 8};
  std::string error;
  for (const std::string& text : {Nested(8), NestedObjects(8), std::string("1e308"),
                                  std::string("{\"x\": [1, 2.5, \"a\"]}")}) {
    SCOPED_TRACE(text);
    auto parsed = limits.Parse(text, error);
    ASSERT_TRUE(parsed.has_value()) << error;
    EXPECT_TRUE(limits.DepthWithin(*parsed, error)) << error;
  }
}

TEST(JsonLimitsTest, DepthOfAValueInMemoryIsCheckedWithoutRecursion) {
  // Built in memory without parsing, 150,000 deep: a recursive check would overflow the stack.
  nlohmann::json deep = 1;
  // Moving hands the tree over at each step; copying it would repeat all the nesting built so far.
  for (int i = 0; i < 150'000; ++i) deep = nlohmann::json::array({std::move(deep)});
  std::string error;
  // SIZE_MAX leaves the byte limit out of play, so only depth decides. The extra parentheses keep
  // the comma inside the braces from splitting the macro's arguments.
  EXPECT_FALSE((JsonLimits{SIZE_MAX, 100}.DepthWithin(deep, error)));
  EXPECT_THAT(error, HasSubstr("nests deeper than 100 levels"));
  nlohmann::json shallow = {{"a", {1, 2, {{"b", 3}}}}};
  EXPECT_TRUE((JsonLimits{SIZE_MAX, 3}.DepthWithin(shallow, error)));  // object, list, object
  EXPECT_FALSE((JsonLimits{SIZE_MAX, 2}.DepthWithin(shallow, error)));
}

}  // namespace
}  // namespace engine
