/*
 * Fixes how plug-in values map to JSON and back, for single values, argument lists and call
 * records. JSON has fewer kinds than plug-in values, so the reader decides by size for whole
 * numbers and by shape for the callback object. A conversion from JSON that fails returns an empty
 * optional and describes the reason in the error string passed in.
 */
#include "engine/platform/plugin_value_json.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace engine {
namespace {

using nlohmann::json;

TEST(PluginValueJson, EveryKindTravelsToJsonAndBack) {
  struct Case {
    PluginValue value;
    const char* text;
  };
  // The large whole number doesn't fit 32 bits, so it comes back as the long it started as; a
  // small long would return as an int and fail the comparison below.
  const Case cases[] = {
      {PluginValue{}, "null"},
      {PluginValue(42), "42"},
      {PluginValue(-7), "-7"},
      {PluginValue(std::int64_t{1766440800000}), "1766440800000"},
      {PluginValue(0.99), "0.99"},
      {PluginValue(1.0), "1.0"},  // a double stays a double
      {PluginValue(true), "true"},
      {PluginValue("LevelStart"), "\"LevelStart\""},
      {PluginValue(""), "\"\""},
      {PluginValue(PluginTextArray{"coins.99", std::nullopt, "coins.399"}),
       "[\"coins.99\",null,\"coins.399\"]"},
      {PluginValue(PluginTextArray{}), "[]"},
      {PluginValue(PluginMap{{"level", "1005"}, {"stars", "3"}}),
       "{\"level\":\"1005\",\"stars\":\"3\"}"},
      {PluginValue(PluginMap{}), "{}"},
      {PluginValue(PluginCallbackObject{}), "{\"$callback\":true}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const json j = PluginValueToJson(c.value);
    EXPECT_EQ(j.dump(), c.text);
    std::string error;
    // Parses the expected text, not the value just produced, so a mistake made in both directions
    // can't cancel itself out.
    const auto back = PluginValueFromJson(json::parse(c.text), error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(*back, c.value);
  }
}

TEST(PluginValueJson, WholeNumbersAreIntsWhileTheyFitThirtyTwoBits) {
  std::string error;
  EXPECT_EQ(KindOf(*PluginValueFromJson(json(2147483647), error)), PluginValueKind::Int);
  EXPECT_EQ(KindOf(*PluginValueFromJson(json(-2147483648LL), error)), PluginValueKind::Int);
  // One past the largest 32-bit int, 2147483647, so the kind changes exactly here.
  EXPECT_EQ(KindOf(*PluginValueFromJson(json(2147483648LL), error)), PluginValueKind::Long);
  // Shifting the unsigned maximum right by one gives 2^63 - 1, the largest signed 64-bit value.
  // The JSON library holds it as unsigned, so this also covers that number type.
  EXPECT_EQ(
      KindOf(*PluginValueFromJson(json(std::numeric_limits<std::uint64_t>::max() >> 1), error)),
      PluginValueKind::Long);
  // A long written by the game comes back as an int when small; AsLong takes either.
  const auto small = PluginValueFromJson(PluginValueToJson(std::int64_t{5}), error);
  EXPECT_EQ(AsLong(*small), 5);
}

TEST(PluginValueJson, RefusesJsonNoPluginValueHas) {
  struct Case {
    const char* text;
    const char* errorMentions;
  };
  // Lists may hold text and null but no numbers or nested lists; maps take text alone, so null is
  // refused there. The last number is 2^64 - 1, too big for a signed 64-bit long. For a map, the
  // message has to name the offending key.
  const Case cases[] = {
      {"[1, 2]", "list"},         {"[\"a\", [\"b\"]]", "list"},        {"{\"a\": 1}", "\"a\""},
      {"{\"a\": null}", "\"a\""}, {"18446744073709551615", "64 bits"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(PluginValueFromJson(json::parse(c.text), error).has_value());
    EXPECT_NE(error.find(c.errorMentions), std::string::npos) << error;
  }
}

TEST(PluginValueJson, AMapThatMerelyNamesTheCallbackKeyStaysAMap) {
  std::string error;
  // The value decides, not the key: true under this key marks the callback object, while a string
  // leaves an ordinary map.
  const auto v = PluginValueFromJson(json::parse(R"({"$callback": "x"})"), error);
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(*v, PluginValue(PluginMap{{"$callback", "x"}}));
}

TEST(PluginValueJson, ArgumentListsAndCallRecords) {
  std::string error;
  const auto args = PluginArgsFromJson(json::parse(R"([true, "Sim"])"), error);
  ASSERT_TRUE(args.has_value());
  EXPECT_EQ(*args, (std::vector<PluginValue>{true, "Sim"}));
  // A null argument list counts as an empty one, whereas an object is refused.
  EXPECT_EQ(PluginArgsFromJson(json(nullptr), error), std::vector<PluginValue>{});
  EXPECT_FALSE(PluginArgsFromJson(json::parse(R"({"a": "b"})"), error).has_value());
  EXPECT_FALSE(PluginArgsFromJson(json::parse(R"(["ok", [1]])"), error).has_value());
  // Positions count from 0, so the nested list after "ok" is reported as args[1].
  EXPECT_NE(error.find("args[1]"), std::string::npos) << error;

  const std::vector<PluginCallRecord> calls{{"LoadAllAds", {}}, {"UMPay", {0.99, 100.0, 1}}};
  // The JSON library sorts object keys, so "args" comes before "method" in the dump.
  EXPECT_EQ(PluginCallsToJson(calls).dump(),
            R"([{"args":[],"method":"LoadAllAds"},{"args":[0.99,100.0,1],"method":"UMPay"}])");
}

}  // namespace
}  // namespace engine
