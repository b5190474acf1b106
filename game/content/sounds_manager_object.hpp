#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace game {

// Makes the long-lived "SoundsManager" object of the start-up scene: the sound pool (its
// players under the manager's own object) and the SoundsManager with every clip of "Audio/"
// (mods included), kept across scene loads. A second call makes a copy that removes itself.
void BuildSoundsManagerObject(engine::Engine& engine);

}  // namespace game
