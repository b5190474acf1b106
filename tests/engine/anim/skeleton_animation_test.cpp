/*
 * Runs a SkeletonAnimation inside a real Engine, frame by frame, and compares its poses, events
 * and completions with times worked out from a small JSON skeleton. The fixture parses that text,
 * hands the data to the component and records its callbacks in two lists that the tests read after
 * stepping the clock. A separate parameterised suite gives malformed skeletons to the parser and
 * looks for the expected reason in its error text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/anim/skeleton_data.hpp"
#include "engine/core/engine.hpp"

namespace engine {
namespace {

// The keys and ends in kHero fall on whole frames at this step: 0.2 s is 12 frames, 0.4 s is 24
// and 0.5 s is 30. That lets a test check the frame just before a change and then the frame of the
// change.
constexpr float kFrame = 1.0f / 60;

// A body with an arm and a hand: an idle that swings the arm, a shot that opens and fades the
// hand with an "attack" event half way, and a run authored to play twice.
constexpr const char* kHero = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1},
    {"name": "hand", "parent": "arm", "x": 1}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "hero_body"},
    {"name": "hand", "bone": "hand", "attachment": "hero_hand", "color": "#FF0000"}
  ],
  "defaultAnimation": "zhanli",
  "animations": [
    {"name": "shot", "duration": 0.4,
     "slots": {"hand": {"attachment": [[0.2, "hero_hand_open"]],
                        "color": [[0, "#FFFFFFFF"], [0.4, "#00FFFFFF"]]}},
     "events": [{"time": 0.2, "name": "attack"}]},
    {"name": "zhanli", "duration": 1, "loop": true,
     "bones": {"arm": {"rotate": [[0, 0], [1, 90]]}}},
    {"name": "run", "duration": 0.5, "playTimes": 2,
     "bones": {"root": {"translate": [[0, 0, 0], [0.5, 2, 0]], "scale": [[0, 1, 1], [0.5, 2, 1]]}},
     "events": [{"time": 0, "name": "step"}]}
  ]
})";

// Counts the calls that reach it by name, so a test can tell an event delivered as a message from
// one delivered to onEvent.
class Attacker : public Component {
 public:
  void attack() { ++attacks; }
  int attacks = 0;
};

class SkeletonTest : public testing::Test {
 protected:
  // Static because it is called while the fixture's own members are still being initialised.
  static EngineConfig Quiet() {
    EngineConfig c;
    c.logToStderr = false;
    return c;
  }
  // A failed assertion here returns at once and gtest then skips the test body, so the empty
  // result is not dereferenced and no test runs without a skeleton.
  void SetUp() override {
    std::string error;
    auto data = SkeletonData::Parse(nlohmann::json::parse(kHero), error);
    ASSERT_TRUE(data) << error;
    skeleton.SetSkeleton(std::make_shared<const SkeletonData>(std::move(*data)));
    skeleton.onComplete = [this](std::string_view a) {
      // The name arrives as a view, so it is copied into a string that outlives the call. The game
      // time is stored beside it, which is what lets tests check when an animation ended and not
      // just that it did.
      completed.emplace_back(std::string(a), engine.time().time);
    };
    skeleton.onEvent = [this](std::string_view, std::string_view e) { events.emplace_back(e); };
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  // Searches the current poses at each call, so tests call it again after stepping frames. An
  // unknown name records a failure and then returns the first pose, because a reference has to
  // refer to something; the skeleton therefore needs at least one slot.
  const SkeletonAnimation::SlotPose& Slot(std::string_view name) {
    for (const auto& p : skeleton.Poses())
      if (p.slot == name) return p;
    ADD_FAILURE() << "no slot " << name;
    return skeleton.Poses().front();
  }
  Vec2 BoneAt(std::string_view bone) { return skeleton.BoneMatrix(bone).Origin(); }

  // Members are initialised in this order, and the hero and its component are made from the
  // engine, so the engine has to come first.
  Engine engine{Quiet()};
  GameObject& hero = engine.CreateGameObject("hero");
  SkeletonAnimation& skeleton = hero.AddComponent<SkeletonAnimation>();
  std::vector<std::pair<std::string, double>> completed;
  std::vector<std::string> events;
};

TEST_F(SkeletonTest, PlayedTwiceWithRepeatCountOneReportsTheLastName) {
  EXPECT_EQ(skeleton.LastAnimationName(), "");
  ASSERT_TRUE(skeleton.Play("shot", 1));
  Frames(12);
  ASSERT_TRUE(skeleton.Play("shot", 1));  // again, mid-way: starts over
  // 12 and 23 make 35 frames. Had the second Play carried on from the middle of the first, the
  // shot would have completed at frame 24.
  Frames(23);
  EXPECT_TRUE(completed.empty());
  Frames(1);  // 0.4 s after the second start
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_EQ(completed[0].first, "shot");
  EXPECT_NEAR(completed[0].second, 36.0 / 60, 1e-4);
  EXPECT_EQ(skeleton.LastAnimationName(), "shot") << "a finished animation stays the last one";
  EXPECT_TRUE(skeleton.IsComplete());
  EXPECT_FALSE(skeleton.IsPlaying());

  ASSERT_TRUE(skeleton.Play("run", 1));  // once, though authored twice
  EXPECT_EQ(skeleton.LastAnimationName(), "run");
  // 30 frames is one play of 0.5 s. The authored count of two would have needed 60, so this shows
  // that a count of 1 overrides it.
  Frames(30);
  ASSERT_EQ(completed.size(), 2u);
  EXPECT_EQ(completed[1].first, "run");
  EXPECT_EQ(skeleton.LastAnimationName(), "run");
}

TEST_F(SkeletonTest, RepeatCountZeroIsAsAuthoredAndMinusOneLoops) {
  skeleton.Play("run", 0);  // authored: two plays of 0.5 s
  Frames(59);
  EXPECT_TRUE(completed.empty());
  Frames(1);
  ASSERT_EQ(completed.size(), 1u);
  EXPECT_NEAR(completed[0].second, 1.0, 1e-4);
  // The step event sits at time 0, so it fires as a play begins: at the start and again on
  // entering the second play. Reaching the end of the last play does not add a third.
  EXPECT_EQ(events, (std::vector<std::string>{"step", "step"})) << "one step per play";

  skeleton.Play("zhanli", 0);  // authored to loop
  Frames(300);
  EXPECT_TRUE(skeleton.IsPlaying());
  skeleton.Play("shot", -1);
  Frames(300);
  EXPECT_TRUE(skeleton.IsPlaying());
  // The one completion is still that of the run. In five seconds zhanli went round five times and
  // the looped shot twelve times, and neither reported an end.
  EXPECT_EQ(completed.size(), 1u);
}

TEST_F(SkeletonTest, EventsFireOncePerPlayAndCanCallOperationsByName) {
  // The event carries just a name, so the operation has to be registered under the same text,
  // "attack", as the event in kHero.
  engine.types().Register<Attacker>("Attacker").Op("attack", &Attacker::attack);
  Attacker& attacker = hero.AddComponent<Attacker>();
  skeleton.sendEventMessages = true;
  skeleton.Play("shot", -1);
  Frames(11);
  EXPECT_TRUE(events.empty());
  Frames(1);  // 0.2 s
  EXPECT_EQ(events.size(), 1u);
  Frames(42);  // 0.9 s: the second play's event at 0.6 s passed, the third's at 1.0 s not yet
  EXPECT_EQ(events, (std::vector<std::string>{"attack", "attack"}));
  // The message goes out in addition to onEvent, so both counts are two after the same two events.
  EXPECT_EQ(attacker.attacks, 2);
}

TEST_F(SkeletonTest, PosesComposeBonesAndFollowTheKeys) {
  // The setup pose, before anything plays.
  EXPECT_NEAR(BoneAt("hand").x, 2, 1e-5);
  EXPECT_EQ(Slot("hand").attachment, "hero_hand");
  // The slot's colour is written without an alpha pair and reads as fully opaque.
  EXPECT_EQ(Slot("hand").color, (Color{1, 0, 0, 1}));

  skeleton.Play("zhanli", -1);
  Frames(30);  // the arm swung 45 degrees: the hand turns with it
  EXPECT_NEAR(skeleton.BoneMatrix("arm").Rotation(), 45, 1e-3);
  // The hand sits 1 along the arm, and the arm starts at x 1. Turned by 45 degrees, that offset
  // adds cos 45 = 0.7071 to both x and y, giving about (1.7071, 0.7071).
  EXPECT_NEAR(BoneAt("hand").x, 1 + std::sqrt(0.5f), 1e-4);
  EXPECT_NEAR(BoneAt("hand").y, std::sqrt(0.5f), 1e-4);
  EXPECT_NEAR(Slot("hand").matrix.Origin().y, std::sqrt(0.5f), 1e-4);

  skeleton.Play("run", 1);
  Frames(15);  // a quarter of a second: translated by 1, scaled by 1.5 along x
  EXPECT_NEAR(BoneAt("root").x, 1, 1e-4);
  // The root's scale stretches the arm's offset but not the root's own translation: 1 + 1 * 1.5 =
  // 2.5.
  EXPECT_NEAR(BoneAt("arm").x, 2.5, 1e-4);

  skeleton.Play("shot", 1);
  Frames(6);  // 0.1 s: still the closed hand, fading
  EXPECT_EQ(Slot("hand").attachment, "hero_hand");
  // Eight-digit colours put alpha first, so the keys run from alpha 1 to alpha 0 over 0.4 s. A
  // quarter of the way, at 0.1 s, it is 0.75. Colour is interpolated between keys, while the
  // attachment holds its old value until its key is reached.
  EXPECT_NEAR(Slot("hand").color.a, 0.75f, 1e-4);
  // The shot has no keys for this slot, so it keeps the setup attachment.
  EXPECT_EQ(Slot("body").attachment, "hero_body");
  Frames(6);  // 0.2 s: the attachment steps
  EXPECT_EQ(Slot("hand").attachment, "hero_hand_open");
}

TEST_F(SkeletonTest, FreezeHoldsAPoseAtAProgress) {
  ASSERT_TRUE(skeleton.Freeze("zhanli", 0.5f));
  EXPECT_EQ(skeleton.LastAnimationName(), "zhanli");
  EXPECT_FALSE(skeleton.IsPlaying());
  // Read before any frame has run: Freeze poses the skeleton itself. Half of the one-second swing
  // to 90 degrees is 45.
  EXPECT_NEAR(skeleton.BoneMatrix("arm").Rotation(), 45, 1e-3);
  Frames(30);
  EXPECT_NEAR(skeleton.BoneMatrix("arm").Rotation(), 45, 1e-3);
  // Progress 1 is the last pose, even of a looping animation.
  ASSERT_TRUE(skeleton.Freeze("zhanli", 1));
  // Wrapping progress 1 round to the start, as a looping clock would, gives 0 here instead of 90.
  EXPECT_NEAR(skeleton.BoneMatrix("arm").Rotation(), 90, 1e-3);
  ASSERT_TRUE(skeleton.Freeze("shot", 1));
  EXPECT_EQ(Slot("hand").attachment, "hero_hand_open");
  EXPECT_NEAR(Slot("hand").color.a, 0, 1e-6);
  // The frozen shot lies beyond its event at 0.2 s, and this progress also equals its end, so both
  // kinds of callback had a chance to fire by mistake.
  EXPECT_TRUE(events.empty()) << "freezing fires nothing";
  EXPECT_TRUE(completed.empty());
}

TEST_F(SkeletonTest, StopHoldsThePoseAndPlayWithNoNameResumesTheDefault) {
  skeleton.Play("zhanli", -1);
  Frames(30);
  skeleton.Stop();
  Frames(30);
  EXPECT_NEAR(skeleton.BoneMatrix("arm").Rotation(), 45, 1e-3);
  EXPECT_EQ(skeleton.LastAnimationName(), "zhanli");
  skeleton.Play();  // resumes where it stopped
  Frames(15);
  // The swing runs at 90 degrees a second. Stopped at 45, it gains 22.5 in the 15 frames after
  // resuming; the 30 frames spent stopped add nothing.
  EXPECT_NEAR(skeleton.BoneMatrix("arm").Rotation(), 67.5, 1e-3);

  skeleton.Play("shot", 1);
  Frames(3);
  skeleton.Play();  // another animation was last: the default starts over, looping
  EXPECT_EQ(skeleton.LastAnimationName(), "zhanli");
  // Checked with no frame in between. Resuming from the earlier stop would show 67.5, so 0 means
  // the default began again.
  EXPECT_NEAR(skeleton.BoneMatrix("arm").Rotation(), 0, 1e-3);
  // Two full rounds of the one-second default, long enough for a single play to have ended.
  Frames(120);
  EXPECT_TRUE(skeleton.IsPlaying());
}

TEST_F(SkeletonTest, ColourMultipliersScaleSlotColours) {
  skeleton.SetColorMultiplier({1, 1, 1, 0.5f});
  // Multipliers show in the poses straight away, without a frame and without an animation playing.
  EXPECT_EQ(Slot("body").color, (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(Slot("hand").color, (Color{1, 0, 0, 0.5f}));
  EXPECT_TRUE(skeleton.SetSlotColorMultiplier("hand", {0.5f, 1, 1, 1}));
  EXPECT_FALSE(skeleton.SetSlotColorMultiplier("tail", {0, 0, 0, 0}));
  // The slot's multiplier works on top of the whole skeleton's and does not replace it: red is 1 *
  // 0.5 from the slot, alpha is 1 * 0.5 from the skeleton.
  EXPECT_EQ(Slot("hand").color, (Color{0.5f, 0, 0, 0.5f}));
}

TEST_F(SkeletonTest, WorldMatrixPlacesSlotsThroughTheObjectsTransform) {
  hero.transform().SetPosition({10, 3, 0});
  hero.transform().SetLocalScale({-1, 1, 1});  // facing left
  const Affine2 hand = skeleton.WorldMatrix(Slot("hand"));
  // The hand is at x 2 within the skeleton. The object's scale flips that to -2 before its
  // position adds 10, which gives 8; adding first would give -12.
  EXPECT_NEAR(hand.tx, 8, 1e-5);
  EXPECT_NEAR(hand.ty, 3, 1e-5);
  EXPECT_NEAR(hand.a, -1, 1e-5) << "the flip reaches the sprite";
}

TEST_F(SkeletonTest, UnknownNamesChangeNothingAndAreReportedOnce) {
  skeleton.Play("zhanli", -1);
  EXPECT_FALSE(skeleton.Play("death", 1));
  EXPECT_FALSE(skeleton.Play("death", 1));
  EXPECT_FALSE(skeleton.Freeze("death", 0.5f));
  EXPECT_FALSE(skeleton.HasAnimation("death"));
  EXPECT_TRUE(skeleton.HasAnimation("shot"));
  EXPECT_EQ(skeleton.LastAnimationName(), "zhanli");
  EXPECT_TRUE(skeleton.IsPlaying());
  int lines = 0;
  // The name was asked for by Play twice, Freeze once and HasAnimation once. The search includes
  // the quotation marks, and a matching line adds 1 however often it holds the name.
  for (const auto& l : engine.log().LastLines(50))
    lines += l.find("\"death\"") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(SkeletonTest, ListenerThatStartsAnotherAnimationIsObeyed) {
  // Replaces the fixture's recorder. The new animation starts while the old one's completion is
  // still being reported, so the component must not mark itself finished after this call returns,
  // or it would undo the Play.
  skeleton.onComplete = [this](std::string_view) { skeleton.Play("zhanli", -1); };
  skeleton.Play("shot", 1);
  // The shot ends at frame 24, which leaves six frames for the looping animation to run.
  Frames(30);
  EXPECT_EQ(skeleton.LastAnimationName(), "zhanli");
  EXPECT_TRUE(skeleton.IsPlaying());
}

// The error is a fragment to be found within the message, so the rest of the wording can change
// freely.
struct BrokenCase {
  const char* json;
  const char* error;
};
// Named by the reason expected, without quotes (test names must stay plain).
void PrintTo(const BrokenCase& c, std::ostream* out) {
  for (const char* p = c.error; *p; ++p) *out << (*p == '"' ? '\'' : *p);
}

class BrokenSkeletonData : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSkeletonData, IsRefusedWithAReason) {
  std::string error;
  // json::parse throws on bad syntax, so a row has to be well-formed JSON that breaks a rule of
  // the skeleton format.
  EXPECT_FALSE(SkeletonData::Parse(nlohmann::json::parse(GetParam().json), error));
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// A row is best kept valid apart from its one mistake, or another check may answer first. In the
// second row, for instance, bone "b" does exist; it is refused as a parent because it is listed
// after its child.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenSkeletonData,
    testing::Values(
        BrokenCase{R"({"bones": []})", "bones"},
        BrokenCase{R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b"}]})",
                   "not a bone listed before it"},
        BrokenCase{R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "x"}]})",
                   "no bone named \"x\""},
        BrokenCase{R"({"bones": [{"name": "a", "rotaton": 3}]})", "unknown key \"rotaton\""},
        BrokenCase{R"({"bones": [{"name": "a"}], "animations": [{"name": "m",
                       "bones": {"a": {"rotate": [[0.5, 1], [0.2, 2]]}}}]})",
                   "time order"},
        BrokenCase{R"({"bones": [{"name": "a"}], "animations": [{"name": "m",
                       "bones": {"a": {"translate": [[0, 1]]}}}]})",
                   "[time, x, y]"},
        BrokenCase{R"({"bones": [{"name": "a"}], "animations": [{"name": "m",
                       "bones": {"leg": {"rotate": [[0, 1]]}}}]})",
                   "animations[0].bones.leg: no such bone"},
        BrokenCase{R"({"bones": [{"name": "a"}], "animations": [{"name": "m", "loop": true,
                       "playTimes": 2}]})",
                   "not both"},
        BrokenCase{R"({"bones": [{"name": "a"}], "animations": [{"name": "m", "duration": 1,
                       "events": [{"time": 2, "name": "e"}]}]})",
                   "after the end"},
        BrokenCase{R"({"bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a",
                       "color": "blue"}]})",
                   "not a colour"},
        BrokenCase{R"({"bones": [{"name": "a"}], "defaultAnimation": "idle"})",
                   "no animation named \"idle\""}));

}  // namespace
}  // namespace engine
