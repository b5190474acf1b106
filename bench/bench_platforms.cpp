// Cost of moving platforms in a level: one simulated frame (60 a second) with 200 platforms
// travelling their routes (half sideways, half up and down), each carrying a rider that moves
// through its own motion controller, among 2,000 level colliders. Budget 3 ms.
#include <benchmark/benchmark.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/flow/game_manager.hpp"
#include "game/level/moving_platform_art.hpp"
#include "game/level/platform_controller.hpp"
#include "game/player/motion_controller.hpp"

namespace {

constexpr float kFrameTime = 1.0f / 60;
constexpr int kPlatforms = 200;
constexpr int kColliders = 2000;

engine::EngineConfig Config() {
  engine::EngineConfig c;
  c.logToStderr = false;
  c.fixedDeltaTime = kFrameTime;
  return c;
}

engine::GameObject& Box(engine::Engine& e, engine::Vec2 center, engine::Vec2 size,
                        const char* layer) {
  engine::GameObject& o = e.CreateGameObject("box");
  o.transform().SetPosition(center);
  o.SetLayer(engine::LayerFromName(layer));
  o.AddComponent<engine::BoxCollider2D>().SetSize(size);
  return o;
}

void BuildLevel(engine::Engine& e) {
  e.ModuleOrCreate<engine::PhysicsWorld>();
  auto& manager = e.CreateGameObject("GameManager").AddComponent<game::GameManager>();
  manager.gameState = game::GameState::Playing;

  // A long floor of tiles with walls standing on it: 2,000 colliders in all.
  int made = 0;
  for (; made < kColliders * 3 / 4; ++made) Box(e, {made * 1.0f, -0.5f}, {1, 1}, "Platform");
  for (int i = 0; made < kColliders; ++made, ++i) Box(e, {i * 3.0f + 1, 6}, {1, 1}, "Wall");

  for (int i = 0; i < kPlatforms; ++i) {
    const engine::Vec2 at{i * 7.0f + 3, 3};
    engine::GameObject& o = e.CreateGameObject("PlatformController");
    o.transform().SetPosition(at);
    game::BuildMovingPlatformBody(o, game::kWoodPlankSize, {});
    auto& platform = o.AddComponent<game::PlatformController>();
    platform.passengerMask = game::PassengerLayers();
    platform.verticalRayCount = game::RayCountAcross(game::kWoodPlankSize.x);
    platform.speed = 2;
    platform.localWaypoints = {{0, 0, 0}, i % 2 ? engine::Vec3{3, 0, 0} : engine::Vec3{0, 2, 0}};

    engine::GameObject& rider = e.CreateGameObject("Rider");
    rider.SetLayer(engine::LayerFromName("Enemies"));
    rider.transform().SetPosition({at.x, at.y + 0.25f + 0.5f, 0});
    rider.AddComponent<engine::BoxCollider2D>().SetSize({0.8f, 1});
    rider.AddComponent<game::MotionController>().collisionMask =
        engine::LayerMask({"Platform", "Wall"});
  }
}

void BM_FrameWith200CarryingPlatforms(benchmark::State& state) {
  engine::Engine e(Config());
  BuildLevel(e);
  for (int i = 0; i < 30; ++i) e.Frame(kFrameTime);  // every route under way
  for (auto _ : state) e.Frame(kFrameTime);
}
BENCHMARK(BM_FrameWith200CarryingPlatforms)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
