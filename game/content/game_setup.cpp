#include "game/content/game_setup.hpp"

namespace game {

void SetUpGame(engine::Engine& engine, const engine::LaunchOptions& /*options*/) {
  // The four scenes, by name and build index. Their contents come from the screens that own
  // them; a scene's builder makes its objects when it opens.
  auto& scenes = engine.scenes();
  scenes.Register("Home", 0, [](engine::Engine& e) { e.CreateGameObject("Home"); });
  scenes.Register("Level", 1, [](engine::Engine& e) { e.CreateGameObject("Level"); });
  scenes.Register("Game", 2, [](engine::Engine& e) { e.CreateGameObject("Game"); });
  scenes.Register("Loading", 3, [](engine::Engine& e) { e.CreateGameObject("Loading"); });
}

}  // namespace game
