// Cost of the physics layer in a level the size of a real one: 2,000 static colliders.
// Budgets: one MotionController.Move of a walking character <= 2 us; one raycast <= 0.3 us;
// one physics step with 200 trigger colliders among the 2,000 <= 0.5 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/polygon_collider_2d.hpp"
#include "game/player/motion_controller.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

engine::EngineConfig Quiet() {
  engine::EngineConfig c;
  c.logToStderr = false;
  c.fixedDeltaTime = 0.02f;
  return c;
}

// A side-scrolling level 800 tiles long: `groundTiles` one-tile ground pieces along y = 0,
// then floating platforms, one-way platforms, walls and slopes up to `total` colliders.
class Level {
 public:
  explicit Level(int total = 2000, int groundTiles = 800) : engine_(Quiet()) {
    physics_ = &engine_.ModuleOrCreate<engine::PhysicsWorld>();
    int made = 0;
    for (int i = 0; i < groundTiles && made < total; ++i, ++made)
      Box({static_cast<float>(i) + 0.5f, -0.5f}, {1, 1}, "Platform", "Untagged");
    for (int i = 0; made < total; ++i, ++made) {
      const float x = static_cast<float>((i * 37) % 790) + 2;
      const float y = 3 + static_cast<float>(i % 5) * 2.5f;
      switch (i % 4) {
        case 0:
          Box({x, y}, {3, 0.5f}, "Platform", "Untagged");
          break;
        case 1:
          Box({x, y}, {3, 0.2f}, "Platform", "Through");
          break;
        case 2:
          Box({x, y + 1}, {1, 2}, "Wall", "Ground");
          break;
        case 3: {
          GameObject& o = engine_.CreateGameObject("slope");
          o.SetLayer(engine::LayerFromName("Platform"));
          o.transform().SetPosition({x, y});
          o.AddComponent<engine::PolygonCollider2D>().SetPoints({{0, 0}, {4, 0}, {4, 2}});
          break;
        }
      }
    }
  }

  GameObject& Box(Vec2 center, Vec2 size, const char* layer, const char* tag,
                  bool trigger = false) {
    GameObject& o = engine_.CreateGameObject("piece");
    o.SetLayer(engine::LayerFromName(layer));
    o.SetTag(tag);
    o.transform().SetPosition(center);
    auto& box = o.AddComponent<engine::BoxCollider2D>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    return o;
  }

  engine::Engine& engine() { return engine_; }
  engine::PhysicsWorld& physics() { return *physics_; }

 private:
  engine::Engine engine_;
  engine::PhysicsWorld* physics_ = nullptr;
};

void BM_MotionControllerMove(benchmark::State& state) {
  Level level;
  GameObject& hero = level.engine().CreateGameObject("hero");
  hero.SetLayer(engine::LayerFromName("Player"));
  hero.transform().SetPosition({1, 0.5f, 0});
  hero.AddComponent<engine::BoxCollider2D>();
  auto& controller = hero.AddComponent<game::MotionController>();
  controller.collisionMask = engine::LayerMask({"Platform", "Wall"});
  level.engine().Frame(0.02f);
  // Running at 8 units/s with gravity pulling, one frame at 60 frames a second.
  const Vec3 step{8.0f / 60.0f, -0.4f / 60.0f, 0};
  std::int64_t moves = 0;
  for (auto _ : state) {
    controller.Move(step, {1, 0}, false);
    if (hero.transform().position().x > 790) hero.transform().SetPosition({1, 0.5f, 0});
    if (++moves % 64 == 0) {
      // The game steps the physics about once a frame; Box2D keeps the moves until then.
      state.PauseTiming();
      level.physics().OnPhysicsStep(level.engine(), 0.02f);
      state.ResumeTiming();
    }
  }
  if (!controller.collisions.below) state.SkipWithError("the character left the ground");
  state.counters["colliders"] = static_cast<double>(level.physics().colliderCount());
}
BENCHMARK(BM_MotionControllerMove);

void BM_Raycast(benchmark::State& state) {
  Level level;
  // Short rays as a character casts them: down onto the ground and sideways over it.
  std::vector<std::pair<Vec2, Vec2>> rays;
  for (int i = 0; i < 1024; ++i) {
    const float x = 1 + static_cast<float>(i) * 0.77f;
    rays.push_back(i % 2 ? std::pair{Vec2{x, 0.2f}, Vec2{0, -1}}
                         : std::pair{Vec2{x, 0.1f}, Vec2{1, 0}});
  }
  const std::uint32_t mask = engine::LayerMask({"Platform", "Wall"});
  std::size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    const auto& [origin, direction] = rays[i++ & 1023];
    const engine::RaycastHit2D hit = level.physics().Raycast(origin, direction, 0.3f, mask);
    hits += hit ? 1 : 0;
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit share"] =
      benchmark::Counter(static_cast<double>(hits) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Raycast);

void BM_PhysicsStepWithTriggers(benchmark::State& state) {
  Level level(1800);
  // 150 pick-ups resting on the ground (each touching a ground tile: a contact every step) and
  // 50 enemy zones that move every step along the level.
  for (int i = 0; i < 150; ++i) {
    GameObject& coin = level.engine().CreateGameObject("Gold");
    coin.SetLayer(engine::LayerFromName("Items"));
    coin.transform().SetPosition({2.3f + static_cast<float>(i) * 5.1f, 0.25f, 0});
    auto& circle = coin.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(0.3f);
    circle.SetIsTrigger(true);
  }
  std::vector<GameObject*> movers;
  for (int i = 0; i < 50; ++i)
    movers.push_back(&level.Box({5 + static_cast<float>(i) * 15, 0.6f}, {1.2f, 1.2f}, "Enemies",
                                "Untagged", true));
  level.engine().Frame(0.02f);
  float phase = 0;
  for (auto _ : state) {
    phase += 0.05f;
    const float dx = std::sin(phase) * 0.1f;
    for (GameObject* m : movers) m->transform().Translate({dx, 0, 0});
    level.physics().OnPhysicsStep(level.engine(), 0.02f);
  }
  state.counters["trigger contacts"] = static_cast<double>(level.physics().triggerContactCount());
  state.counters["colliders"] = static_cast<double>(level.physics().colliderCount());
}
BENCHMARK(BM_PhysicsStepWithTriggers)->Unit(benchmark::kMicrosecond);

// Hears of the contacts it enters only, as a pick-up or a monster does.
class EnterListener : public engine::Component {
 public:
  void OnTriggerEnter2D(engine::Collider2D&) override { ++entered; }
  int entered = 0;
};

// Hears of every stay too, as the player's contact sensors do.
class StayListener : public EnterListener {
 public:
  void OnTriggerStay2D(engine::Collider2D&) override { ++stays; }
  int stays = 0;
};

// A crowded stretch of level: 2,000 pick-ups half a unit apart in the air (radius 0.3, so each
// overlaps its neighbours: thousands of lasting trigger-trigger contacts), 100 monsters walking
// on the ground, each with a trigger zone on its head, and a player running through the
// pick-ups. Argument 1: every trigger looks for its contacts every step (the check mode).
void BM_PhysicsStepCrowdedTriggers(benchmark::State& state) {
  Level level(1800);
  level.physics().SetFullTriggerQueries(state.range(0) != 0);
  for (int i = 0; i < 2000; ++i) {
    GameObject& gold = level.engine().CreateGameObject("Gold");
    gold.SetLayer(engine::LayerFromName("Items"));
    gold.transform().SetPosition(
        {7 + static_cast<float>(i / 14) * 0.5f, 3 + static_cast<float>(i % 14) * 0.5f, 0});
    auto& circle = gold.AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(0.3f);
    circle.SetIsTrigger(true);
    gold.AddComponent<EnterListener>();
  }
  std::vector<GameObject*> movers;
  for (int i = 0; i < 100; ++i) {
    GameObject& monster =
        level.Box({12 + static_cast<float>(i) * 0.68f, 0.5f}, {0.8f, 0.8f}, "Enemies", "Untagged");
    monster.AddComponent<EnterListener>();
    GameObject& head = level.Box({12 + static_cast<float>(i) * 0.68f, 1.0f}, {0.8f, 0.2f},
                                 "Enemies", "Untagged", true);
    head.transform().SetParent(&monster.transform());
    head.AddComponent<EnterListener>();
    movers.push_back(&monster);
  }
  GameObject& player = level.Box({7, 4}, {0.8f, 1.2f}, "Player", "Player");
  auto& sensor = player.AddComponent<StayListener>();
  level.engine().Frame(0.02f);
  float phase = 0;
  for (auto _ : state) {
    phase += 0.05f;
    const float dx = std::sin(phase) * 0.05f;
    for (GameObject* m : movers) m->transform().Translate({dx, 0, 0});
    player.transform().SetPosition({7 + 35 + std::sin(phase * 0.2f) * 35, 4 + std::sin(phase), 0});
    level.physics().OnPhysicsStep(level.engine(), 0.02f);
  }
  // (The first, one-step run hears only enters.)
  if (state.iterations() > 1 && sensor.stays == 0) state.SkipWithError("the player met no pick-up");
  state.counters["trigger contacts"] = static_cast<double>(level.physics().triggerContactCount());
  state.counters["colliders"] = static_cast<double>(level.physics().colliderCount());
}
BENCHMARK(BM_PhysicsStepCrowdedTriggers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
