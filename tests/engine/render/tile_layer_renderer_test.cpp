#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/tile_layer_renderer.hpp"
#include "engine/resources/resource_root.hpp"
#include "engine/resources/tiled_map_loader.hpp"
#include "tests/engine/render/offscreen_fixture.hpp"

namespace engine {
namespace {

using namespace engine::testing;

constexpr std::uint32_t kMagenta = 0xFFFF00FFu;
constexpr int kTile = 16, kMargin = 1, kSpacing = 2;

// A 2x2 tileset picture with a margin and spacing of magenta (a wrong source rectangle shows
// it): red, green / blue, and a tile white on its left half and blue on its right.
void WriteTileset(const std::filesystem::path& file) {
  const int side = 2 * kMargin + 2 * kTile + kSpacing;
  SurfacePtr s = SolidSurface(side, side, kMagenta);
  auto fill = [&](int column, int row, int x, int w, std::uint32_t argb) {
    SDL_Rect r{kMargin + column * (kTile + kSpacing) + x, kMargin + row * (kTile + kSpacing), w,
               kTile};
    SDL_FillRect(s.get(), &r, argb);
  };
  fill(0, 0, 0, kTile, kRed);
  fill(1, 0, 0, kTile, kGreen);
  fill(0, 1, 0, kTile, kBlue);
  fill(1, 1, 0, kTile / 2, kWhite);
  fill(1, 1, kTile / 2, kTile / 2, kBlue);
  std::filesystem::create_directories(file.parent_path());
  ASSERT_EQ(IMG_SavePNG(s.get(), file.string().c_str()), 0) << IMG_GetError();
}

// A 3x2 map whose tileset lies in another folder than its picture. "Ground" holds every tile
// (gid 4 mirrored, turned, plain); "Hidden" is invisible; "Front" sorts above the level's
// objects by its property and puts red over the blue tile.
constexpr const char* kMap = R"({
  "type": "map", "orientation": "orthogonal", "width": 3, "height": 2,
  "tilewidth": 16, "tileheight": 16,
  "tilesets": [{"firstgid": 1, "source": "sets/tiles.tsj"}],
  "layers": [
    {"type": "tilelayer", "name": "Ground", "width": 3, "height": 2, "visible": true,
     "data": [1, 2, 2147483652, 3, 536870916, 4]},
    {"type": "tilelayer", "name": "Hidden", "width": 3, "height": 2, "visible": false,
     "data": [1, 1, 1, 1, 1, 1]},
    {"type": "tilelayer", "name": "Front", "width": 3, "height": 2, "opacity": 1,
     "properties": [{"name": "sortingOrder", "type": "int", "value": 5}],
     "data": [0, 0, 0, 1, 0, 0]}
  ]
})";

constexpr const char* kTilesetFile = R"({
  "type": "tileset", "name": "tiles", "tilewidth": 16, "tileheight": 16, "columns": 2,
  "tilecount": 4, "margin": 1, "spacing": 2, "image": "../../../Art/tiles.png",
  "imagewidth": 36, "imageheight": 36
})";

// 1280x720 at 72 pixels per unit, the camera on the map's centre (1.5, 1): the map covers
// x 532..748 and y 288..432 of the screen, each cell a 72-pixel square.
class TileLayerRendererTest : public ::testing::Test {
 protected:
  TileLayerRendererTest()
      : engine_(QuietEngine()), render_(engine_.ModuleOrCreate<RenderModule>()) {
    folder_.Write("Levels/W/t.tmj", kMap);
    folder_.Write("Levels/W/sets/tiles.tsj", kTilesetFile);
    WriteTileset(folder_.path() / "Art/tiles.png");
    render_.SetResourceResolver(FolderResolver(folder_.path()));
    render_.SetScreenSize(1280, 720);
    render_.SetTarget(&target_);
    GameObject& cam = engine_.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({1.5f, 1, -10});
    cam.AddComponent<Camera>().backgroundColor = Color::Black();
  }
  ~TileLayerRendererTest() override { render_.SetTarget(nullptr); }

  // The pixel at fractions (u, v) of cell (column, row), row 0 at the top.
  std::uint32_t At(int column, int row, float u = 0.5f, float v = 0.5f) const {
    return target_.PixelAt(532 + column * 72 + static_cast<int>(u * 72),
                           288 + row * 72 + static_cast<int>(v * 72));
  }

  TempFolder folder_;
  OffscreenTarget target_{1280, 720};
  Engine engine_;
  RenderModule& render_;
};

TEST_F(TileLayerRendererTest, LoadedLevelDrawsItsTilesFlippedAndSorted) {
  ResourceRoot resources(folder_.path());
  TiledMapLoader loader(&resources);
  std::string error;
  GameObject* level = loader.Load(engine_, "Levels/W/t", nullptr, &error);
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(error, "");
  engine_.Frame(1.0f / 60);

  Transform* ground = level->transform().Find("Ground");
  Transform* front = level->transform().Find("Front");
  ASSERT_NE(ground, nullptr);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(level->transform().Find("Hidden"), nullptr);
  auto* groundRenderer = ground->gameObject().GetComponent<TileLayerRenderer>();
  auto* frontRenderer = front->gameObject().GetComponent<TileLayerRenderer>();
  ASSERT_NE(groundRenderer, nullptr);
  ASSERT_NE(frontRenderer, nullptr);
  EXPECT_LT(groundRenderer->sortingOrder, 0);  // behind the level's objects
  EXPECT_EQ(frontRenderer->sortingOrder, 5);
  EXPECT_EQ(groundRenderer->columns(), 3);
  EXPECT_EQ(groundRenderer->rows(), 2);

  struct Probe {
    int column, row;
    float u, v;
    std::uint32_t expected;
    const char* what;
  };
  const Probe probes[] = {
      {0, 0, 0.5f, 0.5f, kRed, "plain tile 1"},
      {0, 0, 0.05f, 0.05f, kRed, "tile 1's corner (no margin)"},
      {1, 0, 0.95f, 0.95f, kGreen, "tile 2's far corner (no spacing)"},
      {2, 0, 0.25f, 0.5f, kBlue, "mirrored tile 4, left"},
      {2, 0, 0.75f, 0.5f, kWhite, "mirrored tile 4, right"},
      {0, 1, 0.5f, 0.5f, kRed, "the front layer over tile 3"},
      {1, 1, 0.5f, 0.25f, kWhite, "turned tile 4, top"},
      {1, 1, 0.5f, 0.75f, kBlue, "turned tile 4, bottom"},
      {2, 1, 0.25f, 0.5f, kWhite, "plain tile 4, left"},
      {2, 1, 0.75f, 0.5f, kBlue, "plain tile 4, right"},
  };
  for (const Probe& p : probes)
    EXPECT_TRUE(Near(At(p.column, p.row, p.u, p.v), p.expected, 8))
        << p.what << ": " << std::hex << At(p.column, p.row, p.u, p.v);
  // Nothing beyond the map.
  EXPECT_EQ(target_.PixelAt(520, 300), kBlack);
  EXPECT_EQ(target_.PixelAt(600, 440), kBlack);
}

TEST_F(TileLayerRendererTest, OpacityAndTintShadeTheLayerAndSetGridRefusesAWrongSize) {
  GameObject& o = engine_.CreateGameObject("Layer");
  o.transform().SetPosition({0, 2, 0});
  auto& r = o.AddComponent<TileLayerRenderer>();
  std::vector<TileLayerRenderer::Cell> cells(6);
  cells[0].source = Rect{kMargin, kMargin, kTile, kTile};
  r.SetGrid(3, 2, cells, {1, 1}, kTile, {"Art/tiles"});
  r.color = Color{1, 1, 1, 0.5f};
  engine_.Frame(1.0f / 60);
  EXPECT_TRUE(Near(At(0, 0), 0xFF800000u, 8)) << std::hex << At(0, 0);  // half red on black
  EXPECT_EQ(At(1, 0), kBlack);

  r.SetGrid(3, 2, std::vector<TileLayerRenderer::Cell>(5), {1, 1}, kTile, {"Art/tiles"});
  Rect bounds;
  EXPECT_FALSE(r.WorldBounds(bounds));
  engine_.Frame(1.0f / 60);
  EXPECT_EQ(At(0, 0), kBlack);
}

}  // namespace
}  // namespace engine
