#pragma once

namespace engine {
class Engine;
}

namespace game {

// The game scene (build index 2): the main camera with its follow-camera driver and the world
// backgrounds behind the view, the follow camera, and the player (hidden until the first check
// point shows it). Once they exist the game manager loads the chosen level into the scene.
void BuildGameScene(engine::Engine& engine);

}  // namespace game
