#include "engine/core/log.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
namespace {

// A reader following the log with a mark sees each line once, and only what the ring still
// keeps when it falls far behind.
TEST(Log, LinesSinceAMarkAreEachReadOnceAndOnlyWhileKept) {
  Log log(LogLevel::Info, false);
  std::uint64_t mark = 0;
  EXPECT_TRUE(log.LinesSince(mark).empty());

  log.Info("one");
  log.Debug("not written: below the level");
  log.Warn("two");
  EXPECT_EQ(log.LinesSince(mark), (std::vector<std::string>{"INFO one", "WARN two"}));
  EXPECT_TRUE(log.LinesSince(mark).empty());

  for (int i = 0; i < 1500; ++i) log.Info("line " + std::to_string(i));
  const std::vector<std::string> behind = log.LinesSince(mark);
  ASSERT_EQ(behind.size(), 1000u);  // the ring keeps the last thousand
  EXPECT_EQ(behind.front(), "INFO line 500");
  EXPECT_EQ(behind.back(), "INFO line 1499");

  log.Error("three");
  EXPECT_EQ(log.LinesSince(mark), (std::vector<std::string>{"ERROR three"}));
}

}  // namespace
}  // namespace engine
