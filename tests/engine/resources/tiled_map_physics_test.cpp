// The loader with the engine's real colliders: what a level file says ends up in the physics world.
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "engine/resources/tiled_map_loader.hpp"

namespace engine {
namespace {

// Keeps the engine's log off stderr, so test output holds only what the checks print.
EngineConfig Quiet() {
  EngineConfig c;
  c.logToStderr = false;
  return c;
}

// Compares the four sides one by one with EXPECT, so a failure shows each side that is off, with
// `what` naming the object. The tolerance absorbs float rounding in the pixel-to-unit conversion.
void ExpectBounds(const Bounds2D& b, Vec2 min, Vec2 max, const char* what) {
  EXPECT_NEAR(b.min.x, min.x, 1e-3) << what;
  EXPECT_NEAR(b.min.y, min.y, 1e-3) << what;
  EXPECT_NEAR(b.max.x, max.x, 1e-3) << what;
  EXPECT_NEAR(b.max.y, max.y, 1e-3) << what;
}

TEST(TiledMapPhysics, TerrainAndBoundsBecomeCollidersWhereTheMapDrawsThem) {
  Engine engine(Quiet());
  RegisterPhysicsTypes(engine.types());
  // Both templates add a box without giving it a size, so the different bounds checked below can
  // only come from the rectangles in the map.
  engine.templates().Register(
      "LeftBorder", {"LeftBorder", [](GameObject& o) { o.AddComponent<BoxCollider2D>(); }});
  engine.templates().Register("Crate",
                              {"Crate", [](GameObject& o) { o.AddComponent<BoxCollider2D>(); }});
  TiledMapLoader loader(nullptr);
  std::string error;
  GameObject* root = loader.LoadMap(engine, nlohmann::json::parse(R"({
    "type": "map", "orientation": "orthogonal", "width": 10, "height": 10,
    "tilewidth": 32, "tileheight": 32,
    "layers": [
      {"id": 1, "name": "Terrain", "type": "objectgroup", "opacity": 1, "visible": true,
       "objects": [
         {"id": 1, "name": "Floor", "type": "", "x": 0, "y": 288, "width": 320, "height": 32},
         {"id": 2, "name": "Ramp", "type": "", "x": 64, "y": 288,
          "polygon": [{"x": 0, "y": 0}, {"x": 64, "y": 0}, {"x": 64, "y": -32}],
          "properties": [{"name": "tag", "type": "string", "value": "Through"}]}
       ]},
      {"id": 2, "name": "Objects", "type": "objectgroup", "opacity": 1, "visible": true,
       "objects": [
         {"id": 3, "name": "", "type": "LeftBorder", "x": 0, "y": 0, "width": 16, "height": 320},
         {"id": 4, "name": "", "type": "Crate", "x": 128, "y": 224, "width": 64, "height": 64}
       ]}
    ]})"),
                                    "Levels/Test/physics.tmj", nullptr, &error);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(error, "");
  // Dereferences the found transform, so the name must exist under `root`; the null check on
  // `root` has to come first.
  auto find = [&](const char* name) { return &root->transform().Find(name)->gameObject(); };

  auto* floor = find("Floor")->GetComponent<BoxCollider2D>();
  ASSERT_NE(floor, nullptr);
  // 32 pixels make one unit and y is flipped: pixel rows 288 to 320 of a 320-pixel map become y 1
  // down to 0.
  ExpectBounds(floor->bounds(), {0, 0}, {10, 1}, "the floor along the bottom row");
  EXPECT_EQ(floor->tag(), "Ground");

  auto* ramp = find("Ramp")->GetComponent<PolygonCollider2D>();
  ASSERT_NE(ramp, nullptr);
  // The points are offsets from (64, 288): x runs 64 to 128 pixels, or 2 to 4 units, and y 288 up
  // to 256, or 1 to 2.
  ExpectBounds(ramp->bounds(), {2, 1}, {4, 2}, "the ramp on top of the floor");
  EXPECT_EQ(ramp->tag(), "Through");

  auto* border = find("LeftBorder")->GetComponent<BoxCollider2D>();
  ASSERT_NE(border, nullptr);
  ExpectBounds(border->bounds(), {0, 0}, {0.5f, 10}, "the wall covers its rectangle");
  // The object has no name in the map and is found by its template's name. Its position is the
  // rectangle's lower left corner.
  EXPECT_EQ(find("LeftBorder")->transform().position().xy(), Vec2(0, 0));

  ExpectBounds(find("Crate")->GetComponent<BoxCollider2D>()->bounds(), {4, 1}, {6, 3},
               "the crate's box is the rectangle drawn");
}

}  // namespace
}  // namespace engine
