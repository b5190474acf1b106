/*
 * Runs ValidateMap over parsed Tiled maps and checks both its verdict and the messages it adds to
 * the caller's list. The fixture level must pass as it stands; copies of it with a single edit
 * must fail with a message that points at the edit. The shipped levels under assets go through the
 * same check, so a badly written level fails here.
 */
#include "engine/resources/validate_map.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/resources/resource_root.hpp"

namespace engine {
namespace {

using ::testing::HasSubstr;
using Json = nlohmann::json;

// Set at build time, so the tests find their files from any working directory.
const std::filesystem::path kSource = BRAMBLIX_SOURCE_DIR;

// With exceptions off, bad JSON gives a discarded value instead of a throw. A file that cannot be
// opened reads as empty input and ends the same way.
Json ReadJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return Json::parse(in, nullptr, /*allow_exceptions=*/false);
}

// Parses the file anew on each call, so a caller may change the result freely.
Json Fixture() {
  return ReadJson(kSource / "tests/engine/resources/fixtures/Levels/World1/1_1.tmj");
}

TEST(ValidateMap, TheFixtureLevelIsWrittenAsTiledWritesIt) {
  std::vector<std::string> errors;
  EXPECT_TRUE(ValidateMap(Fixture(), errors)) << ::testing::PrintToString(errors);
}

TEST(ValidateMap, EachFaultIsNamed) {
  struct Case {
    const char* fault;
    std::function<void(Json&)> spoil;
    const char* expected;
  };
  // The explicit Json& return matters: without it the lambda would return a copy, and the edits
  // would not reach the map.
  auto objects = [](Json& m) -> Json& { return m["layers"][0]["objects"]; };
  const std::vector<Case> cases = {
      {"duplicate object id", [&](Json& m) { objects(m)[1]["id"] = 1; },
       "object 1: the id is used twice"},
      {"id at nextobjectid", [&](Json& m) { objects(m)[0]["id"] = 15; },
       "object 15: the id is not below \"nextobjectid\""},
      {"object id in another layer", [](Json& m) { m["layers"][1]["objects"][0]["id"] = 2; },
       "object 2: the id is used twice"},
      {"layer without opacity", [](Json& m) { m["layers"][1].erase("opacity"); },
       "layer \"Terrain\": no \"opacity\""},
      {"layer without visible", [](Json& m) { m["layers"][2].erase("visible"); },
       "layer \"Tiles\": no \"visible\""},
      {"nested layer without visible",
       [](Json& m) { m["layers"][3]["layers"][0].erase("visible"); },
       "layer \"Inner\": no \"visible\""},
      {"duplicate layer id", [](Json& m) { m["layers"][2]["id"] = 1; }, "id 1 is used twice"},
      {"short tile data", [](Json& m) { m["layers"][2]["data"].erase(0); }, "width x height"},
      {"property without type", [&](Json& m) { objects(m)[7]["properties"][0].erase("type"); },
       "object 8: property \"Runner.speed\" lacks its type"},
      {"tilesets out of order", [](Json& m) { m["tilesets"][1]["firstgid"] = 1; }, "firstgid"},
      {"not orthogonal", [](Json& m) { m["orientation"] = "isometric"; }, "orthogonal"},
  };
  for (const Case& c : cases) {
    Json map = Fixture();
    c.spoil(map);
    std::vector<std::string> errors;
    // EXPECT rather than ASSERT lets the remaining cases run after one fails.
    EXPECT_FALSE(ValidateMap(map, errors)) << c.fault;
    // The expected text may be in any of the messages, since one edit can raise several.
    std::string joined;
    for (const std::string& e : errors) joined += e + "\n";
    EXPECT_THAT(joined, HasSubstr(c.expected)) << c.fault;
  }
}

TEST(ValidateMap, EveryShippedLevelIsWrittenAsTiledWritesIt) {
  const ResourceRoot root(kSource / "assets");
  for (const std::string& path : root.ListFiles("Levels", true)) {
    // The listing may hold other files; only names ending in .tmj are maps.
    if (!path.ends_with(".tmj")) continue;
    std::vector<std::string> errors;
    // The path came from this same root's listing, so the result of Resolve is dereferenced
    // directly.
    const Json map = ReadJson(*root.Resolve(path));
    EXPECT_FALSE(map.is_discarded()) << path << " is not valid JSON";
    EXPECT_TRUE(ValidateMap(map, errors)) << path << ": " << ::testing::PrintToString(errors);
  }
}

}  // namespace
}  // namespace engine
