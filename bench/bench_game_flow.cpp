// Cost of the game in a level, as the game itself is set up (every type, template and scene
// registered by the game): one simulated frame of a typical level (about 150 objects, budget
// 0.3 ms) and of a crowded one (2,000 golds, 300 blocks, 100 flames, budget 3 ms), with no
// render target (the offscreen renderer off); and loading world 1, level 1 from its Tiled file
// through the game manager (budget 20 ms); and a frame of world 1, level 1 drawn as the window
// shows it. In world 1, level 1: one step of the follow camera, one update of the heads-up
// display with its counters changing, and the search for pits when a level starts (also over
// the crowded level's 1,200 units).
//
// Run from the repository (or set BRAMBLIX_ASSETS to the assets folder).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/platform/fake_clock.hpp"
#include "engine/platform/launch_options.hpp"
#include "engine/platform/local_time.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/render/follow_camera.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/render_module.hpp"
#include "engine/resources/resource_root.hpp"
#include "engine/resources/tiled_map_loader.hpp"
#include "engine/resources/tiled_map_rules.hpp"
#include "engine/storage/key_value_store.hpp"
#include "game/content/game_setup.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/hud/game_ui.hpp"
#include "game/level/pit_shade.hpp"
#include "tiled_json.hpp"

namespace {

using bench_support::Json;
using bench_support::Map;
using bench_support::Object;
using bench_support::ObjectLayer;
using bench_support::Point;
using bench_support::Property;
namespace fs = std::filesystem;

constexpr double kTile = 32;
constexpr float kFrameTime = 1.0f / 60;

struct Crowd {
  int golds, blocks, flames, springs, bullets;
  int goldRows = 4;       // golds stand in rows this high above the floor
  bool goldGrid = false;  // golds in columns one unit apart, none on another
};

// A level `width` tiles long on a floor: the level pieces, a check point every 40 tiles, the
// finish flag and castle at the end, and the pick-ups and hazards of `crowd` spread along it.
Json MakeLevel(int width, const Crowd& crowd) {
  constexpr int kHeight = 14;
  const double floorTop = (kHeight - 2) * kTile;  // map pixels, y down
  Json objects = Json::array();
  int id = 1;
  objects.push_back(Object(id++, "MapBounds", 0, 0, width * kTile, (kHeight + 2) * kTile));
  objects.push_back(Object(id++, "LeftBorder", -kTile, 0, kTile, kHeight * kTile));
  objects.push_back(Point(id++, "LevelManager", kTile, kTile));
  for (int x = 2; x < width - 10; x += 40)
    objects.push_back(Point(id++, "CheckPoint", x * kTile, floorTop - kTile));
  objects.push_back(
      Object(id++, "GameFinishFlag", (width - 8) * kTile, floorTop - 2 * kTile, kTile, 2 * kTile));
  objects.push_back(Object(id++, "GameFinishCastle", (width - 4) * kTile, floorTop - 3 * kTile,
                           3 * kTile, 3 * kTile));
  // Spread n objects over the level, in rows `rows` high above the floor.
  auto spread = [&](int n, const char* type, double w, double h, int rows, double lift,
                    bool grid = false) {
    for (int i = 0; i < n; ++i) {
      const int column = grid ? i / rows : (i * 7919) % (width - 16);
      const double x = (4 + column % (width - 16)) * kTile + kTile / 2;
      const double y = floorTop - lift * kTile - (i % rows) * kTile;
      objects.push_back(w == 0 && h == 0 ? Point(id++, type, x, y)
                                         : Object(id++, type, x, y, w, h));
    }
  };
  spread(crowd.golds, "Gold", 0, 0, crowd.goldRows, 1.5, crowd.goldGrid);
  spread(crowd.bullets, "PlayerBullet", 0, 0, 2, 1.5);
  spread(crowd.blocks, "Block", kTile, kTile, 3, 4);
  spread(crowd.flames, "FlameFire", kTile, kTile, 1, 1);
  spread(crowd.springs, "Spring", kTile, kTile, 1, 1);

  Json terrain = Json::array();
  terrain.push_back(Object(id++, "", 0, floorTop, width * kTile, 2 * kTile));
  return Map(width, kHeight, kTile, id, {Property("totalTimer", "int", 999)},
             {ObjectLayer(1, "Terrain", std::move(terrain)),
              ObjectLayer(2, "Objects", std::move(objects))});
}

fs::path AssetsFolder() {
  if (const char* env = std::getenv("BRAMBLIX_ASSETS")) return env;
  for (fs::path dir = fs::current_path(); !dir.empty(); dir = dir.parent_path()) {
    if (fs::is_directory(dir / "assets/Levels")) return dir / "assets";
    if (dir == dir.root_path()) break;
  }
  return "assets";
}

// The game as the application sets it up, headless, with its levels from the assets folder
// and the generated levels from a mod folder in front of it.
class Game {
 public:
  Game() {
    std::string pattern = (fs::temp_directory_path() / "bramblix-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) mod_ = pattern;
    fs::create_directories(mod_ / "Levels/World9");
    std::ofstream(mod_ / "Levels/World9/9_1.tmj") << MakeLevel(260, {100, 20, 10, 5, 10}).dump();
    std::ofstream(mod_ / "Levels/World9/9_2.tmj") << MakeLevel(1200, {2000, 300, 100, 0, 0}).dump();
    std::ofstream(mod_ / "Levels/World9/9_3.tmj") << MakeLevel(40, {0, 0, 0, 0, 0}).dump();
    // At the level budget: 4,900 golds over 2,000 units, in rows as in the crowded level.
    std::ofstream(mod_ / "Levels/World9/9_4.tmj") << MakeLevel(2000, {4'900, 0, 0, 0, 0}).dump();

    resources_ =
        std::make_unique<engine::ResourceRoot>(AssetsFolder(), std::vector<fs::path>{mod_});
    engine::EngineConfig config;
    config.logToStderr = false;
    config.logLevel = engine::LogLevel::Warn;
    engine_ = std::make_unique<engine::Engine>(config);
    store_ = engine::KeyValueStore::OpenInMemory(storeLog_);
    if (auto t = engine::ParseLocalIso("2026-12-22T12:00:00")) clock_.Set(*t);
    auto services = std::make_unique<engine::PlatformServices>();
    services->clock = &clock_;
    services->store = store_.get();
    services->resources = resources_.get();
    engine_->AddModule(std::move(services));
    game::SetUpGame(*engine_, engine::LaunchOptions{});
    engine_->scenes().LoadSceneNow("Home");
    engine_->Frame(kFrameTime);
  }
  ~Game() {
    engine_.reset();
    std::error_code ec;
    fs::remove_all(mod_, ec);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  engine::Engine& engine() { return *engine_; }

  // Opens the game scene on world w, level l and starts play once the player stands.
  bool Play(int world, int level) {
    game::GameManager* gm = game::GameManager::Instance;
    if (!gm) return false;
    gm->selectedWorld = world;
    gm->selectedLevel = level;
    engine_->scenes().LoadSceneNow("Game");
    for (int i = 0; i < 30; ++i) engine_->Frame(kFrameTime);
    gm->StartGame();
    for (int i = 0; i < 60; ++i) engine_->Frame(kFrameTime);
    return game::LevelManager::Instance != nullptr;
  }

 private:
  fs::path mod_;
  engine::Log storeLog_{engine::LogLevel::Off, false};
  engine::FakeClock clock_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::unique_ptr<engine::ResourceRoot> resources_;
  std::unique_ptr<engine::Engine> engine_;
};

void RunFrames(benchmark::State& state, int level) {
  Game game;
  if (!game.Play(9, level)) {
    state.SkipWithError("the level did not load");
    return;
  }
  const game::GameManager& gm = *game::GameManager::Instance;
  state.counters["objects"] = static_cast<double>(game.engine().ObjectCount());
  state.counters["levelPieces"] =
      gm.currentLevel() ? static_cast<double>(gm.currentLevel()->transform().children().size()) : 0;
  state.counters["player"] = gm.gamePlayer ? 1 : 0;
  for (auto _ : state) game.engine().Frame(kFrameTime);
}

// About 150 objects: 100 golds, 10 bullets, 20 blocks, 10 flames, 5 springs, the level pieces.
void BM_FrameOfATypicalLevel(benchmark::State& state) {
  RunFrames(state, 1);
}
BENCHMARK(BM_FrameOfATypicalLevel)->Unit(benchmark::kMicrosecond);

// 2,000 golds, 300 blocks and 100 flames along a long level.
void BM_FrameOfACrowdedLevel(benchmark::State& state) {
  RunFrames(state, 2);
}
BENCHMARK(BM_FrameOfACrowdedLevel)->Unit(benchmark::kMicrosecond);

// 4,900 golds over 2,000 units (the level budget is 5,000 objects): a level the budget lets in
// keeps the frame budget of a crowded level (3 ms).
void BM_FrameOfALevelAtTheBudget(benchmark::State& state) {
  RunFrames(state, 4);
}
BENCHMARK(BM_FrameOfALevelAtTheBudget)->Unit(benchmark::kMicrosecond);

// A level file of `golds` golds over 2,000 units, written as text (a million objects would not
// fit a JSON document in memory comfortably). Its size and its refusal are the counters.
void BM_RefuseALevelOverTheBudget(benchmark::State& state) {
  const auto golds = static_cast<int>(state.range(0));
  std::string pattern = (fs::temp_directory_path() / "bramblix-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return state.SkipWithError("no temporary folder");
  const fs::path dir = pattern;
  fs::create_directories(dir / "Levels/World9");
  {
    std::ofstream out(dir / "Levels/World9/9_9.tmj");
    out << R"({"type":"map","orientation":"orthogonal","width":2000,"height":14,)"
        << R"("tilewidth":32,"tileheight":32,"layers":[{"id":1,"name":"Objects",)"
        << R"("type":"objectgroup","objects":[)";
    for (int i = 0; i < golds; ++i)
      out << (i ? "," : "") << R"({"id":)" << i + 1 << R"(,"type":"Gold","x":)"
          << (i * 7919) % 64000 << R"(,"y":)" << 300 + i % 4 * 32 << R"(,"point":true})";
    out << "]}]}";
  }
  engine::EngineConfig config;
  config.logToStderr = false;
  engine::Engine engine(config);
  const engine::ResourceRoot resources(dir);
  const engine::TiledMapLoader loader(&resources, game::LevelManager::PlayableLevelRules());
  std::string error;
  for (auto _ : state) {
    if (loader.Load(engine, "Levels/World9/9_9", nullptr, &error)) {
      state.SkipWithError("the level was not refused");
      break;
    }
  }
  state.counters["fileMB"] =
      static_cast<double>(fs::file_size(dir / "Levels/World9/9_9.tmj")) / 1e6;
  state.SetLabel(error.substr(error.find(": ") + 2));
  fs::remove_all(dir);
}
BENCHMARK(BM_RefuseALevelOverTheBudget)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// World 1, level 1 as shipped, drawn at 1280x720 by the game's own software renderer, which
// composes the window's frame when there is no GPU: the cost of a frame the player sees, its
// art prepared for the screen beforehand.
void BM_DrawnFrameOfWorld1Level1(benchmark::State& state) {
  Game game;
  engine::OffscreenTarget target{1280, 720};
  auto& render = game.engine().ModuleOrCreate<engine::RenderModule>();
  render.SetScreenSize(1280, 720);
  render.SetTarget(&target);
  if (!game.Play(1, 1)) {
    state.SkipWithError("the level did not load");
    render.SetTarget(nullptr);
    return;
  }
  for (auto _ : state) game.engine().Frame(kFrameTime);
  state.counters["objects"] = static_cast<double>(game.engine().ObjectCount());
  render.SetTarget(nullptr);
}
BENCHMARK(BM_DrawnFrameOfWorld1Level1)->Unit(benchmark::kMillisecond);

// One step of the follow camera behind a player running right and jumping: the look-ahead,
// the platform snapping, the damping and the confining bounds.
void BM_FollowCameraStep(benchmark::State& state) {
  Game game;
  if (!game.Play(1, 1)) return state.SkipWithError("the level did not load");
  auto* camera = game.engine().FindObjectOfType<engine::FollowCamera>();
  engine::GameObject* player = camera ? camera->target.Get() : nullptr;
  if (!player) return state.SkipWithError("no follow camera on the player");
  const engine::Vec3 start = player->transform().position();
  int frame = 0;
  for (auto _ : state) {
    // Along the level and back, a hop every second.
    const float t = static_cast<float>(frame++ % 600) / 60;
    const float hop = 2 * std::abs(std::sin(t * 3.14159f));
    player->transform().SetPosition({start.x + 6 * t, start.y + hop, start.z});
    camera->UpdateState(kFrameTime, 16.0f / 9);
  }
}
BENCHMARK(BM_FollowCameraStep)->Unit(benchmark::kNanosecond);

// One update of the heads-up display while a gold and some score arrive every frame (every
// counter's text changes; every twentieth gold flies a coin to the coin counter).
void BM_HudUpdateWithCountersChanging(benchmark::State& state) {
  Game game;
  if (!game.Play(1, 1)) return state.SkipWithError("the level did not load");
  auto* hud = game.engine().FindObjectOfType<game::GameUi>(true);
  game::GameManager* gm = game::GameManager::Instance;
  if (!hud || !gm) return state.SkipWithError("no heads-up display");
  hud->gameObject().SetActive(true);  // as the start panel leaves it
  game.engine().Frame(kFrameTime);
  for (auto _ : state) {
    ++gm->totalGolds;
    gm->totalScores += 10;
    hud->Update();
  }
}
BENCHMARK(BM_HudUpdateWithCountersChanging)->Unit(benchmark::kNanosecond);

// The search for pits when a level starts: world 1, level 1 (86 units, as shipped) and the
// crowded level (1,200 units).
void BM_PitSearchAtLevelStart(benchmark::State& state) {
  Game game;
  const bool shipped = state.range(0) == 0;
  if (!game.Play(shipped ? 1 : 9, shipped ? 1 : 2))
    return state.SkipWithError("the level did not load");
  auto* shade = game.engine().FindObjectOfType<game::PitShade>();
  if (!shade) return state.SkipWithError("no pit shade in the level");
  for (auto _ : state) {
    shade->Scan();
    state.PauseTiming();
    // The pictures of the last search go before the next.
    const std::vector<engine::Transform*> pictures = shade->transform().children();
    for (engine::Transform* child : pictures) game.engine().DestroyImmediate(child->gameObject());
    state.ResumeTiming();
  }
  state.counters["pits"] = static_cast<double>(shade->pits().size());
  state.counters["units"] = shade->bounds.width;
}
BENCHMARK(BM_PitSearchAtLevelStart)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// GameManager::LoadLevel of world 1, level 1: read, parse, create and wake the level.
void BM_LoadFirstLevel(benchmark::State& state) {
  Game game;
  if (!game.Play(9, 3)) {
    state.SkipWithError("the game scene did not open");
    return;
  }
  game::GameManager& gm = *game::GameManager::Instance;
  gm.selectedWorld = 1;
  gm.selectedLevel = 1;
  for (auto _ : state) {
    state.PauseTiming();
    if (engine::GameObject* old = gm.currentLevel()) game.engine().DestroyImmediate(*old);
    state.ResumeTiming();
    gm.LoadLevel();
    state.PauseTiming();
    if (!gm.currentLevel() || gm.currentLevel()->name() != "1_1") {
      state.SkipWithError("world 1, level 1 did not load");
      break;
    }
    game.engine().Frame(kFrameTime);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadFirstLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
