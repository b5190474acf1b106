#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game {

// Plays a sound effect by its name (a SoundKeys name or a clip named in the editor) at
// `volume` through the sound manager, when the scene has one; an empty name plays nothing.
void PlaySoundFx(engine::Engine& engine, const std::string& name, float volume);

}  // namespace game
