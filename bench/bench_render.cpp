// Cost of drawing one frame with the offscreen (software) backend at 1280x720.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/offscreen_target.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/tile_layer_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

namespace {

using namespace engine;

EngineConfig Quiet() {
  EngineConfig c;
  c.logToStderr = false;
  c.seed = 7;
  return c;
}

// A picture in the game's style: a filled disc (alpha outside), or an opaque tile with a
// ragged transparent top (grass), or a character-sized blob.
std::shared_ptr<Texture> Art(int w, int h, Uint32 argb, bool disc) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  auto* px = static_cast<Uint32*>(s->pixels);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      bool in;
      if (disc) {
        const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
        in = dx * dx + dy * dy < 0.25f;
      } else {
        in = y > (x % 16 < 8 ? 10 : 6);
      }
      const Uint32 edge = (x == 0 || y == h - 1) ? 0xFF202020u : argb;  // thick dark outline
      px[y * s->pitch / 4 + x] = in ? edge : 0;
    }
  }
  return Texture::FromSurface(std::move(s), "bench");
}

// 1,000 world sprites over the visible screen, drawn from art at 128 pixels per unit shown at
// 72 (so prepared once, then blitted unscaled): 400 ground tiles of 1 unit, 400 golds of half a
// unit, 180 characters of 1.3 units (a tenth mirrored), 20 spinning coins (turned: the slow
// path). 200 interface elements: 150 icons and buttons, 40 texts, 10 small panels.
struct Scene {
  enum Parts { kWorld = 1, kInterface = 2, kBackdrop = 4 };

  explicit Scene(int parts) : engine(Quiet()), render(engine.ModuleOrCreate<RenderModule>()) {
    render.SetScreenSize(1280, 720);
    render.SetTarget(&target);
    GameObject& cam = engine.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>();

    auto tile = Art(128, 128, 0xFF6FB43Cu, false);
    auto gold = Art(64, 64, 0xFFF2C230u, true);
    auto hero = Art(166, 166, 0xFFD9583Bu, true);
    Random& rnd = engine.random();
    auto place = [&](std::shared_ptr<Texture> t, int i, float z) -> SpriteRenderer& {
      GameObject& go = engine.CreateGameObject("s" + std::to_string(i));
      go.transform().SetPosition({rnd.Range(-8.4f, 8.4f), rnd.Range(-4.6f, 4.6f), z});
      auto& r = go.AddComponent<SpriteRenderer>();
      r.sprite = Sprite::Create(std::move(t), nullptr, {0.5f, 0.5f}, 128);
      return r;
    };
    const int sprites = parts & kWorld ? 1 : 0;
    for (int i = 0; i < 400 * sprites; ++i) place(tile, i, 0);
    for (int i = 0; i < 400 * sprites; ++i) place(gold, i, 0).sortingOrder = 2;
    for (int i = 0; i < 180 * sprites; ++i) {
      auto& r = place(hero, i, 0);
      r.sortingOrder = 5;
      if (i % 10 == 0) r.transform().SetLocalScale({-1, 1, 1});
    }
    for (int i = 0; i < 20 * sprites; ++i) {
      auto& r = place(gold, i, 0);
      r.sortingOrder = 3;
      r.transform().SetLocalRotation(static_cast<float>(i * 17));
    }

    GameObject& canvasObject = engine.CreateGameObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    auto icon = Sprite::Create(Art(64, 64, 0xFF3B8ED9u, true));
    auto button = Sprite::Create(Art(160, 60, 0xFF9B59D0u, false));
    auto element = [&](const std::string& name, Vec2 at, Vec2 size) -> GameObject& {
      GameObject& go = engine.CreateGameObject(name, &canvasObject.transform());
      RectTransform& rt = RectTransform::Of(go);
      rt.sizeDelta = size;
      rt.SetAnchoredPosition(at);
      return go;
    };
    const int widgets = parts & kInterface ? 1 : 0;
    for (int i = 0; i < 150 * widgets; ++i) {
      const bool isButton = i % 5 == 0;
      Image& img = element("img", {rnd.Range(-580.0f, 580.0f), rnd.Range(-320.0f, 320.0f)},
                           isButton ? Vec2{160, 60} : Vec2{64, 64})
                       .AddComponent<Image>();
      img.sprite = isButton ? button : icon;
    }
    for (int i = 0; i < 40 * widgets; ++i) {
      Text& t = element("txt", {rnd.Range(-560.0f, 560.0f), rnd.Range(-330.0f, 330.0f)}, {160, 40})
                    .AddComponent<Text>();
      t.fontSize = 24;
      t.SetText("x" + std::to_string(100 + i));
    }
    for (int i = 0; i < 10 * widgets; ++i) {
      Image& panel =
          element("panel", {rnd.Range(-500.0f, 500.0f), rnd.Range(-300.0f, 300.0f)}, {120, 80})
              .AddComponent<Image>();
      panel.color = Color{0, 0, 0, 0.5f};
    }
    if (parts & kBackdrop) {
      // A dialog's darkened backdrop over everything (alpha 220 of 256).
      RectTransform& rt = RectTransform::Of(element("backdrop", {0, 0}, {0, 0}));
      rt.Stretch();
      rt.gameObject().AddComponent<Image>().color = Color{0, 0, 0, 220.0f / 256.0f};
    }
    engine.Frame(1.0f / 60);  // prepares the art and the texts once
  }
  ~Scene() { render.SetTarget(nullptr); }

  OffscreenTarget target{1280, 720};
  Engine engine;
  RenderModule& render;
};

// The budget's case is the whole scene (world and interface); the others show where the
// time goes.
void BM_RenderFrame(benchmark::State& state) {
  const int parts = static_cast<int>(state.range(0));
  Scene scene(parts);
  for (auto _ : state) scene.engine.Frame(1.0f / 60);
  std::string label;
  if (parts & Scene::kWorld) label += "1000 sprites ";
  if (parts & Scene::kInterface) label += "200 UI ";
  if (parts & Scene::kBackdrop) label += "dialog backdrop";
  state.SetLabel(label);
}
BENCHMARK(BM_RenderFrame)
    ->Arg(Scene::kWorld | Scene::kInterface)
    ->Arg(Scene::kWorld)
    ->Arg(Scene::kInterface)
    ->Arg(Scene::kWorld | Scene::kInterface | Scene::kBackdrop)
    ->Unit(benchmark::kMillisecond);

// The same scene headless: no drawing, only what the cameras see (OnBecameVisible).
void BM_HeadlessFrameVisibility(benchmark::State& state) {
  Scene scene(Scene::kWorld | Scene::kInterface);
  scene.render.SetTarget(nullptr);
  for (auto _ : state) scene.engine.Frame(1.0f / 60);
}
BENCHMARK(BM_HeadlessFrameVisibility)->Unit(benchmark::kMicrosecond);

// A level's tile layer of 150x14 tiles (World1's tileset: 8 columns of 128-pixel tiles with a
// margin of 2 and spacing of 4) under a camera at the level's middle: the ground's five bottom
// rows full and a few floating platforms (arg 0), or every cell holding a tile (arg 1), a tenth
// of them mirrored.
void BM_TileLayerFrame(benchmark::State& state) {
  const bool full = state.range(0) != 0;
  Engine engine(Quiet());
  RenderModule& render = engine.ModuleOrCreate<RenderModule>();
  OffscreenTarget target{1280, 720};
  render.SetScreenSize(1280, 720);
  render.SetTarget(&target);
  GameObject& cam = engine.CreateGameObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({75, 5, -10});
  cam.AddComponent<Camera>();

  constexpr int kColumns = 150, kRows = 14, kTile = 128, kMargin = 2, kSpacing = 4;
  SurfacePtr sheet(SDL_CreateRGBSurfaceWithFormat(0, kMargin * 2 + 8 * kTile + 7 * kSpacing,
                                                  kMargin * 2 + 5 * kTile + 4 * kSpacing, 32,
                                                  SDL_PIXELFORMAT_ARGB8888));
  SDL_FillRect(sheet.get(), nullptr, 0xFF8B5A2Bu);
  std::vector<TileLayerRenderer::Cell> cells(kColumns * kRows);
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column < kColumns; ++column) {
      const bool ground = row >= kRows - 5, platform = row == 6 && column % 12 < 4;
      if (!full && !ground && !platform) continue;
      const int tile = (row * 7 + column) % 36;
      auto& cell = cells[static_cast<std::size_t>(row * kColumns + column)];
      cell.source = Rect{static_cast<float>(kMargin + tile % 8 * (kTile + kSpacing)),
                         static_cast<float>(kMargin + tile / 8 * (kTile + kSpacing)), kTile, kTile};
      if (column % 10 == 0) cell.flip = TileLayerRenderer::kFlipH;
    }
  }
  GameObject& layer = engine.CreateGameObject("Ground");
  layer.transform().SetPosition({0, kRows, 0});
  auto& tiles = layer.AddComponent<TileLayerRenderer>();
  tiles.SetGrid(kColumns, kRows, std::move(cells), {1, 1}, kTile, {});
  tiles.SetTextures({Texture::FromSurface(std::move(sheet), "tiles")});
  engine.Frame(1.0f / 60);  // prepares the scaled tileset once
  for (auto _ : state) engine.Frame(1.0f / 60);
  state.SetLabel(full ? "150x14, every cell" : "150x14, ground and platforms");
  render.SetTarget(nullptr);
}
BENCHMARK(BM_TileLayerFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
