/*
 * Loads animators through LevelArt and compares them with literal tables of state and parameter
 * names, so a renamed or emptied state in the assets fails a test. The fixture points the engine's
 * animation library at the source tree's assets before a test body runs, and the tests pass that
 * same engine to LevelArt. Names are looked up to give indexes into the controller's own arrays,
 * where frames, types, defaults and events are read. A name without an animator must give null and
 * a single log line.
 */
#include "game/content/level_art.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_library.hpp"
#include "engine/anim/animator_controller.hpp"
#include "engine/core/engine.hpp"
#include "engine/resources/resource_root.hpp"

namespace game {
namespace {

using Controller = engine::AnimatorController;
using Type = Controller::ParameterType;

// The level objects' animators as the art tools wrote them under assets/Art/Anim: each has the
// states the level code plays and the parameters it sets, and every state has frames.
class LevelArtTest : public ::testing::Test {
 protected:
  LevelArtTest() : assets_(BRAMBLIX_SOURCE_DIR "/assets") {
    engine_.ModuleOrCreate<engine::AnimationLibrary>().SetResourceRoot(&assets_);
  }

  engine::Engine engine_;
  engine::ResourceRoot assets_;
};

// One row per object. `load` is a std::function so that capturing lambdas and plain LevelArt
// functions fit the same column; `parameters` may be empty, as for the flag.
struct Case {
  const char* object;
  std::function<std::shared_ptr<const Controller>(engine::Engine&)> load;
  std::vector<const char*> states;
  std::vector<std::pair<const char*, Type>> parameters;
};

TEST_F(LevelArtTest, EachObjectsAnimatorHasTheStatesAndParametersItsCodeUses) {
  // Binds the object name now and takes the engine later. Only the pointer is captured, which is
  // enough because the rows pass string literals.
  const auto pickUp = [](const char* o) {
    return [o](engine::Engine& e) { return LevelArt::PickUp(e, o); };
  };
  const auto block = [](const char* o) {
    return [o](engine::Engine& e) { return LevelArt::Block(e, o); };
  };
  const Case cases[] = {
      {"gold", pickUp("gold"), {"idle", "collected"}, {{"collected", Type::Trigger}}},
      {"bullet_pickup",
       pickUp("bullet_pickup"),
       {"idle", "collected"},
       {{"collected", Type::Trigger}}},
      {"block_brick",
       block("block_brick"),
       {"idle", "headHit"},
       {{"headHit", Type::Trigger}, {"haveIdleAni", Type::Bool}}},
      {"block_award",
       block("block_award"),
       {"idle", "headHit"},
       {{"headHit", Type::Trigger}, {"haveIdleAni", Type::Bool}}},
      {"block_stone",
       block("block_stone"),
       {"idle", "headHit"},
       {{"headHit", Type::Trigger}, {"haveIdleAni", Type::Bool}}},
      {"spring", LevelArt::Spring, {"idle", "push"}, {{"push", Type::Trigger}}},
      {"flame", LevelArt::Flame, {"idle", "fire"}, {{"fire", Type::Trigger}}},
      {"flag", LevelArt::Flag, {"idle", "kaimen", "show"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    std::shared_ptr<const Controller> controller = c.load(engine_);
    ASSERT_NE(controller, nullptr);
    // Two failed lookups could compare equal here, but every row also lists "idle", so the loop
    // below catches a missing one.
    EXPECT_EQ(controller->defaultState(), controller->FindState("idle"));
    for (const char* state : c.states) {
      const int i = controller->FindState(state);
      // Has to stop the test: a negative index cast to size_t would become huge and read outside
      // the array.
      ASSERT_GE(i, 0) << state;
      EXPECT_FALSE(controller->states()[static_cast<std::size_t>(i)].frames.empty()) << state;
    }
    for (const auto& [name, type] : c.parameters) {
      const int i = controller->FindParameter(name);
      ASSERT_GE(i, 0) << name;
      EXPECT_EQ(controller->parameters()[static_cast<std::size_t>(i)].type, type) << name;
    }
  }
}

TEST_F(LevelArtTest, TheBlocksIdleLookIsOnAndTheFlameStopsAsItsJetEnds) {
  auto brick = LevelArt::Block(engine_, "block_brick");
  ASSERT_NE(brick, nullptr);
  // Refers into the controller's own array, so `brick` must stay alive while it is used.
  const auto& idleLook =
      brick->parameters()[static_cast<std::size_t>(brick->FindParameter("haveIdleAni"))];
  EXPECT_TRUE(idleLook.defaultBool);

  auto flame = LevelArt::Flame(engine_);
  ASSERT_NE(flame, nullptr);
  const auto& fire = flame->states()[static_cast<std::size_t>(flame->FindState("fire"))];
  ASSERT_EQ(fire.events.size(), 1u);
  EXPECT_EQ(fire.events[0].name, "Stopped");
  // Just before the last of its frames ends.
  const float jet = static_cast<float>(fire.frames.size()) / fire.fps;
  // With 6 frames at 12 fps the jet lasts 0.5 s and the last frame starts at about 0.417 s, so the
  // event must fall strictly between those two times.
  EXPECT_LT(fire.events[0].time, jet);
  EXPECT_GT(fire.events[0].time, jet - 1 / fire.fps);
}

TEST_F(LevelArtTest, AMissingAnimatorIsNullAndLoggedOnce) {
  EXPECT_EQ(LevelArt::PickUp(engine_, "no_such_object"), nullptr);
  // Asking again for the same name must still give null but add no second log line.
  EXPECT_EQ(LevelArt::PickUp(engine_, "no_such_object"), nullptr);
  int lines = 0;
  for (const std::string& line : engine_.log().LastLines(100))
    if (line.find("no_such_object") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace game
