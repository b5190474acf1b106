#include "game/player/motion_controller.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/physics_test_world.hpp"
#include "game/player/game_player.hpp"
#include "game/player/i_rotation_on_slope.hpp"
#include "game/player/player_kinds.hpp"

namespace game {
namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::Vec2;
using engine::Vec3;
using engine::testing::PhysicsTestWorld;

constexpr float kSkin = RaycastController::skinWidth;
const float kTan30 = std::tan(30 * engine::kDeg2Rad);

// A small level: a floor whose top is y = 0 from x = -20 to 20, and helpers for the rest.
class MotionFixture : public ::testing::Test {
 protected:
  MotionFixture() { w.Box("floor", {0, -0.5f}, {40, 1}, "Platform"); }

  // A 1 x 1 character standing with its feet at `feet` (bottom centre), started.
  MotionController& Hero(Vec2 feet, Vec2 size = {1, 1}) {
    GameObject& o = w.engine().CreateGameObject("hero");
    o.SetLayer(engine::LayerFromName("Player"));
    o.transform().SetPosition({feet.x, feet.y + size.y / 2});
    o.AddComponent<engine::BoxCollider2D>().SetSize(size);
    auto& m = o.AddComponent<MotionController>();
    m.collisionMask = LayerMask({"Platform", "Wall"});
    w.Step();  // first activation: spacing and origins
    return m;
  }

  GameObject& Tagged(GameObject& o, const char* tag) {
    o.SetTag(tag);
    return o;
  }

  // A slope rising to the right from (x0, 0) at `degrees`, `run` long, on the floor.
  GameObject& Slope(float x0, float degrees, float run) {
    const float rise = run * std::tan(degrees * engine::kDeg2Rad);
    return w.Polygon("slope", {x0, 0}, {{0, 0}, {run, 0}, {run, rise}}, "Platform");
  }

  static Vec2 Feet(const MotionController& m) {
    const Vec3 p = m.transform().position();
    return {p.x, p.y - 0.5f};
  }

  PhysicsTestWorld w;
};

TEST_F(MotionFixture, StandingStillAgainstAWallStillReportsTheSideAndItsTag) {
  Tagged(w.Box("right wall", {3, 2}, {1, 4}, "Wall"), "Ground");    // face at x = 2.5
  Tagged(w.Box("left wall", {-3, 2}, {1, 4}, "Wall"), "Untagged");  // face at x = -2.5

  MotionController& m = Hero({1.99f, 0});  // right side 0.01 from the wall
  const Vec3 first = m.Move({0, 0, 0}, {0, 0}, false);
  EXPECT_NEAR(first.x, 0.01f, 1e-5f);  // closes the gap, no further
  for (int frame = 0; frame < 3; ++frame) {
    const Vec3 moved = m.Move({0, 0, 0}, {0, 0}, false);
    EXPECT_NEAR(moved.x, 0, 1e-5f);
    EXPECT_TRUE(m.collisions.right);
    EXPECT_FALSE(m.collisions.left);
    EXPECT_EQ(m.collisions.horizontalTag, "Ground");
  }
  EXPECT_NEAR(m.transform().position().x + 0.5f, 2.5f, 1e-4f);

  // Facing left, against the other wall: the rays go left, and the tag is that wall's.
  m.transform().SetPosition({-1.95f, 0.5f, 0});
  m.Move({-0.001f, 0, 0}, {0, 0}, false);
  m.Move({0, 0, 0}, {0, 0}, false);
  EXPECT_EQ(m.collisions.faceDir, -1);
  EXPECT_TRUE(m.collisions.left);
  EXPECT_FALSE(m.collisions.right);
  EXPECT_EQ(m.collisions.horizontalTag, "Untagged");

  // Away from walls nothing is reported and the tag is empty.
  m.transform().SetPosition({0, 0.5f, 0});
  m.Move({0, 0, 0}, {0, 0}, false);
  EXPECT_FALSE(m.collisions.left || m.collisions.right);
  EXPECT_EQ(m.collisions.horizontalTag, "");
}

TEST_F(MotionFixture, AStartInsideDoesNotBlockSidewaysButBlocksVerticallyUnlessOneWay) {
  // Sideways: the hero already overlaps a post by 0.2, its right rays start inside it.
  w.Box("post", {1.8f, 2}, {1, 4}, "Wall");  // x 1.3 .. 2.3
  MotionController& m = Hero({1.0f, 0});     // right side at 1.5
  const Vec3 side = m.Move({0.3f, 0, 0}, {0, 0}, false);
  EXPECT_NEAR(side.x, 0.3f, 1e-6f);
  EXPECT_FALSE(m.collisions.right);
  EXPECT_EQ(m.collisions.horizontalTag, "");

  // Vertically: feet sunk 0.05 into a block; a fall is stopped and pushed back by the skin.
  w.Box("block", {-6, 0.5f}, {2, 1}, "Platform");  // top at y = 1
  m.transform().SetPosition({-6, 1.45f, 0});       // feet at 0.95
  const Vec3 down = m.Move({0, -0.1f, 0}, {0, 0}, false);
  EXPECT_NEAR(down.y, kSkin, 1e-6f);
  EXPECT_TRUE(m.collisions.below);

  // The same in a one-way platform: it lets the body fall.
  Tagged(w.Box("ledge", {-12, 0.9f}, {2, 0.2f}, "Platform"), "Through");  // y 0.8 .. 1.0
  m.transform().SetPosition({-12, 1.45f, 0});
  const Vec3 through = m.Move({0, -0.1f, 0}, {0, 0}, false);
  EXPECT_NEAR(through.y, -0.1f, 1e-6f);
  EXPECT_FALSE(m.collisions.below);
}

TEST_F(MotionFixture, OneWayPlatformsPassFromBelowHoldFromAboveAndDropOnDownForAFifthOfASecond) {
  // Two one-way platforms, tops at y = 2 and y = 4.
  Tagged(w.Box("low", {0, 1.9f}, {6, 0.2f}, "Platform"), "Through");
  Tagged(w.Box("high", {0, 3.9f}, {6, 0.2f}, "Platform"), "Through");
  MotionController& m = Hero({0, 0});

  // Jumping up through the low one is never blocked.
  for (int i = 0; i < 6; ++i) {
    const Vec3 up = m.Move({0, 0.5f, 0}, {0, 0}, false);
    EXPECT_NEAR(up.y, 0.5f, 1e-6f);
    EXPECT_FALSE(m.collisions.above);
  }
  EXPECT_NEAR(Feet(m).y, 3, 1e-5f);

  // Falling onto the high one from above: it holds like ground.
  m.transform().SetPosition({0, 4.8f, 0});  // feet at 4.3
  Vec3 fall = m.Move({0, -0.5f, 0}, {0, 0}, false);
  EXPECT_TRUE(m.collisions.below);
  EXPECT_NEAR(Feet(m).y, 4, 1e-4f);
  fall = m.Move({0, -0.1f, 0}, {0, 0}, false);
  EXPECT_TRUE(m.collisions.below);
  EXPECT_NEAR(fall.y, 0, 1e-4f);

  // Down pressed: through the high one, and for 0.2 s through the low one too.
  fall = m.Move({0, -0.1f, 0}, {0, -1}, false);
  EXPECT_TRUE(m.collisions.fallingThroughPlatform);
  EXPECT_FALSE(m.collisions.below);
  EXPECT_NEAR(fall.y, -0.1f, 1e-6f);
  for (int i = 0; i < 4; ++i) m.Move({0, -0.5f, 0}, {0, 0}, false);  // no input any more
  EXPECT_NEAR(Feet(m).y, 1.9f, 1e-4f);  // passed the low one's top at 2
  EXPECT_TRUE(m.collisions.fallingThroughPlatform);

  // The flag lasts 0.2 s of game time, then clears by itself; the next one holds again.
  w.Step(9);  // 0.18 s
  EXPECT_TRUE(m.collisions.fallingThroughPlatform);
  w.Step(2);
  EXPECT_FALSE(m.collisions.fallingThroughPlatform);
  m.transform().SetPosition({0, 2.7f, 0});  // above the low one again
  m.Move({0, -0.5f, 0}, {0, 0}, false);
  EXPECT_TRUE(m.collisions.below);
  EXPECT_NEAR(Feet(m).y, 2, 1e-4f);

  // Sideways a one-way platform never stops the body.
  m.transform().SetPosition({-3.6f, 4.3f, 0});  // level with the high one, left of it
  const Vec3 side = m.Move({0.5f, 0, 0}, {0, 0}, false);
  EXPECT_NEAR(side.x, 0.5f, 1e-6f);
  EXPECT_FALSE(m.collisions.right);
}

TEST_F(MotionFixture, ClimbingA30DegreeSlopeTurnsAStepAlongItAndLeavesAFasterJumpAlone) {
  Slope(2, 30, 10);
  MotionController& m = Hero({0, 0});
  // Walk onto the slope.
  for (int i = 0; i < 40 && !(m.collisions.climbingSlope && m.collisions.slopeAngleOld != 0); ++i)
    m.Move({0.1f, -0.05f, 0}, {1, 0}, false);
  ASSERT_TRUE(m.collisions.climbingSlope);

  for (float y : {-0.3f, 0.0f, 0.5f}) {
    SCOPED_TRACE(y);
    const Vec3 step = m.Move({1, y, 0}, {1, 0}, false);
    EXPECT_NEAR(step.x, 0.8660254f, 1e-4f);
    EXPECT_NEAR(step.y, 0.5f, 1e-4f);
    EXPECT_TRUE(m.collisions.below);
    EXPECT_TRUE(m.collisions.climbingSlope);
    EXPECT_NEAR(m.collisions.slopeAngle, 30, 1e-3f);
  }
  // The front foot stayed on the slope.
  const float frontX = m.transform().position().x + 0.5f;
  EXPECT_NEAR(Feet(m).y, (frontX - 2) * kTan30, 0.02f);

  // A jump rising faster than the slope keeps its height; the slope face then acts as a wall.
  const Vec3 jump = m.Move({1, 0.6f, 0}, {1, 0}, false);
  EXPECT_NEAR(jump.y, 0.6f, 1e-6f);
  EXPECT_FALSE(m.collisions.climbingSlope);
  EXPECT_FALSE(m.collisions.below);
}

TEST_F(MotionFixture, AFaceSteeperThanMaxClimbAngleStopsLikeAWall) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (const Case c : {Case{79, true}, Case{81, false}}) {
    SCOPED_TRACE(c.degrees);
    PhysicsTestWorld level;
    level.Box("floor", {0, -0.5f}, {40, 1}, "Platform");
    level.Polygon("face", {2, 0}, {{0, 0}, {3, 0}, {3, 3 * std::tan(c.degrees * engine::kDeg2Rad)}},
                  "Platform");
    GameObject& o = level.engine().CreateGameObject("hero");
    o.SetLayer(engine::LayerFromName("Player"));
    o.transform().SetPosition({1.4f, 0.5f, 0});  // right side at 1.9, 0.1 from the face
    o.AddComponent<engine::BoxCollider2D>();
    auto& m = o.AddComponent<MotionController>();
    m.collisionMask = LayerMask({"Platform"});
    level.Step();

    const Vec3 step = m.Move({0.3f, -0.05f, 0}, {1, 0}, false);
    EXPECT_EQ(m.collisions.climbingSlope, c.climbs);
    EXPECT_EQ(m.collisions.right, !c.climbs);
    if (c.climbs) {
      EXPECT_GT(step.y, 0.05f);
    } else {
      // Up to the face where the lowest ray meets it, 0.015 up the 81° face.
      EXPECT_NEAR(step.x, 0.1f + kSkin / std::tan(81 * engine::kDeg2Rad), 1e-4f);
      EXPECT_NEAR(step.y, 0, 1e-6f);
    }
  }
}

TEST_F(MotionFixture, WalkingDownASlopeKeepsTheFeetOnIt) {
  GameObject& slope = Slope(0, 30, 10);  // top at x = 10, y = 5.77; falls away to the left
  (void)slope;
  MotionController& m = Hero({9, 9 * kTan30 + 0.3f});
  m.Move({0, -1, 0}, {0, 0}, false);  // land on it
  ASSERT_TRUE(m.collisions.below);

  for (int i = 0; i < 20; ++i) {
    const Vec3 step = m.Move({-0.25f, -0.05f, 0}, {-1, 0}, false);
    EXPECT_TRUE(m.collisions.below) << i;
    EXPECT_TRUE(m.collisions.descendingSlope) << i;
    EXPECT_NEAR(m.collisions.slopeAngle, 30, 1e-3f);
    EXPECT_NEAR(step.x, -0.25f * std::cos(30 * engine::kDeg2Rad), 1e-4f);
    // The trailing (right) foot stays on the surface, within the skin.
    const float footX = m.transform().position().x + 0.5f;
    EXPECT_NEAR(Feet(m).y, footX * kTan30, 0.03f) << i;
  }
}

TEST_F(MotionFixture, BelowTheFreezeLineNothingMovesAndContactsStayAsTheyWere) {
  MotionController& m = Hero({0, 0});
  m.Move({0, -0.1f, 0}, {0, 0}, false);
  ASSERT_TRUE(m.collisions.below);
  m.transform().SetPosition({50, -15.5f, 0});
  const Vec3 moved = m.Move({1, -1, 0}, {0, -1}, false);
  EXPECT_EQ(moved, Vec3{});
  EXPECT_EQ(m.transform().position(), (Vec3{50, -15.5f, 0}));
  EXPECT_TRUE(m.collisions.below);
  EXPECT_EQ(m.collisions.velocityOld, (Vec3{0, -0.1f, 0}));
  EXPECT_EQ(m.playerInput, (Vec2{0, 0}));
  // Just above the line it still moves (and falls).
  m.transform().SetPosition({50, -14.9f, 0});
  EXPECT_NEAR(m.Move({0, -1, 0}, {0, 0}, false).y, -1, 1e-6f);
}

TEST_F(MotionFixture, ACarryingPlatformMakesTheBodyGroundedWhateverTheRaysSaw) {
  MotionController& m = Hero({0, 5});
  m.Move({0, 0.1f, 0}, false);
  EXPECT_FALSE(m.collisions.below);
  m.Move({0, 0.1f, 0}, true);
  EXPECT_TRUE(m.collisions.below);
}

TEST_F(MotionFixture, TheGroundAheadProbeLooksDownFromJustBehindTheFrontFoot) {
  // Floor ends at x = 20. The probe starts 0.2 back from the front corner (0.485 from centre).
  struct Case {
    float x;
    int face;
    bool ground;
  };
  MotionController& m = Hero({0, 0});
  for (const Case c :
       {Case{19.0f, 1, true}, Case{19.6f, 1, true}, Case{19.8f, 1, false}, Case{19.8f, -1, true}}) {
    SCOPED_TRACE(c.x);
    m.transform().SetPosition({c.x, 0.5f, 0});
    m.Move({0.0001f * static_cast<float>(c.face), 0, 0}, {0, 0}, false);
    EXPECT_EQ(m.collisions.isGrounedAhead, c.ground);
  }
  // Also probed when the body ignores the level.
  m.handlePhysic = false;
  m.transform().SetPosition({0, 0.5f, 0});
  EXPECT_NEAR(m.Move({0, -0.3f, 0}, {0, 0}, false).y, -0.3f, 1e-6f);  // through the floor
  EXPECT_TRUE(m.collisions.isGrounedAhead);
  EXPECT_FALSE(m.collisions.below);
}

// Records the tilts reported to a monster.
class Tilt : public engine::Component, public IRotationOnSlope {
 public:
  void RotationOnSlope(float z) override { reported.push_back(z); }
  std::vector<float> reported;
};

TEST_F(MotionFixture, SlopeTiltIsReportedAtMostEveryFifthOfASecond) {
  Slope(2, 30, 20);
  MotionController& m = Hero({0, 0});
  Tilt& tilt = m.gameObject().AddComponent<Tilt>();
  for (int frame = 0; frame < 60; ++frame) {  // 1.2 s of walking right, up the slope
    m.Move({0.1f, -0.05f, 0}, {1, 0}, false);
    w.Step();
  }
  // Game time ran from 0.02 to 1.2: reports at 0.22 (first > 0.2), then more than 0.2 apart.
  ASSERT_GE(tilt.reported.size(), 4u);
  EXPECT_LE(tilt.reported.size(), 6u);
  EXPECT_EQ(tilt.reported.front(), 0);           // still on the flat then
  EXPECT_NEAR(tilt.reported.back(), 30, 1e-3f);  // climbing, facing right

  // Walking back down, facing left: -(30 * -1) = 30 ... as the rule gives it.
  tilt.reported.clear();
  for (int frame = 0; frame < 15; ++frame) {
    m.Move({-0.1f, -0.05f, 0}, {-1, 0}, false);
    w.Step();
  }
  ASSERT_FALSE(tilt.reported.empty());
  EXPECT_NEAR(tilt.reported.back(), 30, 1e-3f);
  m.allowRotationOnSlope = false;
  tilt.reported.clear();
  for (int frame = 0; frame < 15; ++frame) {
    m.Move({-0.1f, -0.05f, 0}, {-1, 0}, false);
    w.Step();
  }
  EXPECT_TRUE(tilt.reported.empty());
}

TEST_F(MotionFixture, ThePlayersLowestSideRaySitsLowerAndCatchesAThinKerb) {
  w.Box("kerb", {3, -0.49f}, {1, 1}, "Platform");  // top at y = 0.01, face at x = 2.5
  MotionController& monster = Hero({1.9f, 0});
  GameObject& player = w.engine().CreateGameObject("player");
  player.SetLayer(engine::LayerFromName("Player"));
  player.transform().SetPosition({1.9f, 10.5f, 0});
  player.AddComponent<engine::BoxCollider2D>();
  // The player is the object with a GamePlayer; switched off, it leaves the moves to the test.
  player.AddComponent<GamePlayer>().SetEnabled(false);
  auto& p = player.AddComponent<MotionController>();
  p.collisionMask = LayerMask({"Platform"});
  w.Step();
  player.transform().SetPosition({1.9f, 0.5f, 0});

  EXPECT_NEAR(monster.Move({0.3f, 0, 0}, {0, 0}, false).x, 0.3f, 1e-6f);  // over it
  const Vec3 blocked = p.Move({0.3f, 0, 0}, {0, 0}, false);
  EXPECT_TRUE(p.collisions.right);
  EXPECT_NEAR(blocked.x, 0.1f, 1e-4f);
}

TEST(MotionControllerTypes, LevelDataSetsTheMaskByLayerNamesAndReadsContactsBack) {
  engine::EngineConfig config;
  config.logToStderr = false;
  engine::Engine engine(config);
  engine::RegisterKindTypes(engine, PlayerKinds());
  GameObject& o = engine.CreateGameObject("snail");
  o.AddComponent<engine::BoxCollider2D>();
  auto& m = static_cast<MotionController&>(engine.types().Find("MotionController")->addTo(o));
  const engine::FieldContext ctx;
  std::string error;
  ASSERT_TRUE(engine.types().SetField(m, "collisionMask", "Platform;Wall", ctx, error)) << error;
  EXPECT_EQ(m.collisionMask, LayerMask({"Platform", "Wall"}));
  ASSERT_TRUE(engine.types().SetField(m, "verticalRayCount", 1, ctx, error));
  engine.Frame(0.02f);
  EXPECT_EQ(m.verticalRayCount, 2);  // raised at first activation
  EXPECT_NEAR(m.verticalRaySpacing, 1 - 2 * kSkin, 1e-5f);
  const auto contacts = engine.types().GetField(m, "collisions", ctx);
  ASSERT_TRUE(contacts);
  EXPECT_EQ((*contacts)["faceDir"], 1);
  EXPECT_EQ(engine.types().GetField(m, "skinWidth", ctx)->get<float>(), kSkin);
  ASSERT_TRUE(engine.types().Call(m, "Move", {engine::Value::array({0.5, 0, 0})}, ctx, error))
      << error;
  EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-6f);
}

TEST(MotionControllerFailures, WithoutAColliderItLogsOnceAndDoesNotMove) {
  engine::EngineConfig config;
  config.logToStderr = false;
  engine::Engine engine(config);
  GameObject& o = engine.CreateGameObject("ghost");
  auto& m = o.AddComponent<MotionController>();
  engine.Frame(0.02f);
  EXPECT_EQ(m.Move({1, 1, 0}, {0, 0}, false), Vec3{});
  EXPECT_EQ(m.Move({1, 1, 0}, {0, 0}, false), Vec3{});
  EXPECT_EQ(o.transform().position(), Vec3{});
  int errors = 0;
  for (const std::string& line : engine.log().LastLines(20))
    if (line.find("has no 2D collider") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace game
