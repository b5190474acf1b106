/*
 * Forwards the game's sound calls to the engine's SoundFx module. Each function fetches the module
 * through ModuleOrCreate, so no setup call has to come first, and none keeps state of its own:
 * names and volumes pass through unchanged.
 */
#include "game/flow/sound_fx.hpp"

#include "engine/audio/sound_fx.hpp"
#include "engine/core/engine.hpp"

namespace game {

void PlaySoundFx(engine::Engine& engine, const std::string& name, float volume) {
  engine.ModuleOrCreate<engine::SoundFx>().PlaySoundFx(name, volume);
}

void PlayMusic(engine::Engine& engine, const std::string& name, float volume) {
  engine.ModuleOrCreate<engine::SoundFx>().PlayMusic(name, volume);
}

void StopMusic(engine::Engine& engine) {
  engine.ModuleOrCreate<engine::SoundFx>().StopMusic();
}

void PauseMusic(engine::Engine& engine) {
  engine.ModuleOrCreate<engine::SoundFx>().PauseMusic();
}

void ResumeMusic(engine::Engine& engine) {
  engine.ModuleOrCreate<engine::SoundFx>().ResumeMusic();
}

void StopSoundByName(engine::Engine& engine, const std::string& name) {
  engine.ModuleOrCreate<engine::SoundFx>().StopSoundByName(name);
}

}  // namespace game
