/*
 * Checks what runs over game time: coroutines, delayed calls, scene loads and, apart from these,
 * the seeded random generator. Tests advance the clock by hand with Frame in steps of 0.1 s, so
 * the moment something resumes or fires is known in advance. Waits end on the first frame that
 * reaches their due time, not between frames. Owners matter throughout: destroying one also ends
 * its routines and pending calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.hpp"

namespace engine {
namespace {

EngineConfig Quiet() {
  EngineConfig c;
  c.logToStderr = false;
  return c;
}

constexpr float kFrame = 0.1f;  // round numbers of game time

// Notes the game time of each step of its routines.
class Stepper : public Component {
 public:
  std::vector<std::string> steps;
  // The wait of 0.25 s is deliberately not a multiple of the frame: started at 0.0 it resumes at
  // 0.3, and the next wait runs from there to 0.55, so it resumes at 0.6.
  Routine Blink(int times) {
    for (int i = 0; i < times; ++i) {
      steps.push_back("blink@" + Now());
      co_await WaitForSeconds(0.25);
    }
    steps.push_back("done@" + Now());
  }
  Routine Outer() {
    steps.push_back("outer@" + Now());
    // Awaiting another routine runs it at once up to its first wait, and this one goes on in the
    // same frame in which the inner one ends.
    co_await Blink(1);
    steps.push_back("after@" + Now());
  }
  Routine Frames() {
    steps.push_back("f" + std::to_string(time().frameCount));
    co_await WaitFrame();
    steps.push_back("f" + std::to_string(time().frameCount));
    co_await WaitEndOfFrame();
    steps.push_back("end" + std::to_string(time().frameCount));
  }
  // One decimal hides the rounding error that builds up when float frame times are added.
  std::string Now() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", time().time);
    return buf;
  }
};

TEST(Routines, WaitOnTheGameClockAndRunAtOnceToTheFirstWait) {
  Engine engine(Quiet());
  auto& s = engine.CreateGameObject("s").AddComponent<Stepper>();
  s.StartCoroutine(s.Blink(2));
  // The first step is noted by StartCoroutine itself, before any frame.
  EXPECT_EQ(s.steps, (std::vector<std::string>{"blink@0.0"}));
  for (int i = 0; i < 6; ++i) engine.Frame(kFrame);
  EXPECT_EQ(s.steps, (std::vector<std::string>{"blink@0.0", "blink@0.3", "done@0.6"}));
}

TEST(Routines, NestedRoutineRunsToItsEndBeforeTheParentGoesOn) {
  Engine engine(Quiet());
  auto& s = engine.CreateGameObject("s").AddComponent<Stepper>();
  s.StartCoroutine(s.Outer());
  for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
  EXPECT_EQ(s.steps, (std::vector<std::string>{"outer@0.0", "blink@0.0", "done@0.3", "after@0.3"}));
}

TEST(Routines, FrameAndEndOfFrameWaits) {
  Engine engine(Quiet());
  auto& s = engine.CreateGameObject("s").AddComponent<Stepper>();
  engine.Frame(kFrame);  // frame 1
  s.StartCoroutine(s.Frames());
  engine.Frame(kFrame);  // frame 2
  // The wait for the end of the frame finishes within frame 2, where the frame wait resumed, not
  // in frame 3.
  EXPECT_EQ(s.steps, (std::vector<std::string>{"f1", "f2", "end2"}));
}

TEST(Routines, DieWithTheirOwnerOrWhenStoppedOrDeactivated) {
  struct Case {
    const char* name;
    std::function<void(Engine&, GameObject&, Stepper&)> kill;
  };
  const std::vector<Case> cases = {
      {"destroyed", [](Engine& e, GameObject& o, Stepper&) { e.Destroy(o); }},
      {"stopped", [](Engine&, GameObject&, Stepper& s) { s.StopAllCoroutines(); }},
      {"deactivated", [](Engine&, GameObject& o, Stepper&) { o.SetActive(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine(Quiet());
    auto& o = engine.CreateGameObject("s");
    auto& s = o.AddComponent<Stepper>();
    s.StartCoroutine(s.Blink(5));
    engine.Frame(kFrame);
    // Taken before the kill, since in the destroyed case the object and its Stepper are gone after
    // the next frame. The steps may be read again only while this handle is still set.
    Handle<GameObject> alive(&o);
    c.kill(engine, o, s);
    const std::size_t before = s.steps.size();
    // Ten frames are a full second, long enough for a surviving Blink(5) to add several steps.
    for (int i = 0; i < 10; ++i) engine.Frame(kFrame);
    EXPECT_EQ(engine.routines().Count(), 0u);
    if (alive) {
      EXPECT_EQ(s.steps.size(), before);
    }
  }
}

TEST(DelayedCalls, FireInDueOrderOnTheGameClockAndDieWithTheirOwner) {
  Engine engine(Quiet());
  std::vector<std::string> fired;
  auto& owner = engine.CreateGameObject("owner");
  auto& c = owner.AddComponent<Stepper>();
  // Game time in whole tenths, rounded to the nearest, so 0.2 s reads "2".
  auto now = [&] { return std::to_string(static_cast<int>(engine.time().time * 10 + 0.5)); };
  // Added before the call due at 0.2 but fires after it: due time decides, not the order of
  // adding.
  engine.delayedCalls().After(0.5, [&] { fired.push_back("b@" + now()); });
  engine.delayedCalls().After(0.2, [&] { fired.push_back("a@" + now()); });
  c.Invoke(0.45, [&] { fired.push_back("owned"); });
  engine.Frame(kFrame);
  engine.Frame(kFrame);
  EXPECT_EQ(fired, (std::vector<std::string>{"a@2"}));
  // The owner goes at the end of the next frame, at 0.3 s, before its call is due at 0.45.
  engine.Destroy(owner);
  for (int i = 0; i < 5; ++i) engine.Frame(kFrame);
  EXPECT_EQ(fired, (std::vector<std::string>{"a@2", "b@5"}));
}

TEST(DelayedCalls, ACallMadeWhileFiringWaitsForTheNextFrame) {
  Engine engine(Quiet());
  int count = 0;
  engine.delayedCalls().After(0, [&] {
    ++count;
    // Already due when it is added. If it ran in the same pass, a call that kept adding itself
    // would never let the frame end.
    engine.delayedCalls().After(0, [&] { ++count; });
  });
  engine.Frame(kFrame);
  EXPECT_EQ(count, 1);
  engine.Frame(kFrame);
  EXPECT_EQ(count, 2);
}

TEST(Scenes, LoadSwitchesAtEndOfFrameAndKeepsObjectsMarkedToSurvive) {
  Engine engine(Quiet());
  engine.scenes().Register("Home", 0, [](Engine& e) { e.CreateGameObject("HomeRoot"); });
  engine.scenes().Register("Game", 2, [](Engine& e) { e.CreateGameObject("GameRoot"); });
  engine.scenes().LoadSceneNow("Home");
  auto& manager = engine.CreateGameObject("GameManager");
  // The mark exempts the manager from the switch that removes HomeRoot.
  engine.DontDestroyOnLoad(manager);
  Handle<GameObject> home(engine.Find("HomeRoot"));
  ASSERT_TRUE(home);
  // Loads by the number given to Register, where the other calls use the name; an unregistered
  // name returns false.
  EXPECT_TRUE(engine.scenes().LoadScene(2));
  EXPECT_TRUE(home) << "not before the end of the frame";
  engine.Frame(kFrame);
  EXPECT_FALSE(home);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Game");
  EXPECT_NE(engine.Find("GameRoot"), nullptr);
  EXPECT_EQ(engine.Find("GameManager"), &manager);
  EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
}

TEST(Scenes, AsyncLoadHoldsAtNineTenthsUntilActivationIsAllowed) {
  Engine engine(Quiet());
  engine.scenes().Register("Home", 0, {});
  engine.scenes().Register("Level", 1, [](Engine& e) { e.CreateGameObject("Map"); });
  engine.scenes().LoadSceneNow("Home");
  auto op = engine.scenes().LoadSceneAsync("Level");
  // Set before the first frame, so the load cannot activate on its own. Twenty frames later it
  // still waits at 0.9 with Home active, and one frame after permission it completes.
  op->allowSceneActivation = false;
  for (int i = 0; i < 20; ++i) engine.Frame(kFrame);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Home");
  op->allowSceneActivation = true;
  engine.Frame(kFrame);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_EQ(engine.scenes().activeSceneName(), "Level");
  EXPECT_NE(engine.Find("Map"), nullptr);
}

TEST(RandomGenerator, SameSeedSameSequenceAndRangesAsDocumented) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) {
    const int x = a.Range(3, 7);
    // Both generators must make the same draws in the same order; one extra draw on either side
    // would put them out of step.
    EXPECT_EQ(x, b.Range(3, 7));
    EXPECT_GE(x, 3);
    // The int range leaves out its upper end, while the float range may include it.
    EXPECT_LT(x, 7);
    const float f = a.Range(-1.0f, 1.0f);
    EXPECT_EQ(f, b.Range(-1.0f, 1.0f));
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  // Equal ends would make an empty int range; the result is the lower end.
  EXPECT_EQ(a.Range(5, 5), 5);
}

}  // namespace
}  // namespace engine
