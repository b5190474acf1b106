/*
 * Forwards sound requests from interface events to the shared sound functions, keeping no state of
 * its own.
 */
#include "game/utils/play_sound.hpp"

#include "engine/core/type_registry.hpp"
#include "game/flow/sound_fx.hpp"

namespace game {

void PlaySound::Play(const std::string& soundName) {
  PlaySoundFx(engine(), soundName, 1);
}
void PlaySound::PlayLooped(const std::string& soundName) {
  PlayMusic(engine(), soundName, 1);
}
void PlaySound::Stop(const std::string& soundName) {
  StopSoundByName(engine(), soundName);
}

// Events refer to these methods by the quoted names, so bindings break if a string changes.
void PlaySound::RegisterType(engine::TypeRegistry& types) {
  types.Register<PlaySound>("PlaySound")
      .Op("Play", &PlaySound::Play)
      .Op("PlayLooped", &PlaySound::PlayLooped)
      .Op("Stop", &PlaySound::Stop);
}

}  // namespace game
