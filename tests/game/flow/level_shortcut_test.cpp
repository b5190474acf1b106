// Reading the command line's "straight into a level" option.
#include "game/flow/level_shortcut.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// One command line text and what reading it should give. When valid is false, first and second are
// not compared.
struct ParseCase {
  std::string text;
  bool challenge;
  bool valid;
  int first, second;
};

TEST(LevelShortcut, ReadsWorldAndLevelOrDayAndStage) {
  // The limits are tried from both sides: day 7 is read and day 8 refused, and counting starts at
  // 1, so a 0 in either place is refused. A space inside the text is refused as well.
  const std::vector<ParseCase> cases = {
      {"1-5", false, true, 1, 5},  {"5-30", false, true, 5, 30}, {"3-2", true, true, 3, 2},
      {"7-3", true, true, 7, 3},   {"0-1", false, false, 0, 0},  {"1-0", false, false, 0, 0},
      {"8-1", true, false, 0, 0},  {"1-4", true, false, 0, 0},  // three stages a day
      {"1-", false, false, 0, 0},  {"-1", false, false, 0, 0},   {"1-2-3", false, false, 0, 0},
      {"a-b", false, false, 0, 0}, {"15", false, false, 0, 0},   {"1 -5", false, false, 0, 0},
  };
  for (const ParseCase& c : cases) {
    const auto target = LevelShortcut::Parse(c.text, c.challenge);
    ASSERT_EQ(target.has_value(), c.valid) << c.text;
    // A refused text yields no value, so the fields below may not be read.
    if (!target) continue;
    EXPECT_EQ(target->challenge, c.challenge) << c.text;
    EXPECT_EQ(target->first, c.first) << c.text;
    EXPECT_EQ(target->second, c.second) << c.text;
  }
}

}  // namespace
}  // namespace game
