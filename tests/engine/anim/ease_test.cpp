/*
 * Compares EaseValue with hand-worked results at chosen points, then samples the listed members of
 * Ease for their overall shape. The table runs as a parameterised suite, so a wrong row fails
 * alone and is named by PrintTo. The loop walks the enum's reflected members, so an ease added to
 * that list is sampled with no change here.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "engine/anim/ease.hpp"

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};
// gtest finds this by argument-dependent lookup, so it has to stay in EaseCase's namespace.
void PrintTo(const EaseCase& c, std::ostream* out) {
  *out << EnumName(c.ease) << "(" << c.t << ")";
}

class EaseAtKeyPoints : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseAtKeyPoints, MatchesItsFormula) {
  const EaseCase c = GetParam();
  EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-6f) << EnumName(c.ease) << " at " << c.t;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EaseAtKeyPoints,
    testing::Values(
        // Every ease starts at 0 and ends at 1; outside [0, 1] it holds its ends.
        EaseCase{Ease::Linear, 0, 0}, EaseCase{Ease::Linear, 0.25f, 0.25f},
        EaseCase{Ease::Linear, 1, 1}, EaseCase{Ease::Linear, -0.5f, 0},
        EaseCase{Ease::Linear, 1.5f, 1}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
        EaseCase{Ease::InQuad, 1, 1}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
        EaseCase{Ease::OutQuad, 0, 0}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
        EaseCase{Ease::InOutQuad, 0.5f, 0.5f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
        EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
        EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, EaseCase{Ease::InOutCubic, 0.5f, 0.5f},
        EaseCase{Ease::InOutCubic, 0.75f, 0.9375f}, EaseCase{Ease::InOutCubic, 1, 1},
        EaseCase{Ease::OutCubic, 2, 1}, EaseCase{Ease::InQuad, -1, 0}));

TEST(Ease, EveryEaseRisesSteadilyFromZeroToOne) {
  for (const auto& [name, ease] : EnumTraits<Ease>::members) {
    float last = EaseValue(ease, 0);
    EXPECT_EQ(last, 0) << name;
    for (int i = 1; i <= 100; ++i) {
      const float v = EaseValue(ease, static_cast<float>(i) / 100);
      // Equal neighbours are allowed, since a slow start can round to the same float twice.
      EXPECT_GE(v, last) << name << " at " << i;
      last = v;
    }
    // The last sample is 100/100, exactly 1, so no tolerance is needed.
    EXPECT_EQ(last, 1) << name;
  }
}

}  // namespace
}  // namespace engine
