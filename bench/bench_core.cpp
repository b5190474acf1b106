// Cost of the engine's frame loop itself.
#include <benchmark/benchmark.h>

#include "engine/core/engine.hpp"

namespace {

struct Idle : engine::Component {
  void Update() override {}  // on the update list, doing nothing
};

engine::EngineConfig Quiet() {
  engine::EngineConfig c;
  c.logToStderr = false;
  return c;
}

// One frame with N active components whose Update does nothing.
void BM_FrameWithIdleComponents(benchmark::State& state) {
  engine::Engine engine(Quiet());
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count / 10; ++i) {
    auto& o = engine.CreateGameObject("o");
    for (int k = 0; k < 10; ++k) o.AddComponent<Idle>();
  }
  engine.Frame(1.0f / 60);
  for (auto _ : state) engine.Frame(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Making and destroying a small object each frame, as bullets and effects do.
void BM_SpawnAndDestroy(benchmark::State& state) {
  engine::Engine engine(Quiet());
  engine::Template t{"PlayerBullet", [](engine::GameObject& root) { root.AddComponent<Idle>(); }};
  for (auto _ : state) {
    auto& o = engine.Instantiate(t);
    engine.Destroy(o);
    engine.Frame(1.0f / 60);
  }
}
BENCHMARK(BM_SpawnAndDestroy)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
