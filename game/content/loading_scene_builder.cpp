/*
 * Puts the LoadingScene component on a menu canvas, beside a caption, so the screen's logic lives
 * on the same object as its backdrop.
 */
#include "game/content/loading_scene_builder.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "game/content/menu_pieces.hpp"
#include "game/flow/loading_scene.hpp"

namespace game {

void BuildLoadingScene(engine::Engine& engine) {
  MenuPieces ui(engine);
  engine::GameObject& canvas = ui.Canvas("LoadingScene");
  canvas.AddComponent<LoadingScene>();
  ui.Label("Loading", canvas, "Loading...", 40, {600, 80}, {0, -200});
}

}  // namespace game
