#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/platform/launch_options.hpp"
#include "game/content/game_setup.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  engine::LaunchOptions options;
  if (auto error = engine::LaunchOptions::Parse(args, options)) {
    std::fprintf(stderr, "bramblix: %s\n%s", error->c_str(), engine::LaunchOptions::Usage().c_str());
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

  engine::EngineConfig config;
  config.seed = options.seed;
  config.logLevel = options.logLevel;
  engine::Engine engine(config);
  game::SetUpGame(engine, options);
  engine.scenes().LoadSceneNow(game::kFirstScene);

  constexpr float kFrame = 1.0f / 60.0f;
  long long frame = 0;
  while (!engine.quitRequested() && (!options.frames || frame < *options.frames)) {
    engine.Frame(kFrame);
    ++frame;
  }
  engine.SendApplicationQuit();
  return 0;
}
