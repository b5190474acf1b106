// libFuzzer entry for the level loader: any bytes, read as a level file, must give a level or a
// reported error, never a crash, a hang or a leak. Built by tools/fuzz/build-tiled-map-fuzzer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/resources/resource_root.hpp"
#include "engine/resources/tiled_map_loader.hpp"
#include "engine/resources/validate_map.hpp"

namespace {

struct Walker : engine::Component {
  float speed = 1;
  std::vector<engine::Vec3> localWaypoints;
  engine::Handle<engine::GameObject> target;
  engine::Color tint;
};
struct Manager : engine::Component {
  int totalTimer = 120;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto map = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
  if (map.is_discarded()) return 0;

  std::vector<std::string> errors;
  engine::ValidateMap(map, errors);

  engine::EngineConfig config;
  config.logToStderr = false;
  engine::Engine engine(config);
  engine::RegisterPhysicsTypes(engine.types());
  engine.types()
      .Register<Walker>("Walker")
      .Field("speed", &Walker::speed)
      .Field("localWaypoints", &Walker::localWaypoints)
      .Field("target", &Walker::target)
      .Field("tint", &Walker::tint);
  engine.types().Register<Manager>("LevelManager").Field("totalTimer", &Manager::totalTimer);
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
  const engine::TiledMapLoader loader(&resources);
  std::string error;
  if (engine::GameObject* level =
          loader.LoadMap(engine, map, "Levels/World1/fuzz.tmj", nullptr, &error)) {
    engine.Frame(1.0f / 60);
    engine.DestroyImmediate(*level);
  }
  return 0;
}
