#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace game {

// The game scene (build index 2): the scene's controller "GameScene" (with its way back to the
// level map), the main camera with its follow-camera driver and the world backgrounds behind the
// view (each with its parallax), the follow camera, the player (hidden until the first check
// point shows it) and the canvas with the heads-up display. When the controller starts it has
// the game manager load the chosen level into the scene.
void BuildGameSceneTemplate(engine::Engine& engine);

}  // namespace game
