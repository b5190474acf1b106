#include "game/utils/play_sound.hpp"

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

}  // namespace game
