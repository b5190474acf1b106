/*
 * Checks that the screen model starts with usable defaults, clips the safe area to the screen, and
 * turns down impossible values without losing what it held. Setters report success as a bool, so
 * the tests read both that result and the getters afterwards. Each case works on its own Screen,
 * so no order is needed between them. The last test asks the real machine for its description and
 * can only check bounds.
 */
#include "engine/platform/screen.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/platform/device_info.hpp"

namespace engine {
namespace {

TEST(Screen, StartsAsTheReferenceScreenWithTheWholeOfItSafe) {
  const Screen screen;
  EXPECT_EQ(screen.Width(), 1280);
  EXPECT_EQ(screen.Height(), 720);
  EXPECT_GT(screen.Dpi(), 0);
  EXPECT_TRUE(screen.IsLandscape());
  EXPECT_EQ(screen.SafeArea(), (PixelRect{0, 0, 1280, 720}));
}

TEST(Screen, ANewSizeMakesTheWholeScreenSafeAgain) {
  Screen screen;
  // The safe area is narrowed first, so the full-screen rectangle below can only come from SetSize
  // resetting it.
  ASSERT_TRUE(screen.SetSafeArea({88, 0, 1104, 720}));
  ASSERT_TRUE(screen.SetSize(1080, 2340));
  EXPECT_FALSE(screen.IsLandscape());
  EXPECT_EQ(screen.SafeArea(), (PixelRect{0, 0, 1080, 2340}));
}

TEST(Screen, SafeAreaIsClippedToTheScreen) {
  struct Case {
    PixelRect given;
    PixelRect kept;
  };
  // Clipping moves the edges, not just the origin: -50 with width 400 ends at 350, so x becomes 0
  // and the width 350. On the far side, 1000 + 500 passes 1280, which leaves 280. The INT_MAX and
  // INT_MIN rows exercise edge sums at the limits of int.
  const Case cases[] = {
      {{88, 0, 1104, 720}, {88, 0, 1104, 720}},
      {{-50, -10, 400, 300}, {0, 0, 350, 290}},
      {{1000, 600, 500, 500}, {1000, 600, 280, 120}},
      {{0, 0, INT_MAX, INT_MAX}, {0, 0, 1280, 720}},
      {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 0, 0}},  // lies wholly off the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.given.x << "," << c.given.y << " " << c.given.w << "x" << c.given.h);
    Screen screen;
    const bool accepted = screen.SetSafeArea(c.given);
    // A kept width of 0 marks a rectangle that must be refused, which leaves the default safe area
    // standing.
    if (c.kept.w == 0) {
      EXPECT_FALSE(accepted);
      EXPECT_EQ(screen.SafeArea(), (PixelRect{0, 0, 1280, 720}));
    } else {
      EXPECT_TRUE(accepted);
      EXPECT_EQ(screen.SafeArea(), c.kept);
    }
  }
}

TEST(Screen, RefusesSizesAndDensitiesThatCannotBe) {
  Screen screen;
  EXPECT_FALSE(screen.SetSize(0, 720));
  EXPECT_FALSE(screen.SetSize(1280, -1));
  EXPECT_FALSE(screen.SetSafeArea({0, 0, 0, 100}));
  EXPECT_FALSE(screen.SetSafeArea({2000, 0, 100, 100}));
  EXPECT_FALSE(screen.SetDpi(0));
  EXPECT_FALSE(screen.SetDpi(std::numeric_limits<float>::quiet_NaN()));
  // The getters are read after all the refusals, so a setter that stored its value before checking
  // it would show here.
  EXPECT_EQ(screen.Width(), 1280);
  EXPECT_EQ(screen.Height(), 720);
  EXPECT_EQ(screen.SafeArea(), (PixelRect{0, 0, 1280, 720}));
  EXPECT_TRUE(screen.SetDpi(440));
  EXPECT_EQ(screen.Dpi(), 440);
}

TEST(DeviceInfo, DetectsTheMachineOrFallsBackToUsableNumbers) {
  Log log(LogLevel::Debug, false);
  const DeviceInfo info = DeviceInfo::Detect(&log);
  EXPECT_FALSE(info.model.empty());
  EXPECT_FALSE(info.operatingSystem.empty());
  EXPECT_GT(info.systemMemoryMB, 0);
  EXPECT_GE(info.processorCount, 1);
  EXPECT_GT(info.graphicsMemoryMB, 0);
  EXPECT_GE(info.graphicsVendorId, 0);
}

}  // namespace
}  // namespace engine
