#pragma once

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

// The heads-up display of the game scene, laid out for a phone held sideways, under `canvas`
// (an object with a Canvas): the counters along the top (score, golds, bullets, coins), the
// timer and the level's progress in the middle, the hearts below the counters and pause at the
// top right; the direction buttons or the on-screen stick at the bottom left, jump and fire at
// the bottom right, and the five booster buttons with their badges between them. Returns the
// HUD's root, the object with the GameUi.
engine::GameObject& BuildGameUiTemplate(engine::Engine& engine, engine::GameObject& canvas);

}  // namespace game
