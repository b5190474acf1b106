/*
 * Follows a scene change under a coloured overlay: Transition::LoadLevel creates a fade canvas,
 * raises the cover for half the duration, switches scene at full cover and lowers it for the other
 * half. The canvas is held in a static handle that empties when the fade ends, and the tests use
 * this to know when to stop stepping. One test samples scene and opacity frame by frame, one reads
 * rendered pixels, and one asks for a scene that does not exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/offscreen_target.hpp"
#include "game/utils/scene_transition.hpp"
#include "game/utils/transition.hpp"
#include "tests/game/utils/interface_fixture.hpp"

namespace game::testing {
namespace {

class TransitionTest : public InterfaceTest {
 protected:
  TransitionTest() {
    // The two scenes leave objects with different names, so a test can tell whether the old one
    // was torn down and the new one built. Loading at once makes "Before" active before any test
    // begins.
    engine().scenes().Register("Before", 10, [](engine::Engine& e) { e.CreateGameObject("Old"); });
    engine().scenes().Register("After", 11, [](engine::Engine& e) { e.CreateGameObject("New"); });
    engine().scenes().LoadSceneNow("Before");
  }

  struct Sample {
    double time;
    std::string scene;
    float alpha;
  };
  // Frames until the fade canvas is gone (at most `limit` frames).
  std::vector<Sample> Record(engine::Handle<Transition> transition, int limit = 200) {
    std::vector<Sample> samples;
    for (int i = 0; i < limit && Transition::canvasObject; ++i) {
      Step();
      samples.push_back({GameTime(), engine().scenes().activeSceneName(),
                         transition ? transition->overlayAlpha() : -1.0f});
    }
    return samples;
  }
};

TEST_F(TransitionTest, AOneSecondChangeFadesHalfASecondEachWayAndLoadsWhileCovered) {
  const double start = GameTime();
  engine::GameObject& object =
      Transition::LoadLevel(engine(), "After", 1, engine::Color{1, 0, 0, 1});
  engine::Handle<Transition> transition(object.GetComponent<Transition>());
  ASSERT_TRUE(Transition::canvasObject);
  EXPECT_EQ(object.transform().parent(), &Transition::canvasObject->transform());
  EXPECT_FLOAT_EQ(transition->overlayAlpha(), 0);

  const std::vector<Sample> samples = Record(transition);
  ASSERT_FALSE(samples.empty());
  EXPECT_FALSE(Transition::canvasObject) << "the fade canvas goes when the fade is done";

  // Finds the first frame in the new scene. With a duration of 1 s it should come at about 0.5 s,
  // and the cover must be full on that very frame or the switch would be seen.
  std::size_t load = 0;
  while (load < samples.size() && samples[load].scene == "Before") ++load;
  ASSERT_LT(load, samples.size());
  EXPECT_NEAR(samples[load].time - start, 0.5, 1.5 * kFrame);
  EXPECT_FLOAT_EQ(samples[load].alpha, 1) << "the new scene comes in under full cover";
  for (std::size_t i = 0; i < load; ++i) {
    EXPECT_LT(samples[i].alpha, 1) << "at " << samples[i].time - start;
    if (i > 0) {
      EXPECT_GT(samples[i].alpha, samples[i - 1].alpha);
    }
  }
  // Finds the first frame without cover. Both 0 and the -1 of a finished transition end this
  // search, so it works whether or not the object outlives its last fade step.
  std::size_t clear = load;
  while (clear < samples.size() && samples[clear].alpha > 0) ++clear;
  ASSERT_LT(clear, samples.size());
  EXPECT_NEAR(samples[clear].time - start, 1.0, 1.5 * kFrame);
  for (std::size_t i = load + 1; i < clear; ++i) {
    EXPECT_LT(samples[i].alpha, samples[i - 1].alpha);
  }

  EXPECT_EQ(engine().Find("Old"), nullptr);
  EXPECT_NE(engine().Find("New"), nullptr);
}

TEST_F(TransitionTest, TheScreenShowsTheFadeColourWhenCovered) {
  engine::OffscreenTarget target(320, 180);
  ASSERT_TRUE(target.ok()) << target.error();
  render_->SetTarget(&target);
  SceneTransition& change = engine().CreateGameObject("Exit").AddComponent<SceneTransition>();
  change.scene = "After";
  change.duration = 0.5f;
  change.color = {0, 0, 1, 1};
  change.PerformTransition();
  std::uint32_t covered = 0;
  for (int i = 0; i < 60 && Transition::canvasObject; ++i) {
    Step();
    // Keeps the pixel from the first frame of the new scene alone, while the cover is still full;
    // later frames would already be fading.
    if (engine().scenes().activeSceneName() == "After" && covered == 0)
      covered = target.PixelAt(160, 90);
  }
  // The target is local to this test, so the renderer is detached from it before it goes out of
  // scope.
  render_->SetTarget(nullptr);
  // The mask drops the top byte and leaves the colour, where pure blue fills the lowest byte. That
  // byte must be back to zero at the end, which shows that no blue cover remains.
  EXPECT_EQ(covered & 0x00FFFFFFu, 0x0000FFu);
  EXPECT_EQ(target.PixelAt(160, 90) & 0x0000FFu, 0u) << "clear again at the end";
}

TEST_F(TransitionTest, AnUnknownSceneStillFadesAndClears) {
  Transition::LoadLevel(engine(), "Nowhere", 0.2f, engine::Color::Black());
  // No handle is passed because just the number of frames matters. A fade of 0.2 s takes about 12
  // frames at 60 a second, so fewer than 20 shows that the failed load did not stall it.
  const std::vector<Sample> samples = Record({});
  EXPECT_FALSE(Transition::canvasObject);
  EXPECT_LT(samples.size(), 20u);
  EXPECT_EQ(engine().scenes().activeSceneName(), "Before");
}

}  // namespace
}  // namespace game::testing
