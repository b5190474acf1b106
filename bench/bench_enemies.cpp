// Cost of the enemies in a level: one simulated frame (60 a second) with 500 walking monsters
// (body trigger with contact damage, a stomp trigger over the head, a motion controller) among
// 2,000 level colliders, with the player running among them. Budget 3 ms.
#include <benchmark/benchmark.h>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/physics_types.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/enemies/base_enemy.hpp"
#include "game/enemies/enemy_kinds.hpp"
#include "game/enemies/give_damage_to_player.hpp"
#include "game/enemies/kill_on_head.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/game_player.hpp"
#include "game/player/motion_controller.hpp"
#include "game/player/player_kinds.hpp"

namespace {

constexpr float kFrameTime = 1.0f / 60;
constexpr int kWalkers = 500;
constexpr int kColliders = 2000;

engine::EngineConfig Config() {
  engine::EngineConfig c;
  c.logToStderr = false;
  // One fixed step lasts as long as one frame, so the fixed-step work keeps pace with the frames
  // being timed.
  c.fixedDeltaTime = kFrameTime;
  return c;
}

engine::GameObject& Box(engine::Engine& e, engine::Vec2 center, engine::Vec2 size,
                        const char* layer, bool trigger = false) {
  engine::GameObject& o = e.CreateGameObject("box");
  o.transform().SetPosition(center);
  o.SetLayer(engine::LayerFromName(layer));
  auto& box = o.AddComponent<engine::BoxCollider2D>();
  box.SetSize(size);
  box.SetIsTrigger(trigger);
  return o;
}

void BuildLevel(engine::Engine& e) {
  e.ModuleOrCreate<engine::PhysicsWorld>();
  engine::RegisterPhysicsTypes(e.types());
  engine::RegisterKindTypes(e, game::PlayerKinds());
  engine::RegisterKindTypes(e, game::EnemyKinds());
  auto& manager = e.CreateGameObject("GameManager").AddComponent<game::GameManager>();
  manager.gameState = game::GameState::Playing;

  // A long floor of tiles, with ledges and walls: 2,000 colliders in all.
  const float length = kColliders * 0.5f;
  int made = 0;
  // The 1,500 floor tiles are spread over 1,000 units, so they stand about 0.667 apart and each
  // one-unit tile overlaps the next. Centred at -0.5, they put the floor's top at y = 0, the
  // height the positions below rely on.
  for (; made < kColliders * 3 / 4; ++made)
    Box(e, {made * 1.0f * (length / (kColliders * 3 / 4)), -0.5f}, {1, 1}, "Platform");
  // The counter made carries on from 1,500, so this adds the last 500. They span y 2.5 to 3.5,
  // above the heads of the player and the walkers on the floor.
  for (int i = 0; made < kColliders; ++made, ++i)
    Box(e, {i * 4.0f + 2, 3}, {1, 1}, i % 2 ? "Platform" : "Wall");

  engine::GameObject& p = e.CreateGameObject("Player");
  p.SetTag("Player");
  p.SetLayer(engine::LayerFromName("Player"));
  // Half of his 1.6 height, so his feet start on the floor at y = 0.
  p.transform().SetPosition({5, 0.8f, 0});
  p.AddComponent<engine::BoxCollider2D>().SetSize({0.8f, 1.6f});
  // Walls are left out of his mask, while the walkers below have both layers in theirs.
  p.AddComponent<game::MotionController>().collisionMask = engine::LayerMask({"Platform"});
  auto& player = p.AddComponent<game::GamePlayer>();
  player.godMode = true;  // he walks through them all for the whole run
  manager.gamePlayer = &player;

  for (int i = 0; i < kWalkers; ++i) {
    engine::GameObject& o = Box(e, {i * 1.5f + 3, 0.5f}, {1, 1}, "Enemies", true);
    o.AddComponent<game::MotionController>().collisionMask =
        engine::LayerMask({"Platform", "Wall"});
    auto& enemy = o.AddComponent<game::BaseEnemy>();
    // High enough that hits taken over a long run should not thin out the 500 walkers being timed.
    enemy.maxHitToKill = 1000000;
    o.AddComponent<game::GiveDamageToPlayer>();
    // Made as a child of the walker, so it is carried along as the walker moves. Its centre is at
    // y = 1.05, so the zone covers 0.95 to 1.15 and straddles the body's top at 1.
    engine::GameObject& head = e.CreateGameObject("KillOnHead", &o.transform());
    head.SetLayer(engine::LayerFromName("Enemies"));
    head.transform().SetLocalPosition({0, 0.55f, 0});
    auto& trigger = head.AddComponent<engine::BoxCollider2D>();
    trigger.SetSize({0.9f, 0.2f});
    trigger.SetIsTrigger(true);
    head.AddComponent<game::KillOnHead>();
  }
}

void BM_FrameWith500Walkers(benchmark::State& state) {
  engine::Engine e(Config());
  // Built once, outside the timing. Each timed frame goes on from where the last one left the
  // level, so frames are not identical.
  BuildLevel(e);
  for (int i = 0; i < 30; ++i) e.Frame(kFrameTime);  // everyone awake and walking
  for (auto _ : state) e.Frame(kFrameTime);
}
BENCHMARK(BM_FrameWith500Walkers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
