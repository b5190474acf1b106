#include "game/utils/play_sound.hpp"

#include "engine/core/type_registry.hpp"
#include "game/utils/sounds_manager.hpp"

namespace game {

void PlaySound::Play(const std::string& soundName) {
  SoundsManager::PlaySoundFx(soundName, 1);
}
void PlaySound::PlayLooped(const std::string& soundName) {
  SoundsManager::PlayMusic(soundName, 1);
}
void PlaySound::Stop(const std::string& soundName) {
  SoundsManager::StopSoundByName(soundName);
}

void PlaySound::RegisterType(engine::TypeRegistry& types) {
  types.Register<PlaySound>("PlaySound")
      .Op("Play", &PlaySound::Play)
      .Op("PlayLooped", &PlaySound::PlayLooped)
      .Op("Stop", &PlaySound::Stop);
}

}  // namespace game
