#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

// Places the game scene's two result panels on its canvas, hidden: "GameFinishDialog" (the
// seconds left counted into the score) and "GameOverDialog" (the world hearts going down by
// one). Their buttons reach the game scene's controller ("GameScene") by name: next level,
// play again, and its scene change back to the level map.
void BuildResultPanelsTemplate(engine::Engine& engine, engine::GameObject& canvas);

}  // namespace game
