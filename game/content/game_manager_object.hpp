#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace game {

// Makes the long-lived "GameManager" object of the start-up scene: GameConfig (first, so the
// first-run defaults are written before anything reads them), GameManager, LivesSystem,
// CoinsSystem and the three daily systems, kept across scene loads. Connects the player-data
// rules to the engine's platform services first when that is not done yet. A second call
// (the start-up scene opened again) makes a copy that removes itself.
void BuildGameManagerObject(engine::Engine& engine);

}  // namespace game
