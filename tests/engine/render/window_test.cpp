#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/window.hpp"
#include "tests/engine/render/offscreen_fixture.hpp"

namespace engine {
namespace {

using namespace engine::testing;

TEST(WindowTest, LetterboxKeepsTheAspectBetween16By9And21By9Displays) {
  struct Case {
    int w, h;
    SDL_Rect game;
  };
  const Case cases[] = {
      {1280, 720, {0, 0, 1280, 720}},    // 16:9 fills the window
      {2560, 1080, {0, 0, 2560, 1080}},  // a 21:9 display too
      {3440, 1440, {0, 0, 3440, 1440}},  // and the widest of them
      {1920, 1080, {0, 0, 1920, 1080}},
      {1280, 1024, {0, 152, 1280, 720}},   // 5:4: bars above and below
      {3440, 1000, {525, 0, 2389, 1000}},  // wider than 21:9: bars at the sides
      {3000, 1000, {305, 0, 2389, 1000}},  // 3:1 likewise
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    const SDL_Rect r = Window::Letterbox(c.w, c.h);
    EXPECT_EQ(r.x, c.game.x);
    EXPECT_EQ(r.y, c.game.y);
    EXPECT_EQ(r.w, c.game.w);
    EXPECT_EQ(r.h, c.game.h);
  }
  EXPECT_EQ(Window::Letterbox(0, 720).w, 0);  // a minimised window draws nothing
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The real game window on a virtual X display, as CI has it: it opens on the software path and
// the run ends cleanly without an error in its log.
TEST(WindowTest, GameWindowOpensUnderXvfbWithoutErrors) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb); the window is not tried";
  TempFolder dir;
  const auto log = dir.path() / "stderr.txt";
  // Under the sanitizers the X, D-Bus and Mesa libraries keep a few blocks to the end on
  // purpose (the Mesa driver is unloaded before the leak check, so its frames have no name);
  // leak checking of the game's own code is what every other test does.
  const std::string command =
      std::string("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1600x900x24' ") +
      BRAMBLIX_BINARY + " --windowed --frames 90 --data-dir '" + (dir.path() / "data").string() +
      "' >/dev/null 2>'" + log.string() + "'";
  const int status = std::system(command.c_str());
  const std::string output = ReadAll(log);
  ASSERT_TRUE(WIFEXITED(status)) << output;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_NE(output.find("window 1280x720"), std::string::npos) << output;
  EXPECT_NE(output.find("software renderer"), std::string::npos) << output;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);)
    EXPECT_FALSE(line.starts_with("ERROR")) << line;
}

// A picture with a solid middle, a see-through ring and a clear outside, like the game's art.
SurfacePtr DiscSurface(int size, std::uint32_t rgb) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
      const float r = std::sqrt(dx * dx + dy * dy) * 2;
      const std::uint32_t a = r < 0.7f ? 255u
                              : r < 1  ? static_cast<std::uint32_t>((1 - r) * 800)
                                       : 0u;
      static_cast<std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x] =
          (std::min(a, 255u) << 24) | rgb;
    }
  }
  return s;
}

// A window without a GPU composes its frame with the offscreen target's code, into its own
// surface: the same pixels as an offscreen frame of the scene, in the letterboxed game area,
// whatever the sprites do (stretched by a camera off its prepared size, tinted, turned,
// half off the screen).
TEST(WindowTest, SoftwareWindowShowsTheOffscreenFrameToTheBit) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");  // a window surface without a display
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1280, 1024}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Engine engine(QuietEngine());
    auto& render = engine.ModuleOrCreate<RenderModule>();
    GameObject& cam = engine.CreateGameObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.AddComponent<Camera>().orthographicSize = 5.37f;  // zoomed out: every sprite stretches
    auto place = [&](std::shared_ptr<Sprite> sprite, Vec3 at, Color tint, float turn, Vec3 scale) {
      GameObject& go = engine.CreateGameObject("s");
      go.transform().SetPosition(at);
      go.transform().SetRotation(turn);
      go.transform().SetLocalScale(scale);
      auto& r = go.AddComponent<SpriteRenderer>();
      r.sprite = std::move(sprite);
      r.color = tint;
    };
    auto backdrop = SpriteOf(SplitSurface(64, 512, kGreen, kBlue), 128);
    auto disc = SpriteOf(DiscSurface(96, 0xD9583Bu), 128);
    auto tile = SpriteOf(SolidSurface(128, 128, 0xFF6FB43Cu), 128);
    place(backdrop, {0, 0, 5}, Color::White(), 0, {40, 3, 1});  // far wider than the screen
    for (int i = 0; i < 12; ++i)
      place(tile, {-9.0f + static_cast<float>(i) * 1.6f, -4.4f, 0}, Color::White(), 0, {1, 1, 1});
    place(disc, {0, 0, 0}, Color::White(), 0, {1, 1, 1});
    place(disc, {2, 1, 0}, Color{1, 0.5f, 0.5f, 0.6f}, 0, {1.4f, 1.4f, 1});  // tinted
    place(disc, {-3, 2, 0}, Color::White(), 30, {1, 1, 1});                  // turned
    place(disc, {9.3f, 0, 0}, Color::White(), 0, {2, 2, 1});                 // half off screen
    place(disc, {4, -1, 0}, Color::White(), 0, {-1, 1, 1});                  // mirrored

    Window window(engine.log(), WindowOptions{.width = w, .height = h});
    ASSERT_TRUE(window.ok()) << window.error();
    ASSERT_TRUE(window.softwareRendering()) << window.renderPath();
    render.SetTarget(&window);
    engine.Frame(1.0f / 60);
    ASSERT_EQ(render.framesDrawn(), 1u);
    const SDL_Rect game = window.viewport();
    OffscreenTarget offscreen(game.w, game.h);
    render.RenderTo(offscreen);
    render.SetTarget(nullptr);

    SDL_Surface* shown = SDL_GetWindowSurface(window.handle());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->format->BytesPerPixel, 4);
    int differing = 0;
    for (int y = 0; y < shown->h; ++y) {
      for (int x = 0; x < shown->w; ++x) {
        const std::uint32_t got =
            Rgb(static_cast<const std::uint32_t*>(shown->pixels)[y * shown->pitch / 4 + x]);
        const bool inGame =
            x >= game.x && x < game.x + game.w && y >= game.y && y < game.y + game.h;
        const std::uint32_t want = inGame ? Rgb(offscreen.PixelAt(x - game.x, y - game.y)) : 0;
        if (got != want && differing++ == 0)
          ADD_FAILURE() << "first at " << x << "," << y << ": window " << std::hex << got
                        << ", offscreen " << want;
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
}  // namespace engine
