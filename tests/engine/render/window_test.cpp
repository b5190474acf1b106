#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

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
  const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1600x900x24' ") +
                              BRAMBLIX_BINARY + " --windowed --frames 90 --data-dir '" +
                              (dir.path() / "data").string() + "' >/dev/null 2>'" + log.string() +
                              "'";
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

}  // namespace
}  // namespace engine
