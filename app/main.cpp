#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/application.hpp"
#include "engine/platform/launch_options.hpp"
#include "game/content/game_setup.hpp"

#if defined(__ANDROID__)
#include <SDL_main.h>  // SDL's activity calls the game as SDL_main
#endif

int main(int argc, char** argv) {
#if defined(__GLIBC__)
  // Pictures are decoded, scaled and let go in blocks of megabytes; from glibc's heap such
  // blocks are not given back and the process keeps its peak. Mapped on their own they are.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  engine::LaunchOptions options;
  if (auto error = engine::LaunchOptions::Parse(args, options)) {
    std::fprintf(stderr, "bramblix: %s\n%s", error->c_str(),
                 engine::LaunchOptions::Usage().c_str());
    return 2;
  }
  if (options.help) {
    std::printf("%s", engine::LaunchOptions::Usage().c_str());
    return 0;
  }
  if (options.version) {
    std::printf("Bramblix %s\n", BRAMBLIX_VERSION);
    return 0;
  }
  // The game's own file, wherever it was started from (argv[0] is only "bramblix" when the
  // game was found on the PATH): its assets are looked for beside it.
  std::error_code ec;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) executable = argv[0];
  engine::Application app(options, executable);
  return app.Run(game::SetUpGame, game::kFirstScene);
}
