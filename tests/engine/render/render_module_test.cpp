/*
 * Draws small scenes through a real Engine and RenderModule into a target in memory and compares
 * pixels with positions worked out by hand. The fixture connects the module, the target and a
 * camera; a test adds sprites or other renderers, calls Frame() to run one engine frame, and then
 * reads the result with At. Some tests detach the target to check that visibility events and
 * screenshots work without one. RowsCoveredWhole is tested on plain rectangles, and the last test
 * compares whole frames drawn with and without leaving out hidden rows.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstring>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_context.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/tile_layer_renderer.hpp"
#include "tests/engine/render/offscreen_fixture.hpp"

namespace engine {
namespace {

using namespace engine::testing;

// A 1280x720 screen, a camera at the origin showing 5 units above and below (72 pixels per
// unit), and sprites of 128 pixels at 128 pixels per unit: each is a 72-pixel square.
class RenderModuleTest : public ::testing::Test {
 protected:
  RenderModuleTest() : engine_(QuietEngine()), render_(engine_.ModuleOrCreate<RenderModule>()) {
    render_.SetScreenSize(1280, 720);
    render_.SetTarget(&target_);
    GameObject& cam = engine_.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    camera_ = &cam.AddComponent<Camera>();
    camera_->backgroundColor = Color::Black();
  }
  // Detaches the target while module and target both still exist, before the members are
  // destroyed.
  ~RenderModuleTest() override { render_.SetTarget(nullptr); }

  // The returned reference belongs to the new object's component, so it must not be used once that
  // object has been destroyed, as the loops below do at the end of each round.
  SpriteRenderer& AddSprite(const char* name, std::shared_ptr<Sprite> sprite, Vec3 at) {
    GameObject& go = engine_.CreateGameObject(name);
    go.transform().SetPosition(at);
    auto& r = go.AddComponent<SpriteRenderer>();
    r.sprite = std::move(sprite);
    return r;
  }
  void Frame() { engine_.Frame(1.0f / 60); }
  std::uint32_t At(int x, int y) const { return target_.PixelAt(x, y); }

  // The order of declaration matters: render_ is bound to a module obtained from engine_, so
  // engine_ must be built first, and target_, declared before both, is destroyed after them.
  OffscreenTarget target_{1280, 720};
  Engine engine_;
  RenderModule& render_;
  Camera* camera_ = nullptr;
};

TEST_F(RenderModuleTest, SpriteLandsWhereTheCameraSeesIt) {
  AddSprite("red", SpriteOf(SolidSurface(128, 128, kRed), 128), {2, 1, 0});
  Frame();
  // (2, 1) is 144 pixels right of and 72 above the centre; the square spans 72 pixels.
  EXPECT_EQ(At(784, 288), kRed);
  // Half the square is 36 pixels, so 35 from its centre is still red and 38 is background. The few
  // pixels of slack keep the test clear of rounding at the edge.
  EXPECT_EQ(At(784 - 35, 288 - 35), kRed);
  EXPECT_EQ(At(784 + 35, 288 + 35), kRed);
  EXPECT_EQ(At(784 + 38, 288), kBlack);
  EXPECT_EQ(At(784, 288 - 38), kBlack);
  EXPECT_EQ(render_.framesDrawn(), 1u);
}

TEST_F(RenderModuleTest, PivotIsThePointThatStandsOnThePosition) {
  // Pivot at the bottom centre: the square rises from the position.
  AddSprite("red", SpriteOf(SolidSurface(128, 128, kRed), 128, {0.5f, 0}), {0, 0, 0});
  Frame();
  // The square covers the 72 rows above the centre, 288 to 360. With a centred pivot it would
  // reach 36 rows either way and both samples would be red.
  EXPECT_EQ(At(640, 360 - 10), kRed);
  EXPECT_EQ(At(640, 360 + 10), kBlack);
}

TEST_F(RenderModuleTest, SortingLayerThenOrderThenDepthDecideWhatIsOnTop) {
  // The names run from back to front: a later layer covers an earlier one whatever the orders
  // inside them.
  render_.SetSortingLayers({"Background", "Default", "Foreground"});
  struct Case {
    const char* what;
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    std::uint32_t top;
  };
  // Sprite a is red and b green, both on the centre pixel, so its colour tells which was drawn
  // last. In the z case the smaller value wins: -1 is nearer to the viewer than 5.
  const Case cases[] = {
      {"higher order", "Default", 2, 0, "Default", 1, 0, kRed},
      {"layer beats order", "Background", 100, 0, "Foreground", -5, 0, kGreen},
      {"nearer z on the same order", "Default", 0, 5, "Default", 0, -1, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& a = AddSprite("a", SpriteOf(SolidSurface(128, 128, kRed), 128), {0, 0, c.zA});
    a.sortingLayerName = c.layerA;
    a.sortingOrder = c.orderA;
    auto& b = AddSprite("b", SpriteOf(SolidSurface(128, 128, kGreen), 128), {0, 0, c.zB});
    b.sortingLayerName = c.layerB;
    b.sortingOrder = c.orderB;
    Frame();
    EXPECT_EQ(At(640, 360), c.top);
    // Both go before the next round, or the leftovers would still cover the centre pixel.
    engine_.DestroyImmediate(a.gameObject());
    engine_.DestroyImmediate(b.gameObject());
  }
}

TEST_F(RenderModuleTest, NegativeScaleAndHalfTurnMirrorThePicture) {
  struct Case {
    const char* what;
    Vec3 scale;
    float rotation;
    std::uint32_t left, right;
  };
  // A half turn also flips the picture top to bottom, but its colours differ only from left to
  // right, so that does not show. A negative x scale and a half turn together therefore look as
  // drawn.
  const Case cases[] = {
      {"as drawn", {1, 1, 1}, 0, kRed, kGreen},
      {"negative x scale", {-1, 1, 1}, 0, kGreen, kRed},
      {"turned half round", {1, 1, 1}, 180, kGreen, kRed},
      {"mirrored twice", {-1, 1, 1}, 180, kRed, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& s = AddSprite("split", SpriteOf(SplitSurface(128, 128, kRed, kGreen), 128), {0, 0, 0});
    s.transform().SetLocalScale(c.scale);
    s.transform().SetLocalRotation(c.rotation);
    Frame();
    EXPECT_TRUE(Near(At(640 - 20, 360 - 10), c.left, 8)) << std::hex << At(620, 350);
    EXPECT_TRUE(Near(At(640 + 20, 360 + 10), c.right, 8)) << std::hex << At(660, 370);
    engine_.DestroyImmediate(s.gameObject());
  }
}

TEST_F(RenderModuleTest, TintAndMaterialColourMultiply) {
  auto& s = AddSprite("white", SpriteOf(SolidSurface(128, 128, kWhite), 128), {0, 0, 0});
  s.color = Color{1, 0.5f, 1, 1};
  s.sharedMaterial = std::make_shared<Material>("tinted");
  s.sharedMaterial->color = Color{0.5f, 1, 1, 1};
  Frame();
  // The two colours multiply channel by channel: red 1 x 0.5 and green 0.5 x 1 both give about
  // 128, or 80 in hex, and blue stays at 255. The tolerance allows for rounding to 127.
  EXPECT_TRUE(Near(At(640, 360), 0xFF8080FFu, 2)) << std::hex << At(640, 360);
}

TEST_F(RenderModuleTest, SharedMaterialTintsEveryRendererUsingIt) {
  auto shared = std::make_shared<Material>("player");
  auto& a = AddSprite("a", SpriteOf(SolidSurface(128, 128, kWhite), 128), {-2, 0, 0});
  auto& b = AddSprite("b", SpriteOf(SolidSurface(128, 128, kWhite), 128), {2, 0, 0});
  a.sharedMaterial = b.sharedMaterial = shared;
  // The colour changes after both renderers got the material, so the test fails if either of them
  // had kept a copy of it.
  shared->color = Color{0, 0, 1, 1};
  Frame();
  EXPECT_EQ(At(640 - 144, 360), kBlue);
  EXPECT_EQ(At(640 + 144, 360), kBlue);
}

TEST_F(RenderModuleTest, TextureOffsetWrapsThePictureRound) {
  struct Case {
    float offset;
    std::uint32_t farLeft, farRight;
  };
  // Red left half, green right half; an offset of a half swaps them, whole turns change nothing.
  const Case cases[] = {{0, kRed, kGreen},
                        {0.5f, kGreen, kRed},
                        {1.5f, kGreen, kRed},
                        {-0.5f, kGreen, kRed},
                        {2, kRed, kGreen}};
  // Only the fraction of the offset matters: 1.5 and -0.5 both act as 0.5, and 2 acts as 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    auto& s = AddSprite("layer", SpriteOf(SplitSurface(128, 128, kRed, kGreen), 128), {0, 0, 0});
    s.material().mainTextureOffset = Vec2{c.offset, 0};
    Frame();
    EXPECT_EQ(At(640 - 30, 360), c.farLeft);
    EXPECT_EQ(At(640 + 30, 360), c.farRight);
    engine_.DestroyImmediate(s.gameObject());
  }
}

TEST_F(RenderModuleTest, OwnMaterialLeavesTheSharedOneAlone) {
  auto shared = std::make_shared<Material>("sky");
  auto& a = AddSprite("a", SpriteOf(SolidSurface(8, 8, kWhite), 128), {0, 0, 0});
  a.sharedMaterial = shared;
  // material() gives the renderer a material of its own and puts it in sharedMaterial, so the
  // pointer no longer equals the shared one. Code that wants to change every user of a material
  // must go through sharedMaterial instead.
  a.material().mainTextureOffset = Vec2{0.3f, 0};
  EXPECT_EQ(shared->mainTextureOffset, (Vec2{0, 0}));
  EXPECT_NE(a.sharedMaterial, shared);
}

TEST_F(RenderModuleTest, GreyMaterialDrawsInGreys) {
  auto& s = AddSprite("red", SpriteOf(SolidSurface(128, 128, kRed), 128), {0, 0, 0});
  s.sharedMaterial = render_.materials().Find(MaterialLibrary::kGrey);
  ASSERT_NE(s.sharedMaterial, nullptr);
  Frame();
  const std::uint32_t p = At(640, 360);
  // Equal channels mean grey; undimmed red would give 255 against 0 here.
  EXPECT_EQ((p >> 16) & 255, (p >> 8) & 255);
  EXPECT_EQ((p >> 8) & 255, p & 255);
  EXPECT_GT(p & 255, 40u);  // red's luminance, not black
}

TEST_F(RenderModuleTest, ZoomedOutCameraDrawsSpritesSmaller) {
  AddSprite("red", SpriteOf(SolidSurface(128, 128, kRed), 128), {0, 0, 0});
  camera_->orthographicSize = 10;  // 36 pixels per unit
  Frame();
  // At 36 pixels per unit the square is 36 pixels wide, 18 either side of the centre: 16 is inside
  // and 20 outside.
  EXPECT_EQ(At(640 + 16, 360), kRed);
  EXPECT_EQ(At(640 + 20, 360), kBlack);
}

TEST_F(RenderModuleTest, LineRunsBetweenItsPointsWithItsWidth) {
  GameObject& go = engine_.CreateGameObject("line");
  auto& line = go.AddComponent<LineRenderer>();
  line.positions = {{-2, 0, 0}, {2, 0, 0}};
  line.startWidth = line.endWidth = 0.5f;  // 36 pixels
  line.startColor = line.endColor = Color{0, 1, 0, 1};
  Frame();
  // The line ends 144 pixels from the centre and is 18 pixels thick on either side of its axis. So
  // 130 along and 10 down is green, while 25 up or 150 along is background.
  EXPECT_EQ(At(640, 360), kGreen);
  EXPECT_EQ(At(640 - 130, 360 + 10), kGreen);
  EXPECT_EQ(At(640, 360 - 25), kBlack);
  EXPECT_EQ(At(640 + 150, 360), kBlack);
}

TEST_F(RenderModuleTest, ImmediateFullScreenTextureLastsOneFrame) {
  AddSprite("red", SpriteOf(SolidSurface(128, 128, kRed), 128), {0, 0, 0});
  render_.DrawFullScreenTexture(Texture::Solid(Color::White()), Color{0, 0, 1, 0.5f});
  Frame();
  // Half-transparent blue over red leaves about half of each, 80 in hex for both channels; in the
  // corner, over black, only the blue half remains.
  EXPECT_TRUE(Near(At(640, 360), 0xFF800080u, 2)) << std::hex << At(640, 360);
  EXPECT_TRUE(Near(At(5, 5), 0xFF000080u, 2)) << std::hex << At(5, 5);
  // Nothing is queued for this frame, so the plain scene must be back.
  Frame();
  EXPECT_EQ(At(640, 360), kRed);
  EXPECT_EQ(At(5, 5), kBlack);
}

TEST_F(RenderModuleTest, LabelDrawsItsTextInsideItsRectangle) {
  LabelStyle style;
  style.fontSize = 15;
  style.fontStyle = FontStyle::BoldAndItalic;
  style.paddingLeft = style.paddingRight = style.paddingTop = style.paddingBottom = 10;
  render_.DrawLabel(Rect{10, 690, 200, 200}, "<color=#00ff00><size=20>FPS:60.00</size></color>",
                    style);
  Frame();
  int green = 0, elsewhere = 0;
  for (int y = 0; y < 720; ++y) {
    for (int x = 0; x < 1280; ++x) {
      const std::uint32_t p = At(x, y);
      if (p == kBlack) continue;
      // The label starts at (10, 690) and 10 of padding puts the text at (20, 700). The rectangle
      // reaches down to 890, past the screen's 720 rows, so only the upper bound on x and the two
      // lower bounds need checking.
      const bool inside = x >= 20 && x < 210 && y >= 700;
      // Softened glyph edges fade into the black background, so only pixels with strong green and
      // little red are counted as text.
      if (inside && ((p >> 8) & 255) > 100 && ((p >> 16) & 255) < 60) ++green;
      if (!inside) ++elsewhere;
    }
  }
  EXPECT_GT(green, 50);
  EXPECT_EQ(elsewhere, 0);
}

class VisibilityRecorder : public Component {
 public:
  void OnBecameVisible() override { events.push_back("visible"); }
  void OnBecameInvisible() override { events.push_back("invisible"); }
  std::vector<std::string> events;
};

TEST_F(RenderModuleTest, LeavingTheViewIsToldOnceAndAlsoWithoutDrawing) {
  render_.SetTarget(nullptr);  // a headless run: nothing drawn, visibility still kept
  auto& s = AddSprite("monster", SpriteOf(SolidSurface(128, 128, kRed), 128), {0, 0, 0});
  auto& rec = s.gameObject().AddComponent<VisibilityRecorder>();
  Frame();
  // The view is 5 x 16 / 9, about 8.9 units, to either side, so x = 30 is far outside. The second
  // frame there must not report the change again.
  s.transform().SetPosition({30, 0, 0});
  Frame();
  Frame();
  s.transform().SetPosition({1, 0, 0});
  Frame();
  EXPECT_EQ(rec.events, (std::vector<std::string>{"visible", "invisible", "visible"}));
  EXPECT_EQ(render_.framesDrawn(), 0u);
}

TEST_F(RenderModuleTest, HandlerMayDeactivateItsObjectWhenItLeavesTheView) {
  class HideWhenUnseen : public Component {
   public:
    void OnBecameInvisible() override { gameObject().SetActive(false); }
  };
  auto& a = AddSprite("a", SpriteOf(SolidSurface(128, 128, kRed), 128), {0, 0, 0});
  a.gameObject().AddComponent<HideWhenUnseen>();
  // Two objects leave in the same frame, on opposite sides, and each switches itself off from
  // inside its handler. The module must therefore cope with its renderers changing while it is
  // still telling them.
  auto& b = AddSprite("b", SpriteOf(SolidSurface(128, 128, kRed), 128), {1, 0, 0});
  b.gameObject().AddComponent<HideWhenUnseen>();
  Frame();
  a.transform().SetPosition({50, 0, 0});
  b.transform().SetPosition({-50, 0, 0});
  Frame();
  EXPECT_FALSE(a.gameObject().activeSelf());
  EXPECT_FALSE(b.gameObject().activeSelf());
}

TEST_F(RenderModuleTest, ScreenshotInAHeadlessRunWritesWhatTheGameShows) {
  render_.SetTarget(nullptr);
  AddSprite("red", SpriteOf(SolidSurface(128, 128, kRed), 128), {2, 1, 0});
  Frame();
  TempFolder dir;
  const auto file = dir.path() / "shot.png";
  const ScreenshotResult shot = render_.SaveScreenshot(file);
  ASSERT_TRUE(shot) << shot.error;
  EXPECT_EQ(shot.width, 1280);
  EXPECT_EQ(shot.height, 720);
  SurfacePtr png(IMG_Load(file.string().c_str()));
  ASSERT_NE(png, nullptr);
  // A PNG may load in another pixel layout, so it is converted before pixels are compared with the
  // ARGB constants.
  SurfacePtr argb(SDL_ConvertSurfaceFormat(png.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  ASSERT_EQ(argb->w, 1280);
  ASSERT_EQ(argb->h, 720);
  auto pixel = [&](int x, int y) {
    return static_cast<const std::uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x];
  };
  EXPECT_EQ(pixel(784, 288), kRed);
  EXPECT_EQ(pixel(100, 100), kBlack);
}

TEST_F(RenderModuleTest, ScreenshotToAnUnwritablePlaceFailsWithAReason) {
  const ScreenshotResult shot = render_.SaveScreenshot("/nonexistent-folder/x/shot.png");
  EXPECT_FALSE(shot);
  EXPECT_FALSE(shot.error.empty());
}

TEST(RowsCoveredWholeTest, RowsEveryPartOfWhichIsCovered) {
  using Rows = std::vector<DrawContext::RowRange>;
  struct Case {
    std::vector<SDL_Rect> rects;
    Rows rows;
    const char* what;
  };
  // The width is 100. Ranges include from and exclude to, so a rectangle at y = 10 with height 5
  // gives {10, 15}. For "the rows both share", the left half covers rows 0 to 20 and the right
  // half 5 to 35, so only 5 to 20 are covered across.
  const Case cases[] = {
      {{}, {}, "nothing"},
      {{{0, 10, 100, 5}}, {{10, 15}}, "one rectangle the screen's width"},
      {{{-20, 10, 200, 5}}, {{10, 15}}, "one reaching past both sides"},
      {{{0, 10, 60, 5}, {60, 10, 40, 5}}, {{10, 15}}, "two side by side"},
      {{{0, 10, 60, 5}, {61, 10, 39, 5}}, {}, "a column left between them"},
      {{{1, 10, 99, 5}}, {}, "the first column left"},
      {{{0, 10, 99, 5}}, {}, "the last column left"},
      {{{0, 0, 50, 20}, {50, 5, 50, 30}}, {{5, 20}}, "the rows both share"},
      {{{0, 0, 100, 10}, {0, 10, 100, 10}, {0, 30, 100, 1}},
       {{0, 20}, {30, 31}},
       "neighbouring bands joined, a gap kept"},
      {{{60, 0, 40, 10}, {0, 0, 70, 10}, {20, 0, 10, 10}}, {{0, 10}}, "in any order"},
      {{{0, 0, 100, 0}, {0, 0, 0, 10}}, {}, "empty rectangles"},
  };
  for (const Case& c : cases) {
    const Rows rows = DrawContext::RowsCoveredWhole(c.rects, 100);
    // Stops here on a different count, because the loop below indexes both lists by the same i.
    ASSERT_EQ(rows.size(), c.rows.size()) << c.what;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].from, c.rows[i].from) << c.what;
      EXPECT_EQ(rows[i].to, c.rows[i].to) << c.what;
    }
  }
}

// Rows of opaque ground hide what is drawn before them: the frame must be the same to the bit
// as when everything is drawn, whatever the camera's place and zoom.
TEST_F(RenderModuleTest, GroundThatHidesRowsLeavesTheFrameAsIfAllWereDrawn) {
  // Behind: a wide picture of many colours, half of its rows see-through, stretched past the
  // screen's sides, and a smaller one inside the screen stretched too (they take different
  // blit rules).
  SurfacePtr back = SolidSurface(96, 64, 0);
  // Odd rows are opaque and even rows partly see-through. The factors keep each term inside its
  // own channel: x * 2 reaches 190 and y * 4 reaches 252, so nothing spills into the next one.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 96; ++x)
      static_cast<std::uint32_t*>(back->pixels)[y * back->pitch / 4 + x] =
          (y % 2 ? 0xFF000000u : 0x90000000u) | static_cast<std::uint32_t>(x * 2) << 16 |
          static_cast<std::uint32_t>(y * 4) << 8 | static_cast<std::uint32_t>((x + y) & 255);
  // The surface is duplicated because the next line moves the original into the second sprite. At
  // 4 pixels per unit this one is 24 units wide, against a view of about 17.8 at size 5.
  AddSprite("far", SpriteOf(SurfacePtr(SDL_DuplicateSurface(back.get())), 4), {0, 0, 5});
  AddSprite("near", SpriteOf(std::move(back), 11), {1.3f, -2, 1});

  // The ground: three rows of tiles under the screen's middle, the top row of tiles with a
  // see-through top half, the middle one solid, the bottom one solid but for one clear tile.
  SurfacePtr tiles = SolidSurface(48, 16, 0xFF664422u);
  SDL_Rect clearTop{16, 0, 16, 8}, clearTile{32, 0, 16, 16};
  // SDL_FillRect overwrites pixels, alpha included, rather than blending, so these areas really
  // become see-through. The third tile keeps an alpha of 40 in hex, which lets the pictures behind
  // shine through.
  SDL_FillRect(tiles.get(), &clearTop, 0x00000000u);
  SDL_FillRect(tiles.get(), &clearTile, 0x40FFFFFFu);
  GameObject& layer = engine_.CreateGameObject("Ground");
  layer.transform().SetPosition({-12, -1, 0});
  auto& ground = layer.AddComponent<TileLayerRenderer>();
  const int columns = 30, rows = 3;
  std::vector<TileLayerRenderer::Cell> cells;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      // The source column picks one of three 16-pixel tiles: 16 is the one with the clear top, 32
      // the see-through one, used once at row 2, column 17, and 0 the solid one.
      const float source = r == 0 ? 16 : (r == 2 && c == 17) ? 32 : 0;
      cells.push_back(TileLayerRenderer::Cell{Rect{source, 0, 16, 16}, 0, 0});
    }
  ground.SetGrid(columns, rows, std::move(cells), {1, 1}, 16, {});
  ground.SetTextures({Texture::FromSurface(std::move(tiles), "tiles")});
  ground.sortingOrder = 2;

  struct View {
    float x, y, size;
  };
  // The uneven sizes give fractional scales, such as 720 / (2 x 5.37), about 67.04 pixels per
  // unit, so tile edges fall between pixels, where a row could wrongly be taken as covered.
  const View views[] = {{0, 0, 5}, {0.31f, -0.2f, 5.37f}, {-0.77f, 0.4f, 6.81f}, {2, -1.5f, 4.2f}};
  SDL_Surface* frame = target_.surface();
  const std::size_t bytes =
      static_cast<std::size_t>(frame->pitch) * static_cast<std::size_t>(frame->h);
  for (const View& v : views) {
    camera_->transform().SetPosition({v.x, v.y, -10});
    camera_->orthographicSize = v.size;
    render_.SetLeaveOutHidden(false);
    Frame();
    // The pixels are copied out because the next Frame() draws into the same surface.
    const std::vector<std::uint8_t> whole(static_cast<std::uint8_t*>(frame->pixels),
                                          static_cast<std::uint8_t*>(frame->pixels) + bytes);
    render_.SetLeaveOutHidden(true);
    Frame();
    EXPECT_EQ(std::memcmp(whole.data(), frame->pixels, bytes), 0)
        << "camera at " << v.x << ", " << v.y << " size " << v.size;
  }
}

}  // namespace
}  // namespace engine
