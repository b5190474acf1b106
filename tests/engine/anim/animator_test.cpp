/*
 * Runs an Animator through a small monster controller and checks states, triggers, sprites, events
 * and resets, then feeds faulty descriptions to the parser. The fixture parses the JSON and puts
 * the animator on an object beside a component that receives its events. Time moves only when a
 * test steps the engine in frames of 1/60 s, so moments are counted in frames: 6 make 0.1 s.
 * Parameters set by a test take effect at the next frame, while Play switches at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/engine.hpp"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

// A monster's look: idle, walking, a hit that plays once and may stun, and death from anywhere.
constexpr const char* kMonster = R"({
  "parameters": [
    {"name": "hit", "type": "trigger"},
    {"name": "dead", "type": "trigger"},
    {"name": "walk", "type": "bool"},
    {"name": "speedX", "type": "float", "default": 0}
  ],
  "states": [
    {"name": "Idle", "frames": ["idle_0", "idle_1", "idle_2", "idle_3"], "fps": 10,
     "transitions": [
       {"to": "Hit", "conditions": [{"parameter": "hit"}]},
       {"to": "Walk", "conditions": [{"parameter": "walk"},
                                     {"parameter": "speedX", "mode": "greater", "value": 0.1}]}
     ]},
    {"name": "Walk", "frames": ["walk_0", "walk_1"], "fps": 10,
     "transitions": [{"to": "Idle", "conditions": [{"parameter": "walk", "mode": "false"}]}]},
    {"name": "Hit", "frames": ["hit_0", "hit_1", "hit_2"], "fps": 10, "loop": false,
     "events": [{"time": 0.1, "name": "OnHitShown"}],
     "transitions": [
       {"to": "Stunned", "conditions": [{"parameter": "hit"}]},
       {"to": "Idle", "exitTime": 1}
     ]},
    {"name": "Stunned", "length": 0.5, "transitions": [{"to": "Idle", "exitTime": 1}]},
    {"name": "Dead", "frames": ["dead_0"], "loop": false}
  ],
  "anyState": [{"to": "Dead", "conditions": [{"parameter": "dead"}]}]
})";

// Answers the animation event by name, as a game component would.
class HitReceiver : public Component {
 public:
  // Keeps the engine time of each call, so a test can check both how often and when the event
  // came.
  void OnHitShown() { times.push_back(engine().time().time); }
  std::vector<double> times;
};

class AnimatorTest : public testing::Test {
 protected:
  static EngineConfig Quiet() {
    EngineConfig c;
    c.logToStderr = false;
    return c;
  }
  // A description that does not parse fails the test with the parser's reason and gives a null
  // controller, instead of reading an empty result.
  static std::shared_ptr<const AnimatorController> Controller(const char* text) {
    std::string error;
    auto c = AnimatorController::Parse(nlohmann::json::parse(text), error);
    EXPECT_TRUE(c) << error;
    return c ? std::make_shared<const AnimatorController>(std::move(*c)) : nullptr;
  }
  void SetUp() override {
    // The operation is registered under the same name as the event in the JSON, because that name
    // is what links the two.
    engine.types().Register<HitReceiver>("HitReceiver").Op("OnHitShown", &HitReceiver::OnHitShown);
    animator.SetController(Controller(kMonster));
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  int LogLinesWith(const std::string& text) {
    int n = 0;
    for (const auto& line : engine.log().LastLines(200)) n += line.find(text) != std::string::npos;
    return n;
  }

  Engine engine{Quiet()};
  GameObject& monster = engine.CreateGameObject("monster");
  // The receiver sits on the animator's own object, where the event looks for its operation. The
  // engine is declared first because the object and both components are created from it.
  HitReceiver& receiver = monster.AddComponent<HitReceiver>();
  Animator& animator = monster.AddComponent<Animator>();
};

TEST_F(AnimatorTest, ATriggerSwitchesStateOnceAndIsUsedUp) {
  EXPECT_TRUE(animator.IsInState("Idle"));
  animator.SetTrigger("hit");
  animator.SetTrigger("hit");  // twice in a frame is still one trigger
  Frames(1);
  // The frame that takes the transition enters Hit at its time 0. Three sprites at 10 fps last 0.3
  // s, which is 18 more frames; after 17 it is at 0.283 s and still in Hit.
  EXPECT_TRUE(animator.IsInState("Hit"));
  EXPECT_FALSE(animator.GetTrigger("hit"));
  // Hit would go on to Stunned on "hit": the trigger is gone, so it plays out and returns.
  Frames(17);
  EXPECT_TRUE(animator.IsInState("Hit"));
  Frames(1);  // 0.3 s after entering: the end of its one play
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  // Half a second more shows that no trigger was left over to start Hit again.
  Frames(30);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionTestsIt) {
  animator.SetBool("walk", true);
  animator.SetFloat("speedX", 1);
  Frames(1);
  ASSERT_TRUE(animator.IsInState("Walk"));
  // No transition out of Walk or from any state names this parameter, so nothing uses the trigger
  // up.
  animator.SetTrigger("hit");  // Walk does not react to hits
  Frames(5);
  EXPECT_TRUE(animator.IsInState("Walk"));
  EXPECT_TRUE(animator.GetTrigger("hit"));
  animator.SetBool("walk", false);
  // One transition is taken per frame: this one leads from Walk to Idle, and the next lets Idle
  // see the waiting trigger and go to Hit.
  Frames(1);
  EXPECT_TRUE(animator.IsInState("Idle"));
  Frames(1);
  EXPECT_TRUE(animator.IsInState("Hit"));
}

TEST_F(AnimatorTest, BoolAndFloatConditionsMustAllHold) {
  animator.SetBool("walk", true);
  // The transition needs more than 0.1, so 0.05 holds it back although walk is true.
  animator.SetFloat("speedX", 0.05f);
  Frames(3);
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_TRUE(animator.GetBool("walk"));
  EXPECT_FLOAT_EQ(animator.GetFloat("speedX"), 0.05f);
  animator.SetFloat("speedX", 0.5f);
  Frames(1);
  EXPECT_TRUE(animator.IsInState("Walk"));
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButDoesNotReenterItsTarget) {
  animator.SetTrigger("hit");
  Frames(1);
  // Hit has no transition of its own to Dead, so the move can only come from the anyState list.
  animator.SetTrigger("dead");
  Frames(1);
  EXPECT_TRUE(animator.IsInState("Dead"));
  Frames(30);
  // Dead does not loop, but its time keeps counting past the end. Entering it anew would drop the
  // value back to near 0, so a larger one shows that it was left running.
  const float before = animator.NormalizedTime();
  animator.SetTrigger("dead");
  Frames(1);
  EXPECT_TRUE(animator.IsInState("Dead"));
  EXPECT_GT(animator.NormalizedTime(), before) << "not restarted";
}

TEST_F(AnimatorTest, FramesFollowFpsLoopingOrHoldingTheLast) {
  EXPECT_EQ(animator.CurrentSpriteName(), "idle_0");
  Frames(15);  // 0.25 s at 10 fps
  // 0.25 s times 10 fps is 2.5, so the sprite with index 2 shows. Four sprites last 0.4 s, which
  // makes the normalized time 0.625.
  EXPECT_EQ(animator.CurrentSpriteName(), "idle_2");
  EXPECT_NEAR(animator.NormalizedTime(), 0.25 / 0.4, 1e-4);
  Frames(12);  // 0.45 s: the fifth frame is the first again
  // 0.45 s gives index 4, which wraps to 0 in a looping state; the normalized time does not wrap
  // and stands at 1.125.
  EXPECT_EQ(animator.CurrentSpriteName(), "idle_0");
  EXPECT_GT(animator.NormalizedTime(), 1);

  animator.Play("Dead");
  // Two seconds is far past the single sprite's 0.1 s, and a state that does not loop holds its
  // last sprite.
  Frames(120);
  EXPECT_EQ(animator.CurrentSpriteName(), "dead_0");
  animator.Play("Stunned");
  EXPECT_EQ(animator.CurrentSpriteName(), "") << "a state without frames shows nothing of its own";
}

TEST_F(AnimatorTest, PlayCutsToAStateAtAPointOfIt) {
  // The second argument is a fraction of the state's length: half of 0.3 s is 0.15 s, which at 10
  // fps falls on index 1, hit_1. No frame is needed before the checks.
  animator.Play("Hit", 0.5f);
  EXPECT_TRUE(animator.IsInState("Hit"));
  EXPECT_EQ(animator.CurrentSpriteName(), "hit_1");
  EXPECT_NEAR(animator.NormalizedTime(), 0.5, 1e-6);
  Frames(9);  // the rest of the play: 0.15 s
  EXPECT_TRUE(animator.IsInState("Idle"));
  // An unknown name leaves the current state alone and is logged.
  animator.Play("NoSuchState");
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_EQ(LogLinesWith("NoSuchState"), 1);
}

TEST_F(AnimatorTest, EventsCallTheirNamedOperationWhenAPlayPassesThem) {
  std::vector<std::string> heard;
  // An event is reported in two ways, to this callback and to the operation of its name; both are
  // checked.
  animator.onEvent = [&](std::string_view e) { heard.emplace_back(e); };
  Frames(2);
  animator.SetTrigger("hit");
  Frames(1);  // entered Hit at 3/60 s
  // Five frames bring Hit to 0.083 s, short of the event at 0.1 s; the sixth reaches it, at 0.05 +
  // 0.1 = 0.15 s of engine time.
  Frames(5);
  EXPECT_TRUE(receiver.times.empty());
  Frames(1);  // 0.1 s into Hit
  ASSERT_EQ(receiver.times.size(), 1u);
  EXPECT_NEAR(receiver.times[0], 3.0 / 60 + 0.1, 1e-4);
  EXPECT_EQ(heard, std::vector<std::string>{"OnHitShown"});
  // One more second takes the animator past Hit's end and back into Idle, and the event must not
  // come again.
  Frames(60);
  EXPECT_EQ(receiver.times.size(), 1u) << "once per play";
}

TEST_F(AnimatorTest, ReactivatedObjectStartsOverFromTheDefaultState) {
  animator.SetBool("walk", true);
  animator.SetFloat("speedX", 1);
  Frames(1);
  ASSERT_TRUE(animator.IsInState("Walk"));
  monster.SetActive(false);
  monster.SetActive(true);
  // No frame has run since the object was switched back on, so the reset belongs to the switching
  // itself. It clears parameters as well as the state.
  EXPECT_TRUE(animator.IsInState("Idle"));
  EXPECT_FALSE(animator.GetBool("walk"));

  animator.keepStateOnDisable = true;
  // The reset above cleared the parameters, so they are set again to get back to Walk before the
  // second round.
  animator.SetBool("walk", true);
  animator.SetFloat("speedX", 1);
  Frames(1);
  monster.SetActive(false);
  monster.SetActive(true);
  EXPECT_TRUE(animator.IsInState("Walk"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreReportedOnceAndIgnored) {
  for (int i = 0; i < 3; ++i) animator.SetFloat("speedY", 1);
  // speedX exists but is a float, so setting it as a bool is refused and its value stays 0.
  animator.SetBool("speedX", true);
  EXPECT_EQ(animator.GetFloat("speedY"), 0);
  EXPECT_FLOAT_EQ(animator.GetFloat("speedX"), 0);
  // The quotes are part of the search, so the line has to name the parameter exactly; three calls
  // for speedY leave one line.
  EXPECT_EQ(LogLinesWith("\"speedY\""), 1);
  EXPECT_EQ(LogLinesWith("\"speedX\""), 1);
}

TEST_F(AnimatorTest, WithoutDataItAnswersEmptyAndDoesNothing) {
  Animator& bare = engine.CreateGameObject("bare").AddComponent<Animator>();
  bare.SetTrigger("hit");
  Frames(2);
  EXPECT_EQ(bare.CurrentStateName(), "");
  EXPECT_EQ(bare.CurrentSpriteName(), "");
  // An empty state name means there is no state at all, so asking for a state named "" must still
  // answer false.
  EXPECT_FALSE(bare.IsInState(""));
}

// The error text is a piece to look for in the parser's message, not the whole of it, so the
// wording around it may change.
struct BrokenCase {
  const char* json;
  const char* error;
};
// Named by the reason expected, without quotes (test names must stay plain).
void PrintTo(const BrokenCase& c, std::ostream* out) {
  for (const char* p = c.error; *p; ++p) *out << (*p == '"' ? '\'' : *p);
}

class BrokenAnimatorData : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenAnimatorData, IsRefusedWithAReason) {
  std::string error;
  EXPECT_FALSE(AnimatorController::Parse(nlohmann::json::parse(GetParam().json), error));
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Each row breaks one rule, so the expected words show which check refused it. For example, an
// event at 2 s lies outside a state 1 s long. A float condition has to say greater or less, while
// the bool and trigger conditions in the monster's data do without a mode.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenAnimatorData,
    testing::Values(
        BrokenCase{"[]", "JSON object"}, BrokenCase{R"({"states": []})", "states"},
        BrokenCase{R"({"states": [{"name": "A", "fsp": 3}]})", "unknown key \"fsp\""},
        BrokenCase{R"({"states": [{"name": "A", "frames": ["a"], "fps": 0}]})", "fps"},
        BrokenCase{R"({"states": [{"name": "A"}, {"name": "A"}]})", "second state"},
        BrokenCase{R"({"states": [{"name": "A", "frames": [3]}]})", "sprite name"},
        BrokenCase{R"({"states": [{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}]})",
                   "states[0].transitions[0]: no state named \"B\""},
        BrokenCase{R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})",
                   "conditions or an exit time"},
        BrokenCase{R"({"states": [{"name": "A", "transitions":
                       [{"to": "A", "conditions": [{"parameter": "go"}]}]}]})",
                   "no parameter named \"go\""},
        BrokenCase{R"({"parameters": [{"name": "v", "type": "float"}], "states": [{"name": "A",
                       "transitions": [{"to": "A", "conditions": [{"parameter": "v"}]}]}]})",
                   "\"greater\" or \"less\""},
        BrokenCase{R"({"parameters": [{"name": "v", "type": "int"}], "states": [{"name": "A"}]})",
                   "\"type\" must be"},
        BrokenCase{R"({"states": [{"name": "A", "length": 1,
                       "events": [{"time": 2, "name": "E"}]}]})",
                   "within the state's length"},
        BrokenCase{R"({"defaultState": "B", "states": [{"name": "A"}]})", "defaultState"}));

}  // namespace
}  // namespace engine
