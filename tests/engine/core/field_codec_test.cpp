/*
 * Checks how FieldCodec turns loosely typed values into int, float, Vec2 and Color fields. Each
 * refused int, float or Vec2 case starts from a known field value and expects it back unchanged,
 * so a decoder has to validate the whole value before it writes. Table rows pair an input with its
 * verdict, and for ints also with the result or a piece of the error text.
 */
#include "engine/core/field_codec.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

using ::testing::HasSubstr;

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Numbers given as text (level files, the driver) or as JSON: out of range is an error, never a
// wrapped or infinite field; the field keeps its value.
TEST(FieldCodecTest, NumbersOutOfRangeAreRefusedNeverWrapped) {
  struct Case {
    const char* what;
    Value value;
    bool ok;
    int expectInt;       // when ok
    const char* reason;  // when not
  };
  // The rows on either side of each int limit pin the exact boundary. Numeric infinity and NaN
  // count as out of range, while the texts "inf" and "nan" are not numbers at all; "1e400" is
  // well-formed text, so it fails on range instead.
  const Case ints[] = {
      {"int max", 2147483647.0, true, 2147483647, ""},
      {"int min", -2147483648.0, true, std::numeric_limits<int>::min(), ""},
      {"2^31", 2147483648.0, false, 0, "out of range (-2147483648 to 2147483647)"},
      {"-2^31 - 1", -2147483649.0, false, 0, "out of range"},
      {"1e10", 1e10, false, 0, "out of range"},
      {"infinity", kInf, false, 0, "out of range"},
      {"NaN", kNaN, false, 0, "out of range"},
      {"\"2147483648\"", "2147483648", false, 0, "out of range"},
      {"\"1e400\"", "1e400", false, 0, "out of range"},
      {"\"nan\"", "nan", false, 0, "expected a number"},
      {"\"inf\"", "inf", false, 0, "expected a number"},
      {"\"0x10\"", "0x10", false, 0, "expected a number"},
      {"\"12abc\"", "12abc", false, 0, "expected a number"},
      {"an empty text", "", false, 0, "expected a number"},
      {"a list", Value::array({1}), false, 0, "expected a number"},
      {"an object", Value::object({{"a", 1}}), false, 0, "expected a number"},
      {"null", nullptr, false, 0, "expected a number"},
      {"\"42\"", "42", true, 42, ""},
      {"2.6 rounds", 2.6, true, 3, ""},
      {"true", true, true, 1, ""},
  };
  for (const Case& c : ints) {
    SCOPED_TRACE(c.what);
    // A value that no row expects, so a field written despite a refusal shows up.
    int field = -7;
    std::string error;
    EXPECT_EQ(FieldCodec<int>::Decode(c.value, field, {}, error), c.ok);
    if (c.ok) {
      EXPECT_EQ(field, c.expectInt);
    } else {
      EXPECT_EQ(field, -7);
      EXPECT_THAT(error, HasSubstr(c.reason));
    }
  }

  // 3.4e38 lies just under the largest float and passes, 1e39 lies above it. 1e-50 is too small
  // for a float but is still accepted, since only overflow is refused.
  const std::pair<Value, bool> floats[] = {
      {3.4e38, true}, {-3.4e38, true}, {1e39, false},  {-1e39, false}, {kInf, false},
      {kNaN, false},  {"1e39", false}, {"-0.5", true}, {1e-50, true},
  };
  for (const auto& [value, ok] : floats) {
    SCOPED_TRACE(value.dump());
    float field = 9;
    std::string error;
    EXPECT_EQ(FieldCodec<float>::Decode(value, field, {}, error), ok);
    if (ok) {
      EXPECT_TRUE(std::isfinite(field));
    } else {
      EXPECT_EQ(field, 9);
    }
  }
}

TEST(FieldCodecTest, VectorsAndColoursRefuseComponentsAFloatCannotHold) {
  // Some rows have a good first component and a bad second one: writing x before checking y would
  // leave {0, 2} instead of {1, 2}.
  const Value bad[] = {Value::array({1e39, 0}), Value::array({0, kInf}), "1e39,0", "0,nan",
                       Value::object({{"x", 1e39}, {"y", 0}})};
  for (const Value& v : bad) {
    SCOPED_TRACE(v.dump());
    Vec2 out{1, 2};
    std::string error;
    EXPECT_FALSE(FieldCodec<Vec2>::Decode(v, out, {}, error));
    EXPECT_EQ(out, (Vec2{1, 2}));
  }
  Color c = Color::White();
  std::string error;
  EXPECT_FALSE(FieldCodec<Color>::Decode(Value::array({1e39, 0, 0}), c, {}, error));
  Vec2 ok;
  // The blank after the comma is accepted in the text form.
  EXPECT_TRUE(FieldCodec<Vec2>::Decode("1.5, -2", ok, {}, error)) << error;
  EXPECT_EQ(ok, (Vec2{1.5f, -2}));
}

}  // namespace
}  // namespace engine
