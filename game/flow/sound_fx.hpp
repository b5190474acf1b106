#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game {

// The game's sounds, through the engine's SoundFx (the live sound manager plays them; tests put
// a recorder there). Nothing plays while there is no player.
//
// Plays a sound effect by its name (a SoundKeys name or a clip named in the editor) at
// `volume`; an empty name plays nothing.
void PlaySoundFx(engine::Engine& engine, const std::string& name, float volume);
// Starts the looping music track (the one already playing goes on).
void PlayMusic(engine::Engine& engine, const std::string& name, float volume);
// Mutes the music; pauses or resumes it where it is.
void StopMusic(engine::Engine& engine);
void PauseMusic(engine::Engine& engine);
void ResumeMusic(engine::Engine& engine);
// Stops every playing of the sound `name`.
void StopSoundByName(engine::Engine& engine, const std::string& name);

}  // namespace game
