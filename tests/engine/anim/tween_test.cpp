/*
 * Steps tweens through a real Engine and checks where values land, when callbacks fire and what
 * ends a tween early. The tests create tweens on the engine's TweenRunner, run whole frames, and
 * then read the target or the variables their lambdas captured. Tokens tie a tween to the life of
 * an object or component, handles act on a single tween, and sequences place several on one
 * timeline. The clock runs on through a test, so recorded times count from the test's start and
 * not from the tween's.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/tween_runner.hpp"
#include "engine/core/engine.hpp"

namespace engine {
namespace {

// One sixtieth has no exact float form, so summed times are compared with a small tolerance, while
// final values are often compared exactly.
constexpr float kFrame = 1.0f / 60;

class TweenTest : public testing::Test {
 protected:
  static EngineConfig Quiet() {
    EngineConfig c;
    c.logToStderr = false;
    return c;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }
  double Now() const { return engine.time().time; }

  Engine engine{Quiet()};
  // The runner is a module of the engine, so engine.Frame advances it and the tests do not update
  // it themselves.
  TweenRunner& tweens = engine.ModuleOrCreate<TweenRunner>();
  GameObject& box = engine.CreateGameObject("box");
};

TEST_F(TweenTest, MoveLandsOnItsTargetWhenItsDurationHasPassedOnTheGameClock) {
  Frames(30);  // made at 0.5 s: lands at 1.5 s
  // No game time is negative, so -1 stands for "has not landed".
  double landedAt = -1;
  tweens.Move(box.transform(), {10, 4, 0}, 1).SetEase(Ease::Linear).OnComplete([&] {
    landedAt = Now();
  });
  Frames(30);
  EXPECT_NEAR(box.transform().position().x, 5, 1e-3);
  EXPECT_NEAR(box.transform().position().y, 2, 1e-3);
  Frames(29);
  // 59 of the tween's 60 frames have run, which puts x near 9.83.
  EXPECT_LT(box.transform().position().x, 10);
  EXPECT_EQ(landedAt, -1);
  Frames(1);
  EXPECT_EQ(box.transform().position(), Vec3(10, 4, 0)) << "exactly on the target";
  EXPECT_NEAR(landedAt, 1.5, 1e-4);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayedCallFiresOnceAtItsGameTime) {
  std::vector<double> firedAt;
  int completions = 0;
  tweens
      .DelayedCall(
          0.5, [&] { firedAt.push_back(Now()); }, box.Token())
      .OnComplete([&] { ++completions; });  // besides the call, not in its place
  Frames(29);
  EXPECT_TRUE(firedAt.empty());
  // Runs on to 1 s, so a call that repeated every 0.5 s would be caught firing twice.
  Frames(31);
  ASSERT_EQ(firedAt.size(), 1u);
  EXPECT_NEAR(firedAt[0], 0.5, 1e-4);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EachKindChangesItsOwnPropertyWithItsEase) {
  GameObject& parent = engine.CreateGameObject("parent");
  parent.transform().SetPosition({100, 0, 0});
  // The false leaves the box's local position at 0, which places it at x 100 in the world.
  box.transform().SetParent(&parent.transform(), false);
  box.transform().SetLocalRotation(30);
  float alpha = 1;
  float fade = 0;
  tweens.LocalMove(box.transform(), {0, 8, 0}, 1).SetEase(Ease::InQuad);
  tweens.Scale(box.transform(), 3.0f, 1).SetEase(Ease::OutQuad);
  // Rotations run through the numbers: 30 to 750 is two full turns.
  tweens.LocalRotate(box.transform(), 750, 1).SetEase(Ease::Linear);
  // The start value comes from the getter and the results go out through the setter, so a plain
  // local variable can be tweened. Both lambdas refer to locals of this test, which outlive the
  // tween.
  tweens.To([&] { return alpha; }, [&](float v) { alpha = v; }, 0, 1, box.Token())
      .SetEase(Ease::InOutCubic);
  tweens
      .Float(
          2, 4, 1, [&](float v) { fade = v; }, box.Token())
      .SetEase(Ease::OutCubic);
  Frames(30);
  // At half time the eases have covered different shares of their way: InQuad 0.25, OutQuad 0.75,
  // Linear and InOutCubic 0.5, OutCubic 0.875. The expected values are start plus distance times
  // that share, so a mixed-up ease shows. The rotation, for example, is 30 + 720 * 0.5 = 390.
  EXPECT_NEAR(box.transform().localPosition().y, 8 * 0.25f, 1e-3);
  EXPECT_NEAR(box.transform().position().x, 100, 1e-4) << "local move stays under the parent";
  EXPECT_NEAR(box.transform().localScale().x, 1 + 2 * 0.75f, 1e-3);
  EXPECT_NEAR(box.transform().localScale().z, 1 + 2 * 0.75f, 1e-3);
  EXPECT_NEAR(box.transform().localRotation(), 390, 1e-2);
  EXPECT_NEAR(alpha, 0.5f, 1e-3);
  EXPECT_NEAR(fade, 2 + 2 * 0.875f, 1e-3);
  Frames(30);
  EXPECT_EQ(box.transform().localRotation(), 750);
  EXPECT_EQ(alpha, 0);
  EXPECT_EQ(fade, 4);

  // A world move lands in world space whatever the parent.
  tweens.Move(box.transform(), {1, 1, 0}, 0.5f);
  Frames(30);
  // The parent still stands at x 100, so the local x has to end at -99 for this to hold.
  EXPECT_NEAR(box.transform().position().x, 1, 1e-4);
  EXPECT_NEAR(box.transform().position().y, 1, 1e-4);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenStartsAfterItsDelay) {
  tweens.Move(box.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  Frames(15);
  box.transform().SetPosition({4, 0, 0});  // moved by the game before the tween starts
  Frames(15);
  EXPECT_NEAR(box.transform().position().x, 4, 1e-3);
  Frames(30);
  // Half way from 4 to 10. A start value read when the tween was made would have been 0, giving 5.
  EXPECT_NEAR(box.transform().position().x, 7, 1e-3);
}

TEST_F(TweenTest, DestroyingTheTargetStopsItsTweensUnfired) {
  GameObject& other = engine.CreateGameObject("other");
  int completed = 0, called = 0;
  tweens.Move(box.transform(), {10, 0, 0}, 1).OnComplete([&] { ++completed; });
  tweens.DelayedCall(
      0.5, [&] { ++called; }, box.Token());
  Tween survivor = tweens.Move(other.transform(), {5, 0, 0}, 1);
  Frames(10);
  // Ten frames in, both the move and the delayed call are still pending, so neither had finished
  // before the box went.
  engine.Destroy(box);
  Frames(60);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(called, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  EXPECT_EQ(other.transform().position().x, 5) << "another object's tween is untouched";
  // Inactive because it ran its full second within the 70 frames, not because it was stopped.
  EXPECT_FALSE(survivor.IsActive());
}

TEST_F(TweenTest, DelayedCallOwnedByAComponentDiesWithIt) {
  // The box itself stays alive in this test, so the marker's token is what must stop the call.
  struct Marker : Component {};
  Marker& marker = box.AddComponent<Marker>();
  int called = 0;
  tweens.DelayedCall(
      0.2, [&] { ++called; }, marker.Token());
  engine.Destroy(marker);
  Frames(30);
  EXPECT_EQ(called, 0);
}

TEST_F(TweenTest, KillByTargetStopsOrCompletesOnlyThatTargetsTweens) {
  GameObject& other = engine.CreateGameObject("other");
  int boxDone = 0, otherDone = 0;
  tweens.Move(box.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++boxDone; });
  tweens.Move(other.transform(), {10, 0, 0}, 1).OnComplete([&] { ++otherDone; });
  Frames(30);
  // Two tweens are running, but the count returned covers the box's alone.
  EXPECT_EQ(tweens.Kill(box), 1);
  const float stoppedAt = box.transform().position().x;
  Frames(60);
  EXPECT_EQ(box.transform().position().x, stoppedAt) << "a killed tween moves nothing more";
  EXPECT_EQ(boxDone, 0);
  EXPECT_EQ(otherDone, 1);

  // Killing with completion jumps to the end and fires what is left, once.
  tweens.Scale(box.transform(), 2.0f, 1).OnComplete([&] { ++boxDone; });
  // Five of sixty frames, so the scale is far from 2 when Kill has to finish it.
  Frames(5);
  EXPECT_EQ(tweens.Kill(box, true), 1);
  EXPECT_EQ(box.transform().localScale(), Vec3(2, 2, 2));
  EXPECT_EQ(boxDone, 1);
  // Long enough for the tween's own end to have passed, where a second completion would show.
  Frames(60);
  EXPECT_EQ(boxDone, 1);
}

TEST_F(TweenTest, HandleKillAndCompleteActOnTheirOwnTween) {
  int done = 0;
  Tween a = tweens.Move(box.transform(), {10, 0, 0}, 1).OnComplete([&] { ++done; });
  // A null token gives the call no owner, so just its handle or its own time can end it.
  Tween b = tweens.DelayedCall(
      3, [&] { ++done; }, nullptr);
  EXPECT_TRUE(a.IsActive());
  EXPECT_FALSE(a.IsPlaying()) << "not started before its first frame";
  Frames(1);
  EXPECT_TRUE(a.IsPlaying());
  a.Kill();
  // Completing a delayed call runs the call at once, well before its 3 s are up. Killing the move
  // just before ran nothing, which is why the count is 1 and not 2.
  b.Complete();
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  // 200 frames is over 3.3 s, past the planned end of both tweens.
  Frames(200);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, SequenceReadsAsItsTimeline) {
  std::vector<std::pair<std::string, double>> log;
  // Makes a callback that keeps its own copy of the label but reads the clock when it runs, so the
  // log holds firing times and not building times.
  auto note = [&](std::string what) { return [&, what] { log.emplace_back(what, Now()); }; };
  // Append puts a step at the end, Join starts one together with the step before it, and
  // InsertCallback uses a fixed time without moving the end. The interval fills 0 to 0.1 s, move
  // and scale share 0.1 to 0.6, and the second move runs 0.6 to 0.85. The sound is added last yet
  // fires first, at 0.05.
  tweens.Sequence(box.Token())
      .AppendInterval(0.1f)
      .AppendCallback(note("show"))
      .Append(tweens.Move(box.transform(), {6, 0, 0}, 0.5f).SetEase(Ease::Linear))
      .Join(tweens.Scale(box.transform(), 3.0f, 0.5f).SetEase(Ease::Linear))
      .AppendCallback(note("buttons"))
      .Append(tweens.Move(box.transform(), {6, 2, 0}, 0.25f).SetEase(Ease::Linear))
      .InsertCallback(0.05f, note("sound"))
      .OnComplete(note("done"));
  Frames(21);  // 0.35 s: half way through the joined move and scale
  EXPECT_NEAR(box.transform().position().x, 3, 1e-3);
  EXPECT_NEAR(box.transform().localScale().x, 2, 1e-3);
  Frames(39);  // 1.0 s
  EXPECT_EQ(box.transform().position(), Vec3(6, 2, 0));
  // Fatal on purpose: the loop below indexes the log by the expected list's size.
  ASSERT_EQ(log.size(), 4u);
  const std::vector<std::pair<std::string, double>> expected{
      {"sound", 0.05}, {"show", 0.1}, {"buttons", 0.6}, {"done", 0.85}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(log[i].first, expected[i].first);
    // Each lands in the frame that reaches its time.
    EXPECT_GE(log[i].second + 1e-6, expected[i].second) << log[i].first;
    // A callback waits for the first frame at or past its time, so it may be late by less than one
    // frame.
    EXPECT_LT(log[i].second, expected[i].second + kFrame) << log[i].first;
  }
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, SequenceDiesWithItsOwnerAndSkipsStepsWhoseTargetDied) {
  GameObject& star = engine.CreateGameObject("star");
  GameObject& dialog = engine.CreateGameObject("dialog");
  int calls = 0;
  tweens.Sequence(dialog.Token())
      .Append(tweens.Scale(star.transform(), 2.0f, 0.5f))
      .AppendCallback([&] { ++calls; });
  // The star goes before the sequence has run a frame. The sequence belongs to the dialog, so it
  // survives and still reaches its callback.
  engine.Destroy(star);
  Frames(60);
  EXPECT_EQ(calls, 1) << "the dead star's step is skipped, the timeline goes on";

  tweens.Sequence(dialog.Token()).AppendInterval(0.5f).AppendCallback([&] { ++calls; });
  // Stops well short of the 30 frames the interval needs, so the callback is still waiting when
  // its owner goes.
  Frames(10);
  engine.Destroy(dialog);
  Frames(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, StartedOrSharedTweensAreNotTakenIntoASequence) {
  Tween started = tweens.Move(box.transform(), {1, 0, 0}, 1).SetEase(Ease::Linear);
  // A single frame is enough to count as started.
  Frames(1);
  Tween fresh = tweens.Scale(box.transform(), 2.0f, 1);
  TweenSequence first = tweens.Sequence();
  first.Append(started).Append(fresh);
  TweenSequence second = tweens.Sequence();
  second.Append(fresh);
  // Had the started move been appended as well, the length would be 2.
  EXPECT_NEAR(first.Duration(), 1, 1e-6) << "only the fresh tween joined";
  // The scale already belongs to the first sequence, so the second stays empty.
  EXPECT_EQ(second.Duration(), 0);
  // With the frame above this makes 60, the move's own full second.
  Frames(59);
  EXPECT_NEAR(box.transform().position().x, 1, 1e-4) << "the refused tween still runs alone";
  EXPECT_FALSE(engine.log().LastLines(5).empty());
}

TEST_F(TweenTest, TweenMadeByACallbackStartsFromTheTimeItWasMade) {
  double secondAt = -1;
  tweens.DelayedCall(
      0.5,
      [&] {
        tweens.DelayedCall(
            0.25, [&] { secondAt = Now(); }, nullptr);
      },
      nullptr);
  Frames(60);
  // The inner delay counts from 0.5 s, when the outer call made it. Counted from the test's start
  // it would have been overdue already.
  EXPECT_NEAR(secondAt, 0.75, 1e-4);
}

TEST_F(TweenTest, ZeroLengthTweenLandsOnTheNextFrame) {
  int done = 0;
  tweens.Move(box.transform(), {3, 3, 0}, 0).OnComplete([&] { ++done; });
  // Creating a tween moves nothing, even one with no length; the change waits for a frame.
  EXPECT_EQ(box.transform().position(), Vec3(0, 0, 0));
  Frames(1);
  EXPECT_EQ(box.transform().position(), Vec3(3, 3, 0));
  EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace engine
