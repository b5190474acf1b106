#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace game {

// The relay scene "Loading": a still screen under the "LoadingScene" controller, which loads
// the game scene anew.
void BuildLoadingSceneTemplate(engine::Engine& engine);

}  // namespace game
