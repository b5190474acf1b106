// libFuzzer entry for the level loader: any bytes, read as a level file, must give a level or a
// reported error, never a crash, a hang or a leak. Built and run by tools/fuzz/build-fuzzers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/json_limits.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/resources/resource_root.hpp"
#include "engine/resources/tiled_map_loader.hpp"
#include "engine/resources/validate_map.hpp"

namespace {

struct Walker : engine::Component {
  float speed = 1;
  int hits = 0;
  std::vector<engine::Vec3> localWaypoints;
  engine::Handle<engine::GameObject> target;
  engine::Color tint;
};
struct Manager : engine::Component {
  int totalTimer = 120;
  bool isBossLevel = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // As the game reads a level file: within the level budget's size and nesting.
  const engine::TiledMapRules rules;
  std::string why;
  const auto map = engine::JsonLimits{rules.budget.fileBytes, rules.budget.depth}.Parse(
      std::string_view(reinterpret_cast<const char*>(data), size), why);
  if (!map) return 0;

  std::vector<std::string> errors;
  engine::ValidateMap(*map, errors);

  engine::EngineConfig config;
  config.logToStderr = false;
  engine::Engine engine(config);
  engine::RegisterPhysicsTypes(engine.types());
  engine.types()
      .Register<Walker>("Walker")
      .Field("speed", &Walker::speed)
      .Field("hits", &Walker::hits)
      .Field("localWaypoints", &Walker::localWaypoints)
      .Field("target", &Walker::target)
      .Field("tint", &Walker::tint);
  engine.types()
      .Register<Manager>("LevelManager")
      .Field("totalTimer", &Manager::totalTimer)
      .Field("isBossLevel", &Manager::isBossLevel);
  engine.templates().Register("Walker", {"Walker", [](engine::GameObject& o) {
                                           o.AddComponent<Walker>();
                                           o.AddComponent<engine::BoxCollider2D>();
                                         }});
  engine.templates().Register("MapBounds", {"MapBounds", [](engine::GameObject& o) {
                                              o.AddComponent<engine::BoxCollider2D>();
                                            }});
  engine.templates().Register(
      "LevelManager", {"LevelManager", [](engine::GameObject& o) { o.AddComponent<Manager>(); }});

  // External tilesets resolve against the test fixtures, so the fuzzer can reach them.
  const engine::ResourceRoot resources(BRAMBLIX_FIXTURES_DIR);
  const engine::TiledMapLoader loader(&resources, rules);
  std::string error;
  if (engine::GameObject* level =
          loader.LoadMap(engine, *map, "Levels/World1/fuzz.tmj", nullptr, &error)) {
    engine.Frame(1.0f / 60);
    engine.DestroyImmediate(*level);
  }
  return 0;
}
