#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace game {

// The start-up scene "Home": the long-lived game manager, sound manager and SDK bridge objects
// first (in that order), then the home screen: title, loading bar and play button under the
// "HomeScene" controller, whose transition leads to the level map.
void BuildHomeSceneTemplate(engine::Engine& engine);

}  // namespace game
