// Cost of loading a level from its Tiled map: read, parse, make every object, set its fields,
// make the terrain colliders (real Box2D ones) and wake everything. Budget: 20 ms for a large
// level (about 500 objects and 300 terrain shapes).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "engine/resources/resource_root.hpp"
#include "engine/resources/tiled_map_loader.hpp"
#include "tiled_json.hpp"

namespace {

using bench_support::Json;
using bench_support::Map;
using bench_support::Object;
using bench_support::ObjectLayer;
using bench_support::Point;
using bench_support::Property;
namespace fs = std::filesystem;

// Stand-ins for the game's level pieces, with fields of the kinds levels set.
struct Pickup : engine::Component {
  int value = 1;
};
struct Walker : engine::Component {
  // The fields cover four kinds of value a map can hold: a number, a flag, a list of points
  // written as text, and a reference to another object by its id.
  float speed = 1;
  bool faceRight = true;
  std::vector<engine::Vec3> localWaypoints;
  engine::Handle<engine::GameObject> target;
};
struct Manager : engine::Component {
  int totalTimer = 120;
  bool isBossLevel = false;
  engine::Handle<engine::GameObject> mapBounds;
};

engine::EngineConfig Quiet() {
  engine::EngineConfig c;
  c.logToStderr = false;
  return c;
}

// Must run before a load: the map's objects are named after the templates registered here, and
// their properties after the registered fields. A name changed here has to change in LargeLevel
// too.
void SetUpGame(engine::Engine& engine) {
  auto& types = engine.types();
  engine::RegisterPhysicsTypes(types);
  types.Register<Pickup>("Pickup").Field("value", &Pickup::value);
  types.Register<Walker>("Walker")
      .Field("speed", &Walker::speed)
      .Field("faceRight", &Walker::faceRight)
      .Field("localWaypoints", &Walker::localWaypoints)
      .Field("target", &Walker::target);
  // Registered under the name the map uses, which differs from the C++ type's name.
  types.Register<Manager>("LevelManager")
      .Field("totalTimer", &Manager::totalTimer)
      .Field("isBossLevel", &Manager::isBossLevel)
      .Field("mapBounds", &Manager::mapBounds);
  auto& templates = engine.templates();
  templates.Register("Gold", {"Gold", [](engine::GameObject& o) {
                                o.AddComponent<Pickup>();
                                o.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
                              }});
  templates.Register("MonsterSnail", {"MonsterSnail", [](engine::GameObject& o) {
                                        o.AddComponent<Walker>();
                                        o.AddComponent<engine::BoxCollider2D>();
                                      }});
  templates.Register("CheckPoint", {"CheckPoint", [](engine::GameObject& o) {
                                      o.AddComponent<engine::BoxCollider2D>().SetIsTrigger(true);
                                    }});
  // Needs no components: it is there as the object that mapBounds and target refer to.
  templates.Register("MapBounds", {"MapBounds", {}});
  templates.Register("LevelManager",
                     {"LevelManager", [](engine::GameObject& o) { o.AddComponent<Manager>(); }});
}

// A long level: 500 objects (golds, snails with waypoints, check points) and 300 terrain shapes
// (200 boxes, 100 slopes).
Json LargeLevel() {
  constexpr double kTile = 32;
  constexpr int kWidth = 600, kHeight = 30;
  Json objects = Json::array();
  int id = 1;
  // Kept before id moves on, so the manager and the snails can refer to the bounds by id.
  const int boundsId = id;
  objects.push_back(Object(id++, "MapBounds", 0, 0, kWidth * kTile, kHeight * kTile));
  Json manager = Point(id++, "LevelManager", 0, 0);
  manager["properties"] = {Property("mapBounds", "object", boundsId)};
  objects.push_back(manager);
  // The bounds and the manager count towards the 500, so i runs from 0 to 497: 350 golds, 99
  // snails and 49 check points.
  for (int i = 0; objects.size() < 500; ++i) {
    // One object per column, 16 pixels in, stepping through five rows. For i = 7, x is 240 and y
    // is (30 - 4 - 2) * 32 = 768.
    const double x = (i % kWidth) * kTile + 16, y = (kHeight - 4 - i % 5) * kTile;
    Json o;
    if (i % 10 < 7) {
      o = Object(id++, "Gold", x, y, kTile, kTile);
      if (i % 3 == 0) o["properties"] = {Property("value", "int", 5)};
    } else if (i % 10 < 9) {
      o = Object(id++, "MonsterSnail", x, y, kTile, kTile);
      o["properties"] = {Property("speed", "float", 1.5), Property("faceRight", "bool", false),
                         Property("localWaypoints", "string", "0,0,0;4,0,0"),
                         Property("target", "object", boundsId)};
    } else {
      o = Object(id++, "CheckPoint", x, y, kTile, 2 * kTile);
    }
    objects.push_back(std::move(o));
  }
  Json terrain = Json::array();
  for (int i = 0; i < 300; ++i) {
    // Each shape is two tiles wide, so 300 of them fill the map's 600 tiles exactly, with their
    // tops at y = 896.
    const double x = i * 2 * kTile, y = (kHeight - 2) * kTile;
    if (i % 3 == 2) {
      Json slope = Object(id++, "", x, y + kTile, 0, 0);
      // Points are relative to the object's own position and y grows downwards. Placed one tile
      // lower, at y = 928, the slope rises to the right and its last point reaches 896, level with
      // the boxes.
      slope["polygon"] = {{{"x", 0}, {"y", 0}}, {{"x", 64}, {"y", 0}}, {{"x", 64}, {"y", -32}}};
      terrain.push_back(std::move(slope));
    } else {
      Json box = Object(id++, "", x, y, 2 * kTile, 2 * kTile);
      if (i % 7 == 0) box["properties"] = {Property("tag", "string", "Through")};
      terrain.push_back(std::move(box));
    }
  }
  // By now id is 801, one past the last of the 500 objects and 300 shapes.
  return Map(kWidth, kHeight, kTile, id,
             {Property("totalTimer", "int", 200), Property("isBossLevel", "bool", false)},
             {ObjectLayer(1, "Objects", std::move(objects)),
              ObjectLayer(2, "Terrain", std::move(terrain))});
}

// A resource root in a temporary folder holding the level file.
class LevelFolder {
 public:
  LevelFolder() {
    // mkdtemp overwrites the six X's in place with a unique ending, so it needs a writable string.
    std::string pattern = (fs::temp_directory_path() / "bramblix-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
    fs::create_directories(dir_ / "Levels/World1");
    // The stream is a temporary, closed at the end of this statement, so the whole file is on disk
    // before a loader opens it. The indented dump gives the parser line breaks and spaces to get
    // through as well.
    std::ofstream(dir_ / "Levels/World1/1_30.tmj") << LargeLevel().dump(1);
  }
  ~LevelFolder() { fs::remove_all(dir_); }
  LevelFolder(const LevelFolder&) = delete;
  LevelFolder& operator=(const LevelFolder&) = delete;
  const fs::path& dir() const { return dir_; }

 private:
  fs::path dir_;
};

void Run(benchmark::State& state, bool fromFile) {
  // Declared first and so destroyed last: the folder outlives the resource root, and the root
  // outlives the loader that holds a pointer to it.
  LevelFolder folder;
  engine::ResourceRoot resources(folder.dir());
  engine::TiledMapLoader loader(&resources);
  engine::Engine engine(Quiet());
  SetUpGame(engine);
  // Made once before the loop, so generating the map is not part of either timing.
  const Json parsed = LargeLevel();
  std::string error;
  for (auto _ : state) {
    engine::GameObject* level =
        fromFile ? loader.Load(engine, "Levels/World1/1_30", nullptr, &error)
                 : loader.LoadMap(engine, parsed, "Levels/World1/1_30.tmj", nullptr, &error);
    state.PauseTiming();
    // Any error text ends the run, even if a level came back, so a partly built level is not timed
    // as a good one.
    if (!level || !error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    // Each level goes before the next is made, so levels do not pile up and slow later loads. This
    // and the frame after it run with the clock paused.
    engine.DestroyImmediate(*level);
    engine.Frame(1.0f / 60);
    state.ResumeTiming();
  }
}

// The whole load as the game does it: the file read and parsed, then the level made.
void BM_LoadLargeLevelFromFile(benchmark::State& state) {
  Run(state, true);
}
BENCHMARK(BM_LoadLargeLevelFromFile)->Unit(benchmark::kMillisecond);

// Only making the level from a map already parsed.
void BM_BuildLargeLevelFromParsedMap(benchmark::State& state) {
  // Both benchmarks build the same level, so the gap between their times is roughly the cost of
  // reading and parsing the file.
  Run(state, false);
}
BENCHMARK(BM_BuildLargeLevelFromParsedMap)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
