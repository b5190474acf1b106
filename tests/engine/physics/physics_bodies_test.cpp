/*
 * Runs small scenes in a PhysicsTestWorld and checks where the bodies end up and how fast they
 * move. Box() takes a name, a centre, a size and a layer; without a Rigidbody2D the box stays put
 * and serves as floor or obstacle. A step is 0.02 s, so 50 steps make one second. Settled or
 * computed values are compared with a tolerance, while bodies that must not move at all are
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/physics_test_world.hpp"
#include "engine/physics/spring_joint_2d.hpp"

namespace engine {
namespace {

using testing::PhysicsTestWorld;

TEST(PhysicsBodies, ADynamicBoxFallsOntoAStaticFloorAndComesToRest) {
  PhysicsTestWorld w;
  w.Box("floor", {0, -0.5f}, {20, 1}, "Platform");  // top at y = 0
  GameObject& crate = w.Box("crate", {0, 3}, {1, 1}, "Items");
  auto& rb = crate.AddComponent<Rigidbody2D>();

  // Five steps are 0.1 s, in which gravity gives about -9.81 * 0.1 = -0.98, well beyond the -0.5
  // asked for.
  w.Step(5);
  EXPECT_LT(crate.transform().position().y, 3);  // falling
  EXPECT_LT(rb.velocity().y, -0.5f);
  // Three seconds leave time to fall 2.5 units and settle. The centre of a crate of height 1 then
  // lies 0.5 above the floor's top.
  w.Step(150);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);  // resting on the floor
  EXPECT_NEAR(rb.velocity().y, 0, 0.01f);
  // The collider went with the object: a ray finds the crate's top at 1.
  EXPECT_NEAR(w.physics().Raycast({0, 5}, {0, -1}, 10).point.y, 1, 0.02f);
}

TEST(PhysicsBodies, GravityScaleKinematicVelocityAndATypeSwitchAtRunTime) {
  PhysicsTestWorld w;
  GameObject& floater = w.Box("floater", {0, 0}, {1, 1}, "Items");
  floater.AddComponent<Rigidbody2D>().SetGravityScale(0);
  GameObject& spider = w.Box("spider", {5, 0}, {1, 1}, "Enemies");
  auto& hanging = spider.AddComponent<Rigidbody2D>();
  hanging.SetBodyType(RigidbodyType2D::Kinematic);
  GameObject& platform = w.Box("platform", {10, 0}, {2, 0.5f}, "Platform");
  auto& mover = platform.AddComponent<Rigidbody2D>();
  mover.SetBodyType(RigidbodyType2D::Kinematic);
  // A kinematic body ignores gravity but follows its velocity: 1 unit/s for 50 steps of 0.02 s is
  // 1 unit up.
  mover.SetVelocity({0, 1});

  w.Step(50);  // one second
  EXPECT_EQ(floater.transform().position().y, 0);
  EXPECT_EQ(spider.transform().position().y, 0);  // kinematic: no gravity
  EXPECT_NEAR(platform.transform().position().y, 1, 1e-4f);

  hanging.SetBodyType(RigidbodyType2D::Dynamic);
  w.Step(25);  // half a second: 9.81 * 0.5^2 / 2 = 1.23 down
  // The tolerance covers the error of moving in steps. If velocity is updated before position, 25
  // steps give 9.81 * 0.02 * 0.02 * 325 = 1.28 instead of 1.23.
  EXPECT_NEAR(spider.transform().position().y, -1.23f, 0.08f);
  // The body is still falling here, and the switch has to stop it on the spot and clear its
  // velocity.
  hanging.SetBodyType(RigidbodyType2D::Static);
  const float stopped = spider.transform().position().y;
  w.Step(10);
  EXPECT_EQ(spider.transform().position().y, stopped);
  EXPECT_EQ(hanging.velocity(), Vec2{});
}

TEST(PhysicsBodies, ForcesSpreadOverAStepImpulsesActAtOnceAndRelativeForcesTurnWithTheBody) {
  PhysicsTestWorld w;
  // Without gravity, and with drag set to 0 below, the velocities come from the forces alone.
  w.physics().SetGravity({0, 0});
  auto make = [&](const char* name, float y) -> Rigidbody2D& {
    auto& rb = w.Box(name, {0, y}, {1, 1}, "Items").AddComponent<Rigidbody2D>();
    rb.SetMass(2);
    rb.SetDrag(0);
    return rb;
  };
  Rigidbody2D& pushed = make("pushed", 0);
  Rigidbody2D& kicked = make("kicked", 5);
  Rigidbody2D& fish = make("fish", 10);
  fish.transform().SetRotation(90);  // its own "left" (-1, 0) now points down

  pushed.AddForce({100, 0});                        // 100 / 2 kg * 0.02 s = 1 unit/s
  kicked.AddForce({100, 0}, ForceMode2D::Impulse);  // 100 / 2 kg = 50 units/s
  // Turned by 90 degrees, (-100, 0) in the body's own axes is (0, -100) in the world, so the
  // velocity is -100 / 2 = -50 along y.
  fish.AddRelativeForce({-100, 0}, ForceMode2D::Impulse);
  w.Step();
  EXPECT_NEAR(pushed.velocity().x, 1, 1e-4f);
  EXPECT_NEAR(kicked.velocity().x, 50, 1e-3f);
  EXPECT_NEAR(fish.velocity().x, 0, 1e-3f);
  EXPECT_NEAR(fish.velocity().y, -50, 1e-3f);
  w.Step();
  EXPECT_NEAR(pushed.velocity().x, 1, 1e-4f);  // the force lasted one step

  // Torque turns a free body and leaves one with frozen rotation alone.
  Rigidbody2D& spinner = make("spinner", 20);
  Rigidbody2D& frozen = make("frozen", 25);
  frozen.SetFreezeRotation(true);
  spinner.AddTorque(5, ForceMode2D::Impulse);
  frozen.AddTorque(5, ForceMode2D::Impulse);
  w.Step(5);
  EXPECT_GT(std::fabs(spinner.angularVelocity()), 1);
  EXPECT_NE(spinner.transform().rotation(), 0);
  EXPECT_EQ(frozen.angularVelocity(), 0);
  EXPECT_EQ(frozen.transform().rotation(), 0);
}

TEST(PhysicsBodies, MassIsTheBodysWhateverItsSizeAndATeleportKeepsTheVelocity) {
  PhysicsTestWorld w;
  w.physics().SetGravity({0, 0});
  // The areas are 16 and 0.25, so a mass taken from size would give very different speeds. With
  // mass 1 an impulse of 10 gives 10 units/s to both.
  auto& big = w.Box("big", {0, 0}, {4, 4}, "Items").AddComponent<Rigidbody2D>();
  auto& small = w.Box("small", {0, 10}, {0.5f, 0.5f}, "Items").AddComponent<Rigidbody2D>();
  big.AddForce({10, 0}, ForceMode2D::Impulse);
  small.AddForce({10, 0}, ForceMode2D::Impulse);
  w.Step();
  EXPECT_NEAR(big.velocity().x, 10, 1e-3f);  // mass 1 both
  EXPECT_NEAR(small.velocity().x, 10, 1e-3f);
  // The next step has to start from the new place and carry the body on by 10 * 0.02 = 0.2, to
  // -49.8.
  small.transform().SetPosition({-50, 10, 0});
  w.Step();
  EXPECT_NEAR(small.transform().position().x, -50 + 10 * 0.02f, 1e-3f);
  EXPECT_NEAR(small.velocity().x, 10, 1e-3f);
}

TEST(PhysicsBodies, TheLayerMatrixLetsDynamicBodiesPassThroughWhatTheyDoNotCollideWith) {
  PhysicsTestWorld w;
  w.Box("floor", {0, -0.5f}, {20, 1}, "Platform");
  w.Box("player", {0, 2}, {2, 0.5f}, "Player");  // between the item and the floor
  GameObject& item = w.Box("item", {0, 4}, {0.5f, 0.5f}, "Items");
  item.AddComponent<Rigidbody2D>();
  w.Step(150);
  EXPECT_NEAR(item.transform().position().y, 0.25f, 0.02f);  // passed the player, on the floor

  EXPECT_TRUE(w.physics().GetIgnoreLayerCollision(LayerFromName("Items"), LayerFromName("Player")));
  EXPECT_FALSE(
      w.physics().GetIgnoreLayerCollision(LayerFromName("Items"), LayerFromName("Platform")));
  w.physics().IgnoreLayerCollision(LayerFromName("Items"), LayerFromName("Platform"));
  // Asked with the layers the other way round, because the rule holds for the pair and not for one
  // direction.
  EXPECT_TRUE(
      w.physics().GetIgnoreLayerCollision(LayerFromName("Platform"), LayerFromName("Items")));
  // The item was resting when the rule changed, so it has to start moving again without being
  // pushed.
  w.Step(50);
  EXPECT_LT(item.transform().position().y, -1);  // now it falls through the floor too
}

TEST(PhysicsBodies, ASpringJointHoldsADroppedBodyNearItsRestLength) {
  PhysicsTestWorld w;
  GameObject& spider = w.Box("spider", {0, 5}, {0.5f, 0.5f}, "Enemies");
  auto& rb = spider.AddComponent<Rigidbody2D>();
  rb.SetBodyType(RigidbodyType2D::Kinematic);
  auto& thread = spider.AddComponent<SpringJoint2D>();
  thread.SetConnectedAnchor({0, 8});
  thread.SetFrequency(2);
  thread.SetDampingRatio(0.5f);
  thread.SetAutoConfigureDistance(true);
  // The anchor was set after the joint was added, so the length has to be measured again.
  // Switching off and on does that: from y = 5 to the anchor at 8 is 3.
  spider.GetComponent<SpringJoint2D>()->SetEnabled(false);
  spider.GetComponent<SpringJoint2D>()->SetEnabled(true);  // measured again: 3
  EXPECT_NEAR(thread.distance(), 3, 1e-4f);

  w.Step(50);
  EXPECT_EQ(spider.transform().position().y, 5);  // kinematic: hangs still
  rb.SetBodyType(RigidbodyType2D::Dynamic);
  w.Step(300);  // drops, bounces on the thread, settles a little below the rest length
  // Measured down from the anchor. About 3.06 is expected, and the bounds leave room for a
  // remaining swing.
  const float hang = 8 - spider.transform().position().y;
  EXPECT_GT(hang, 3);
  EXPECT_LT(hang, 3.5f);  // a 2 Hz spring stretches 9.81 / (2π·2)² = 0.06
  EXPECT_NEAR(rb.velocity().y, 0, 0.05f);
}

}  // namespace
}  // namespace engine
