/*
 * Checks the layer names and masks, the default collision matrix, the decoding of layer mask
 * fields and the physics components as level data reaches them. A layer is a small index, and its
 * bit in a mask says whether it is included. The first three tests work on plain values without an
 * engine. The last one registers the physics types, which has to come before Find, then adds
 * components by type name and sets their fields by name.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/layer_mask_field.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace engine {
namespace {

TEST(PhysicsLayers, NamesAndIndicesAreTheStableTable) {
  const std::pair<const char*, int> table[] = {{"Default", 0},    {"Player", 1}, {"Enemies", 2},
                                               {"Platform", 3},   {"Wall", 4},   {"Items", 5},
                                               {"Projectile", 6}, {"Effects", 7}};
  for (const auto& [name, index] : table) {
    EXPECT_EQ(LayerFromName(name), index) << name;
    EXPECT_EQ(LayerName(index), name);
  }
  EXPECT_EQ(LayerFromName("Ground"), -1);
  EXPECT_EQ(LayerName(20), "");
  EXPECT_EQ(LayerName(-1), "");
  EXPECT_EQ(LayerMask({"Player", "Wall"}), (1u << 1) | (1u << 4));
  // An unknown name adds no bit, so the mask keeps Player's bit alone, the value 2.
  EXPECT_EQ(LayerMask({"Player", "Nope"}), 1u << 1);
  // A 32-bit mask ends at bit 31, and shifting by 32 would be undefined in C++, so such an index
  // gives 0.
  EXPECT_EQ(LayerBit(32), 0u);
}

TEST(PhysicsLayers, TheDefaultMatrixIsSymmetricAndKeepsMoversApart) {
  const LayerCollisionMatrix m = DefaultLayerCollisionMatrix();
  // m[a] holds the layers a collides with as bits. Both sides of a pair have to agree, or the
  // result would depend on which body is asked first.
  for (int a = 0; a < kLayerCount; ++a)
    for (int b = 0; b < kLayerCount; ++b)
      EXPECT_EQ((m[a] & LayerBit(b)) != 0, (m[b] & LayerBit(a)) != 0) << a << " " << b;
  // The names must be in the table: LayerFromName gives -1 for others, which would index outside
  // m.
  auto collide = [&](const char* a, const char* b) {
    return (m[LayerFromName(a)] & LayerBit(LayerFromName(b))) != 0;
  };
  EXPECT_TRUE(collide("Items", "Platform"));
  EXPECT_TRUE(collide("Effects", "Wall"));
  EXPECT_TRUE(collide("Enemies", "Default"));
  EXPECT_FALSE(collide("Items", "Player"));
  EXPECT_FALSE(collide("Enemies", "Enemies"));
  EXPECT_TRUE(collide("Platform", "Platform"));
}

TEST(PhysicsLayers, ALayerMaskFieldReadsNumbersNamesAndRejectsUnknownNames) {
  const FieldContext ctx;
  struct Case {
    Value in;
    bool ok;
    std::uint32_t bits;
  };
  // Platform is bit 3 and Wall is bit 4, and 8 + 16 = 24, so the first four cases are the same
  // mask written in four ways.
  const Case cases[] = {
      {24, true, 24},
      {"24", true, 24},
      {Value::array({"Platform", "Wall"}), true, LayerMask({"Platform", "Wall"})},
      {"Platform;Wall", true, LayerMask({"Platform", "Wall"})},
      {"", true, 0},
      {"Platform;Lava", false, 7},
      {Value::object(), false, 7},
  };
  for (const Case& c : cases) {
    // Starts at 7, which none of the accepted cases produces, so a refused value that changed the
    // field would show. "Platform;Lava" must not leave Platform's bit behind.
    LayerMaskField field{7};
    std::string error;
    EXPECT_EQ(FieldCodec<LayerMaskField>::Decode(c.in, field, ctx, error), c.ok) << c.in.dump();
    EXPECT_EQ(field.bits, c.bits) << c.in.dump();
    EXPECT_EQ(error.empty(), c.ok) << error;
  }
}

TEST(PhysicsTypes, LevelDataSetsColliderAndBodyFieldsByName) {
  EngineConfig config;
  config.logToStderr = false;
  Engine engine(config);
  RegisterPhysicsTypes(engine.types());
  RegisterPhysicsTypes(engine.types());  // twice is harmless
  const FieldContext ctx;
  std::string error;

  GameObject& o = engine.CreateGameObject("block");
  // Find's result is used without a check, which relies on the registration above. The cast holds
  // because the component was made from the type of that same name.
  auto& box = static_cast<BoxCollider2D&>(engine.types().Find("BoxCollider2D")->addTo(o));
  ASSERT_TRUE(engine.types().SetField(box, "size", Value::array({2, 3}), ctx, error)) << error;
  ASSERT_TRUE(engine.types().SetField(box, "offset", Value::array({0, 1}), ctx, error)) << error;
  ASSERT_TRUE(engine.types().SetField(box, "isTrigger", true, ctx, error)) << error;
  EXPECT_EQ(box.size(), (Vec2{2, 3}));
  EXPECT_EQ(box.offset(), (Vec2{0, 1}));
  EXPECT_TRUE(box.isTrigger());
  // Height 3 centred on the offset of 1 puts the top at 1 + 3 / 2 = 2.5.
  EXPECT_NEAR(box.bounds().max.y, 2.5f, 1e-5f);

  GameObject& slope = engine.CreateGameObject("slope");
  auto& poly =
      static_cast<PolygonCollider2D&>(engine.types().Find("PolygonCollider2D")->addTo(slope));
  ASSERT_TRUE(
      engine.types().SetField(poly, "points", Value::parse("[[0,0],[4,0],[4,2]]"), ctx, error));
  EXPECT_EQ(poly.points().size(), 3u);

  auto& rb = static_cast<Rigidbody2D&>(engine.types().Find("Rigidbody2D")->addTo(o));
  ASSERT_TRUE(engine.types().SetField(rb, "bodyType", "Kinematic", ctx, error)) << error;
  ASSERT_TRUE(engine.types().SetField(rb, "gravityScale", 0.5, ctx, error)) << error;
  EXPECT_EQ(rb.bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_EQ(rb.gravityScale(), 0.5f);
  EXPECT_FALSE(engine.types().SetField(rb, "bodyType", "Floating", ctx, error));
  // In C++ AddForce can also take a force mode; called by name, the force alone is enough.
  ASSERT_TRUE(engine.types().Call(rb, "AddForce", {Value::array({1, 0})}, ctx, error)) << error;

  for (const char* name : {"CircleCollider2D", "EdgeCollider2D", "SpringJoint2D"})
    EXPECT_NE(engine.types().Find(name), nullptr) << name;
  EXPECT_NE(engine.types().FindField(*engine.types().Find("CircleCollider2D"), "radius"), nullptr);
  // The same field name that was set on the box above has to be found on the edge collider too.
  EXPECT_NE(engine.types().FindField(*engine.types().Find("EdgeCollider2D"), "isTrigger"), nullptr);
}

}  // namespace
}  // namespace engine
