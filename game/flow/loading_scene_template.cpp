/*
 * Puts the controller on the canvas object itself, beside a fixed caption that the controller
 * never touches while the load runs.
 */
#include "game/flow/loading_scene_template.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "game/flow/loading_scene.hpp"
#include "game/utils/interface_pieces.hpp"

namespace game {

void BuildLoadingSceneTemplate(engine::Engine& engine) {
  InterfacePieces ui(engine);
  engine::GameObject& canvas = ui.Canvas("LoadingScene");
  canvas.AddComponent<LoadingScene>();
  ui.Caption("Loading", canvas, "Loading...", 40, {600, 80}, {0, -200});
}

}  // namespace game
