/*
 * Builds small scenes of boxes, circles, edges and polygons and checks what raycasts, circle casts
 * and overlap queries report about them. Each test owns a fresh PhysicsTestWorld, so no collider
 * carries over to the next test. Apart from the step that lets a destroyed object go, the tests
 * query straight after creating or changing objects, so they also hold queries to seeing changes
 * without a physics step. Expected numbers follow from the shapes: a box's faces lie at its centre
 * plus or minus half its size.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_test_world.hpp"

namespace engine {
namespace {

using testing::PhysicsTestWorld;

// Tolerance for plain float results near the origin. Circle casts, turned shapes and far-off
// coordinates get wider ones where they are checked.
constexpr float kEps = 1e-4f;

TEST(PhysicsRaycast, ReportsTheFirstSurfaceWithPointNormalDistanceAndFraction) {
  PhysicsTestWorld w;
  GameObject& near = w.Box("near", {5, 0}, {2, 2});  // faces at x = 4 and 6
  w.Box("far", {10, 0}, {2, 2});

  // At y = 0.5 the ray crosses both boxes, so "far" with its face at x = 9 would show up if the
  // nearest hit were not chosen.
  const RaycastHit2D hit = w.physics().Raycast({0, 0.5f}, {1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit.collider->gameObject(), &near);
  EXPECT_NEAR(hit.distance, 4, kEps);
  // The fraction is the distance over the ray's length: 4 / 20 = 0.2.
  EXPECT_NEAR(hit.fraction, 0.2f, kEps);
  EXPECT_NEAR(hit.point.x, 4, kEps);
  EXPECT_NEAR(hit.point.y, 0.5f, kEps);
  EXPECT_NEAR(hit.normal.x, -1, kEps);
  EXPECT_NEAR(hit.normal.y, 0, kEps);

  EXPECT_FALSE(w.physics().Raycast({0, 0.5f}, {1, 0}, 3.9f));  // too short
  EXPECT_FALSE(w.physics().Raycast({0, 0.5f}, {-1, 0}, 20));   // wrong way
  // An unlimited ray still measures from the origin.
  EXPECT_NEAR(w.physics().Raycast({0, 0.5f}, {2, 0}).distance, 4, kEps);
}

// From inside there is no surface to cross on the way in, so the hit takes the ray's start as its
// point and the reversed direction as its normal.
TEST(PhysicsRaycast, StartingInsideAColliderHitsItAtDistanceZeroFacingBack) {
  PhysicsTestWorld w;
  GameObject& box = w.Box("box", {0, 0}, {2, 2});
  // Starts at x = 2.5, in the path of the first case: a ray that skipped the collider around its
  // origin would report this box instead.
  w.Box("beyond", {3, 0}, {1, 1});
  auto& circleObject = w.engine().CreateGameObject("circle");
  circleObject.transform().SetPosition({0, 10});
  circleObject.AddComponent<CircleCollider2D>().SetRadius(1);

  struct Case {
    Vec2 origin, direction;
    GameObject* expected;
  };
  // The second start is 0.1 from the left face but heads down, so the normal must come from the
  // direction and not from the nearest face. The third lies about 0.28 from the circle's centre,
  // well within its radius of 1.
  const Case cases[] = {
      {{0.5f, 0.5f}, {1, 0}, &box},
      {{-0.9f, 0}, {0, -1}, &box},
      {{0.2f, 10.2f}, {0.6f, 0.8f}, &circleObject},
  };
  for (const Case& c : cases) {
    const RaycastHit2D hit = w.physics().Raycast(c.origin, c.direction, 5);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), c.expected);
    // Compared exactly, since a hit at the start needs no computed distance or point.
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.fraction, 0);
    EXPECT_EQ(hit.point, c.origin);
    const Vec2 back = -c.direction.Normalized();
    EXPECT_NEAR(hit.normal.x, back.x, kEps);
    EXPECT_NEAR(hit.normal.y, back.y, kEps);
  }
  // A ray of length 0 only looks at its start.
  EXPECT_TRUE(w.physics().Raycast({0.5f, 0.5f}, {1, 0}, 0));
  // x = 1.5 lies in the gap between the box's face at 1 and the next box's at 2.5.
  EXPECT_FALSE(w.physics().Raycast({1.5f, 0.5f}, {1, 0}, 0));
}

TEST(PhysicsRaycast, LayerMaskLeavesOutOtherLayers) {
  PhysicsTestWorld w;
  w.Box("enemy", {2, 0}, {1, 1}, "Enemies");
  GameObject& wall = w.Box("wall", {4, 0}, {1, 1}, "Wall");
  w.Box("item", {0, 0}, {1, 1}, "Items");  // the ray starts inside it

  const RaycastHit2D all = w.physics().Raycast({0, 0}, {1, 0}, 10);
  EXPECT_EQ(all.collider->gameObject().name(), "item");
  // The item around the origin and the enemy in front are both masked out, so the ray goes on to
  // the wall's face at 4 - 0.5 = 3.5. A mask of several layers accepts a collider on any one of
  // them.
  const RaycastHit2D walls =
      w.physics().Raycast({0, 0}, {1, 0}, 10, LayerMask({"Wall", "Platform"}));
  ASSERT_TRUE(walls);
  EXPECT_EQ(&walls.collider->gameObject(), &wall);
  EXPECT_NEAR(walls.distance, 3.5f, kEps);
  EXPECT_FALSE(w.physics().Raycast({0, 0}, {1, 0}, 10, LayerMask({"Player"})));
  EXPECT_FALSE(w.physics().Raycast({0, 0}, {1, 0}, 10, 0));
  // A layer out of range matches no mask at all.
  wall.SetLayer(40);
  // The wall is the one box left on the ray once the other two layers are removed, so a hit would
  // mean layer 40 had been taken for some bit of the mask.
  EXPECT_FALSE(
      w.physics().Raycast({0, 0}, {1, 0}, 10, kAllLayers & ~LayerMask({"Enemies", "Items"})));
}

TEST(PhysicsRaycast, DisabledCollidersAndInactiveObjectsAreNeverFound) {
  PhysicsTestWorld w;
  GameObject& a = w.Box("a", {2, 0}, {1, 1});
  GameObject& parent = w.engine().CreateGameObject("parent");
  GameObject& b = w.Box("b", {4, 0}, {1, 1});
  b.transform().SetParent(&parent.transform());
  // Runs a new query on every call and gives "-" for a miss, where there is no collider to read a
  // name from.
  auto hitName = [&] {
    const RaycastHit2D hit = w.physics().Raycast({0, 0}, {1, 0}, 10);
    return hit ? hit.collider->gameObject().name() : std::string("-");
  };
  EXPECT_EQ(hitName(), "a");
  a.GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(hitName(), "b");
  // b itself stays active; it drops out because its parent is inactive.
  parent.SetActive(false);
  EXPECT_EQ(hitName(), "-");
  EXPECT_EQ(w.physics().OverlapPoint({4, 0}), nullptr);
  // This circle spans x = 0 to 6 and would take in both boxes if they counted.
  EXPECT_TRUE(w.physics().OverlapCircleAll({3, 0}, 3).empty());
  parent.SetActive(true);
  a.GetComponent<BoxCollider2D>()->SetEnabled(true);
  EXPECT_EQ(hitName(), "a");
  w.engine().Destroy(a);
  // Destroy takes effect at the end of the frame, so a frame has to run before the ray can pass
  // through to b.
  w.Step();
  EXPECT_EQ(hitName(), "b");
}

TEST(PhysicsRaycast, SeesAMoveScaleOrTurnAtOnceInTheSameFrame) {
  PhysicsTestWorld w;
  GameObject& box = w.Box("box", {5, 0}, {1, 1});
  EXPECT_NEAR(w.physics().Raycast({0, 0}, {1, 0}, 10).distance, 4.5f, kEps);

  box.transform().Translate({-2, 0, 0});
  EXPECT_NEAR(w.physics().Raycast({0, 0}, {1, 0}, 10).distance, 2.5f, kEps);

  // The scale widens the box about its centre at x = 3, which brings the left face to 3 - 2 = 1.
  box.transform().SetLocalScale({4, 1, 1});  // now 4 wide
  EXPECT_NEAR(w.physics().Raycast({0, 0}, {1, 0}, 10).distance, 1, kEps);

  // A parent's move carries the child's collider.
  GameObject& parent = w.engine().CreateGameObject("parent");
  box.transform().SetParent(&parent.transform());
  parent.transform().SetPosition({0, 3, 0});
  // The box now spans y = 2.5 to 3.5, so the old ray along y = 0 passes below it.
  EXPECT_FALSE(w.physics().Raycast({0, 0}, {1, 0}, 10));
  EXPECT_TRUE(w.physics().Raycast({0, 3}, {1, 0}, 10));

  // A 45° turn of a 1x1 box at (5, 0): its left corner points at x = 5 - 0.707.
  GameObject& diamond = w.Box("diamond", {5, -5}, {1, 1});
  diamond.transform().SetRotation(45);
  EXPECT_NEAR(w.physics().Raycast({0, -5}, {1, 0}, 10).distance, 5 - std::sqrt(0.5f), 1e-3f);
}

TEST(PhysicsRaycast, FollowsOffsetAndANegativeScaleFlip) {
  PhysicsTestWorld w;
  GameObject& o = w.Box("o", {0, 0}, {1, 1});
  o.GetComponent<BoxCollider2D>()->SetOffset({3, 0});  // box spans x 2.5 .. 3.5
  EXPECT_NEAR(w.physics().Raycast({-10, 0}, {1, 0}, 20).point.x, 2.5f, kEps);
  // The scale applies to the offset as well as the size: the centre goes from 3 to -3. Bounds must
  // still come out with min below max after the flip.
  o.transform().SetLocalScale({-1, 1, 1});  // flipped: x -3.5 .. -2.5
  EXPECT_NEAR(w.physics().Raycast({-10, 0}, {1, 0}, 20).point.x, -3.5f, kEps);
  const Bounds2D b = o.GetComponent<BoxCollider2D>()->bounds();
  EXPECT_NEAR(b.min.x, -3.5f, kEps);
  EXPECT_NEAR(b.max.x, -2.5f, kEps);
  EXPECT_NEAR(b.min.y, -0.5f, kEps);
  EXPECT_NEAR(b.max.y, 0.5f, kEps);
}

TEST(PhysicsRaycast, EdgesBlockFromBothSidesAndTriggersFollowTheSetting) {
  PhysicsTestWorld w;
  auto& ground = w.engine().CreateGameObject("ground");
  ground.AddComponent<EdgeCollider2D>().SetPoints({{-5, 0}, {0, 0}, {5, 1}});
  EXPECT_NEAR(w.physics().Raycast({-2, 3}, {0, -1}, 10).distance, 3, kEps);
  const RaycastHit2D below = w.physics().Raycast({-2, -3}, {0, 1}, 10);
  EXPECT_NEAR(below.distance, 3, kEps);
  // The normal faces the side the ray came from, so it points down here.
  EXPECT_NEAR(below.normal.y, -1, kEps);
  // The second segment rises 1 over 5 units, which puts it at y = 0.5 halfway along.
  EXPECT_NEAR(w.physics().Raycast({2.5f, 5}, {0, -1}, 10).point.y, 0.5f, kEps);
  EXPECT_EQ(w.physics().OverlapPoint({-2, 0}), nullptr);  // a line has no inside

  // The zone covers y = 1 to 2 above the ground, so the downward ray meets it first for as long as
  // triggers count.
  w.Box("zone", {-2, 1.5f}, {1, 1}, "Default", /*trigger=*/true);
  EXPECT_EQ(w.physics().Raycast({-2, 3}, {0, -1}, 10).collider->gameObject().name(), "zone");
  w.physics().SetQueriesHitTriggers(false);
  EXPECT_EQ(w.physics().Raycast({-2, 3}, {0, -1}, 10).collider->gameObject().name(), "ground");
}

TEST(PhysicsPolygon, AConcaveOutlineIsSolidWhereTheOutlineIsAndEmptyInItsNotch) {
  PhysicsTestWorld w;
  // A "U": 3 wide, 2 high, with a notch 1 wide and 1 deep in the top middle.
  GameObject& u =
      w.Polygon("u", {0, 0}, {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
  // A hull around the outline would close the notch and give y = 2 here.
  EXPECT_NEAR(w.physics().Raycast({1.5f, 5}, {0, -1}, 10).point.y, 1, kEps);  // notch floor
  EXPECT_NEAR(w.physics().Raycast({0.5f, 5}, {0, -1}, 10).point.y, 2, kEps);  // left arm
  EXPECT_EQ(w.physics().OverlapPoint({1.5f, 1.5f}), nullptr);
  EXPECT_EQ(w.physics().OverlapPoint({2.5f, 1.5f}), u.GetComponent<PolygonCollider2D>());
  const Bounds2D b = u.GetComponent<PolygonCollider2D>()->bounds();
  EXPECT_NEAR(b.min.x, 0, kEps);
  EXPECT_NEAR(b.max.x, 3, kEps);
  EXPECT_NEAR(b.max.y, 2, kEps);

  // A slope: the hit normal tells its angle.
  w.Polygon("slope", {10, 0}, {{0, 0}, {4, 0}, {4, 4 * std::tan(30 * kDeg2Rad)}});
  // The ray comes down halfway along a 30° slope, whose normal leans 30° from straight up.
  const RaycastHit2D hit = w.physics().Raycast({12, 5}, {0, -1}, 10);
  EXPECT_NEAR(Vec2::Angle(hit.normal, {0, 1}), 30, 1e-3f);
}

TEST(PhysicsPolygon, AnUnusableOutlineIsLoggedAndLeftOut) {
  PhysicsTestWorld w;
  // Three points on one line enclose no area.
  w.Polygon("line", {0, 0}, {{0, 0}, {1, 0}, {2, 0}});
  w.Polygon("bow", {0, 0}, {{0, 0}, {2, 2}, {2, 0}, {0, 2}});  // crossing edges
  // At y = 0.5 the ray would run through the bow if any of it had been built.
  EXPECT_FALSE(w.physics().Raycast({-1, 0.5f}, {1, 0}, 10));
  EXPECT_FALSE(w.engine().Find("line")->GetComponent<PolygonCollider2D>()->isInWorld());
  int warnings = 0;
  for (const std::string& line : w.engine().log().LastLines(10))
    if (line.find("is left out") != std::string::npos) ++warnings;
  // One warning per bad outline: the query in between must not log them again.
  EXPECT_EQ(warnings, 2);
}

TEST(PhysicsCircleCast, MeetsTheNearestSurfaceAtTheCirclesEdge) {
  PhysicsTestWorld w;
  w.Box("floor", {0, -0.5f}, {20, 1});                       // top at y = 0
  GameObject& post = w.Box("post", {3, 2}, {1, 4}, "Wall");  // left face at x = 2.5

  // The distance is how far the centre travels: the circle's edge touches the floor when the
  // centre is at y = 0.5, after 5 - 0.5 = 4.5.
  const RaycastHit2D down = w.physics().CircleCast({0, 5}, 0.5f, {0, -1}, 10);
  ASSERT_TRUE(down);
  EXPECT_NEAR(down.distance, 4.5f, 5e-3f);
  EXPECT_NEAR(down.normal.y, 1, 1e-3f);
  const RaycastHit2D side = w.physics().CircleCast({0, 2}, 0.5f, {1, 0}, 10);
  EXPECT_EQ(&side.collider->gameObject(), &post);
  EXPECT_NEAR(side.distance, 2, 5e-3f);
  EXPECT_FALSE(w.physics().CircleCast({0, 2}, 0.5f, {1, 0}, 10, LayerMask({"Enemies"})));
  // A circle that starts overlapping the floor hits it at once.
  const RaycastHit2D start = w.physics().CircleCast({0, 0.3f}, 0.5f, {1, 0}, 10);
  // The centre is 0.3 above the floor with a radius of 0.5. As with a ray that starts inside, the
  // normal is the reversed direction, not the floor's upward one.
  EXPECT_EQ(start.collider->gameObject().name(), "floor");
  EXPECT_EQ(start.distance, 0);
  EXPECT_NEAR(start.normal.x, -1, kEps);
}

TEST(PhysicsOverlap, CircleFindsEveryColliderTouchingItOncePointFindsTheOneContainingIt) {
  PhysicsTestWorld w;
  w.Box("a", {0, 0}, {1, 1}, "Enemies");
  w.Box("b", {1.4f, 0}, {1, 1}, "Enemies");  // its left face at 0.9
  w.Box("c", {0, 1.3f}, {1, 1}, "Items");
  w.Polygon("u", {-5, 0}, {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});

  std::vector<Collider2D*> found;
  EXPECT_EQ(w.physics().OverlapCircleAll({0, 0}, 0.45f, kAllLayers, found), 1);
  // b begins at x = 0.9 and c at y = 0.8, both within 1 of the centre, while the U ends at x = -2.
  // The same vector is passed to call after call, and the count is for the latest one.
  EXPECT_EQ(w.physics().OverlapCircleAll({0, 0}, 1.0f, kAllLayers, found), 3);
  EXPECT_EQ(w.physics().OverlapCircleAll({0, 0}, 1.0f, LayerMask({"Enemies"}), found), 2);
  // The U is made of several pieces and still counted once.
  EXPECT_EQ(w.physics().OverlapCircleAll({-3.5f, 1}, 3, LayerMask({"Default"}), found), 1);
  EXPECT_EQ(w.physics().OverlapCircleAll({5, 5}, 1, kAllLayers, found), 0);

  EXPECT_EQ(w.physics().OverlapPoint({1.5f, 0})->gameObject().name(), "b");
  EXPECT_EQ(w.physics().OverlapPoint({1.5f, 0}, LayerMask({"Items"})), nullptr);
  // c's lower face at 0.8 is 0.05 away, inside the radius of 0.1; a's top at 0.5 is out of reach.
  EXPECT_NE(w.physics().OverlapCircle({0, 0.75f}, 0.1f), nullptr);
  EXPECT_EQ(w.physics().OverlapCircle({0.8f, 0.8f}, 0.05f), nullptr);
}

TEST(PhysicsQueries, FindThingsFarOutsideTheLevelAndAcrossLongEmptyStretches) {
  PhysicsTestWorld w;
  for (int i = 0; i < 50; ++i) w.Box("tile", {static_cast<float>(i), -0.5f}, {1, 1}, "Platform");
  // Far off: a body that fell a long way, and one placed at the other end of the world.
  GameObject& fallen = w.Box("fallen", {20, -40000}, {1, 1}, "Items");
  GameObject& far = w.Box("far", {90000, 3}, {1, 1}, "Wall");
  EXPECT_EQ(w.physics().OverlapPoint({20, -40000}), fallen.GetComponent<Collider2D>());
  const RaycastHit2D down = w.physics().Raycast({20, -39000}, {0, -1});
  EXPECT_EQ(down.collider, fallen.GetComponent<Collider2D>());
  EXPECT_NEAR(down.distance, 999.5f, 0.01f);
  const RaycastHit2D across =
      w.physics().Raycast({10, 3}, {1, 0}, PhysicsWorld::kUnlimited, LayerMask({"Wall"}));
  EXPECT_EQ(across.collider, far.GetComponent<Collider2D>());
  // 90000 - 0.5 - 10 = 89989.5. Neighbouring floats at this size are about 0.008 apart, hence the
  // wide tolerance.
  EXPECT_NEAR(across.distance, 89989.5f, 0.5f);
  // Moving the far one back into the level puts it where the level's queries find it.
  far.transform().SetPosition({30, 3, 0});
  EXPECT_NEAR(w.physics().Raycast({10, 3}, {1, 0}, 100).distance, 19.5f, 1e-3f);
  EXPECT_EQ(w.physics().OverlapCircleAll({30, 3}, 0.2f).size(), 1u);
  // A long diagonal ray over the tiles finds the first it meets.
  const RaycastHit2D diagonal = w.physics().Raycast({0.5f, 30}, {1, -1});
  // Falling 30 at 45° carries the ray 30 to the right, to x = 30.5, where two tiles meet. Either
  // may be the one hit, so just the point is checked.
  EXPECT_NEAR(diagonal.point.x, 30.5f, 1e-3f);
  EXPECT_NEAR(diagonal.point.y, 0, 1e-3f);
}

}  // namespace
}  // namespace engine
