/*
 * Checks how a curve reads values between and beyond its keys, how added keys are ordered, and how
 * the field codec turns JSON pairs into a curve and back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/animation_curve.hpp"

namespace engine {
namespace {

TEST(AnimationCurve, InterpolatesLinearlyBetweenKeysAndHoldsItsEnds) {
  // The reward flight's shape: out to the side, then to the counter.
  const AnimationCurve curve({{0, 2}, {0.2f, 3}, {0.4f, -8}});
  struct Case {
    float time;
    float value;
  };
  // Halfway from 2 to 3 is 2.5, and halfway from 3 to -8 is -2.5; times -1 and 5 lie outside the
  // keys and read the nearest end.
  for (const Case c : {Case{-1, 2}, Case{0, 2}, Case{0.1f, 2.5f}, Case{0.2f, 3}, Case{0.3f, -2.5f},
                       Case{0.4f, -8}, Case{5, -8}}) {
    EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << "at " << c.time;
  }
}

TEST(AnimationCurve, KeysAddedOutOfOrderAreSortedAndAnEqualTimeReplaces) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey(1, 10), 0);
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  EXPECT_EQ(curve.AddKey(0.5f, 1), 1);
  // AddKey answers the key's index in time order. With keys at 0, 0.5 and 1 that is 2, and 0.75
  // then reads halfway from 1 to 20, which is 10.5.
  EXPECT_EQ(curve.AddKey(1, 20), 2);  // replaces, does not add
  ASSERT_EQ(curve.keys().size(), 3u);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 10.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(2), 20);
}

TEST(AnimationCurve, EmptyAndSingleKeyCurvesAndBadTimes) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0);
  const AnimationCurve one({{0.5f, 7}});
  EXPECT_EQ(one.Evaluate(-3), 7);
  EXPECT_EQ(one.Evaluate(9), 7);
  // A NaN time (a division by a zero duration upstream) reads the first key, never garbage.
  const AnimationCurve two({{0, 1}, {1, 2}});
  EXPECT_EQ(two.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1);
}

TEST(AnimationCurve, FieldCodecReadsPairsAndRefusesOtherShapes) {
  AnimationCurve curve;
  std::string error;
  ASSERT_TRUE(
      FieldCodec<AnimationCurve>::Decode(Value::parse("[[1, 5], [0, 1]]"), curve, {}, error));
  // The pairs came in reverse order, yet 0.5 reads 3, midway from 1 to 5, and encoding writes them
  // sorted by time.
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 3);
  EXPECT_EQ(FieldCodec<AnimationCurve>::Encode(curve), Value::parse("[[0.0, 1.0], [1.0, 5.0]]"));
  for (const char* bad : {"{}", "[[1]]", "[[0, \"x\"]]", "[1, 2]"}) {
    AnimationCurve kept = curve;
    EXPECT_FALSE(FieldCodec<AnimationCurve>::Decode(Value::parse(bad), kept, {}, error)) << bad;
    EXPECT_EQ(kept, curve) << "a refused value leaves the field as it was";
  }
}

}  // namespace
}  // namespace engine
