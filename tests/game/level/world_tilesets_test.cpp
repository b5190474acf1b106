// Every world's terrain tileset gives a level exactly the ground world 1's gives: a map that
// shows each tile once is loaded with each world's tileset in turn, and the colliders (where,
// what shape, tag and layer) must be the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "engine/resources/resource_root.hpp"
#include "engine/resources/tiled_map_loader.hpp"
#include "game/screens/world_looks.hpp"
#include "support/temp_dir.hpp"

namespace game::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kTiles = 36;  // the shared layout's tile count

// A map two rows high with each tile of the tileset once, two cells apart so that no two
// colliders join, drawn from `tileset` (a resource path such as "Art/Tiles/World2.tsj").
nlohmann::json EveryTileMap(const std::string& tileset) {
  const int width = kTiles * 2;
  std::vector<int> data(static_cast<std::size_t>(width * 2), 0);
  for (int id = 0; id < kTiles; ++id) data[static_cast<std::size_t>(width + id * 2)] = id + 1;
  return {{"type", "map"},
          {"version", "1.8"},
          {"tiledversion", "1.8.2"},
          {"orientation", "orthogonal"},
          {"renderorder", "right-down"},
          {"infinite", false},
          {"width", width},
          {"height", 2},
          {"tilewidth", 128},
          {"tileheight", 128},
          {"nextlayerid", 2},
          {"nextobjectid", 1},
          {"layers",
           {{{"type", "tilelayer"},
             {"id", 1},
             {"name", "Ground"},
             {"width", width},
             {"height", 2},
             {"x", 0},
             {"y", 0},
             {"opacity", 1},
             {"visible", true},
             {"data", data}}}},
          {"tilesets", {{{"firstgid", 1}, {"source", "../../" + tileset}}}}};
}

struct Shape {
  std::string kind, tag;
  int layer;
  std::vector<long> numbers;  // position and shape in 1/1000 units
  bool operator<(const Shape& o) const {
    return std::tie(kind, tag, layer, numbers) < std::tie(o.kind, o.tag, o.layer, o.numbers);
  }
  bool operator==(const Shape& o) const {
    return std::tie(kind, tag, layer, numbers) == std::tie(o.kind, o.tag, o.layer, o.numbers);
  }
};

long Milli(float v) {
  return std::lround(v * 1000);
}

class WorldTilesets : public ::testing::Test {
 protected:
  WorldTilesets() : engine_(Quiet()) { engine::RegisterPhysicsTypes(engine_.types()); }
  static engine::EngineConfig Quiet() {
    engine::EngineConfig c;
    c.logToStderr = false;
    return c;
  }

  // The ground the every-tile map makes with `tileset`, sorted.
  std::vector<Shape> Ground(const std::string& tileset, std::string& problems) {
    const fs::path folder = mod_.path() / "Levels" / "Tiles";
    fs::create_directories(folder);
    std::ofstream(folder / "every_tile.tmj") << EveryTileMap(tileset).dump(1);
    const engine::ResourceRoot resources(BRAMBLIX_SOURCE_DIR "/assets", {mod_.path()});
    const engine::TiledMapLoader loader(&resources);
    engine::GameObject* root = loader.Load(engine_, "Levels/Tiles/every_tile", nullptr, &problems);
    std::vector<Shape> shapes;
    if (!root) return shapes;
    for (auto* box : root->GetComponentsInChildren<engine::BoxCollider2D>(true)) {
      const engine::GameObject& o = box->gameObject();
      const engine::Vec3 p = o.transform().position();
      shapes.push_back({"box",
                        o.tag(),
                        o.layer(),
                        {Milli(p.x), Milli(p.y), Milli(box->offset().x), Milli(box->offset().y),
                         Milli(box->size().x), Milli(box->size().y)}});
    }
    for (auto* poly : root->GetComponentsInChildren<engine::PolygonCollider2D>(true)) {
      const engine::GameObject& o = poly->gameObject();
      const engine::Vec3 p = o.transform().position();
      Shape s{"polygon", o.tag(), o.layer(), {Milli(p.x), Milli(p.y)}};
      for (const engine::Vec2 v : poly->points()) {
        s.numbers.push_back(Milli(v.x));
        s.numbers.push_back(Milli(v.y));
      }
      shapes.push_back(s);
    }
    engine_.Destroy(*root);
    std::sort(shapes.begin(), shapes.end());
    return shapes;
  }

  engine::Engine engine_;
  testing_support::TempDir mod_;
};

TEST_F(WorldTilesets, EveryWorldsTilesGiveTheGroundWorldOnesGive) {
  std::string problems;
  const std::vector<Shape> reference = Ground(std::string(WorldLooks::Of(1).tileset), problems);
  ASSERT_EQ(problems, "");
  // Solid tiles, slopes, planks and walls collide; water and decorations do not.
  ASSERT_EQ(reference.size(), 25u);
  for (const WorldLooks::Look& look : WorldLooks::All()) {
    SCOPED_TRACE(look.world);
    problems.clear();
    const std::vector<Shape> ground = Ground(std::string(look.tileset), problems);
    EXPECT_EQ(problems, "");
    EXPECT_TRUE(ground == reference) << ground.size() << " colliders against " << reference.size();
  }
}

}  // namespace
}  // namespace game::testing
