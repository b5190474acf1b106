#include "game/level/pit_shade.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/level/pit_water.hpp"

namespace game::testing {
namespace {

// A level 40 units wide whose bottom is y = -4, with ground boxes placed by each test.
class PitShadeTest : public ::testing::Test {
 protected:
  static constexpr engine::Rect kBounds{0, -4, 40, 14};

  PitShadeTest() : engine_(Config()) {
    engine_.ModuleOrCreate<engine::PhysicsWorld>();
    engine::RegisterPhysicsTypes(engine_.types());
  }

  static engine::EngineConfig Config() {
    engine::EngineConfig c;
    c.logToStderr = false;
    c.fixedDeltaTime = 1.0f / 60;
    return c;
  }

  // Ground from `left` to `right` whose top is `top`, down to the level's bottom unless `bottom`.
  engine::GameObject& Ground(float left, float right, float top, float bottom = kBounds.y,
                             std::string_view layer = "Platform", bool trigger = false) {
    engine::GameObject& o = engine_.CreateGameObject("Ground");
    o.transform().SetPosition({(left + right) / 2, (top + bottom) / 2, 0});
    o.SetLayer(engine::LayerFromName(layer));
    auto& box = o.AddComponent<engine::BoxCollider2D>();
    box.SetSize({right - left, top - bottom});
    box.SetIsTrigger(trigger);
    return o;
  }

  PitShade& Shade() {
    PitShade& shade = engine_.CreateGameObject("Pits").AddComponent<PitShade>();
    shade.bounds = kBounds;
    for (int i = 0; i < 3; ++i) engine_.Frame(1.0f / 60);
    return shade;
  }

  engine::Engine engine_;
};

TEST_F(PitShadeTest, WaterFillsEachGapUpToItsLowerEdgeAndNothingElse) {
  Ground(0, 10, 0);
  Ground(14, 25, 0);
  Ground(28, 40, -1.5f, kBounds.y, "Wall");  // a lower shore, solid as a wall
  // Neither a platform floating over the first gap nor a gold's trigger in the second fills it.
  Ground(11, 13, 3, 2.5f);
  Ground(26, 27, -3.5f, kBounds.y, "Platform", true);

  const PitShade& shade = Shade();
  ASSERT_TRUE(shade.scanned());
  ASSERT_EQ(shade.pits().size(), 2u);
  const struct { float left, right, top; } expected[] = {{10, 14, 0}, {25, 28, -1.5f}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const PitShade::Pit& pit = shade.pits()[i];
    EXPECT_NEAR(pit.left, expected[i].left, shade.columnWidth);
    EXPECT_NEAR(pit.right, expected[i].right, shade.columnWidth);
    EXPECT_NEAR(pit.top, expected[i].top, 0.3f);
    EXPECT_LE(pit.top, expected[i].top) << "the water never covers the ground";
  }

  // Each pit is drawn as water under a lighter surface line, between the backgrounds and the
  // tiles, no wider than its gap and below its lower shore.
  std::vector<const PitWater*> waters;
  for (engine::Transform* child : shade.transform().children())
    if (auto* w = child->gameObject().GetComponent<PitWater>()) waters.push_back(w);
  ASSERT_EQ(waters.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const PitWater& w = *waters[i];
    EXPECT_EQ(w.sortingOrder, shade.sortingOrder);
    EXPECT_NEAR(w.area.x, expected[i].left, shade.columnWidth);
    EXPECT_NEAR(w.area.x + w.area.width, expected[i].right, shade.columnWidth);
    EXPECT_LE(w.area.y + w.area.height, expected[i].top - shade.surfaceDrop + 0.01f);
    EXPECT_LT(w.area.y, kBounds.y) << "deeper than the level, where a fall looks";
    engine::Rect bounds;
    EXPECT_TRUE(w.WorldBounds(bounds));
  }
}

TEST_F(PitShadeTest, GapsAtTheLevelsEdgesAndGroundThatFloatsEverywhereAreNoPits) {
  const struct {
    const char* what;
    float groundLeft, groundRight, groundBottom;
  } cases[] = {
      {"open at the left edge", 3, 40, kBounds.y},
      {"open at the right edge", 0, 36, kBounds.y},
      {"ground that nowhere reaches the bottom", 0, 40, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject& ground = Ground(c.groundLeft, c.groundRight, 0, c.groundBottom);
    PitShade& shade = Shade();
    EXPECT_TRUE(shade.scanned());
    EXPECT_TRUE(shade.pits().empty());
    EXPECT_TRUE(shade.transform().children().empty()) << "nothing drawn";
    engine_.Destroy(ground);
    engine_.Destroy(shade.gameObject());
    engine_.Frame(1.0f / 60);
  }
}

}  // namespace
}  // namespace game::testing
