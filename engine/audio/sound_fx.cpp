/*
 * Checks that a player is set and passes each request on to it unchanged, so callers need not know
 * whether one exists; names are not looked up and volumes not clamped here.
 */
#include "engine/audio/sound_fx.hpp"

namespace engine {

void SoundFx::PlaySoundFx(const std::string& soundName, float volume) {
  if (player_ && !soundName.empty()) player_->PlaySoundFx(soundName, volume);
}

void SoundFx::PlayMusic(const std::string& musicName, float volume) {
  if (player_) player_->PlayMusic(musicName, volume);
}

void SoundFx::StopSoundByName(const std::string& soundName) {
  if (player_) player_->StopSoundByName(soundName);
}

void SoundFx::StopMusic() {
  if (player_) player_->StopMusic();
}

void SoundFx::PauseMusic() {
  if (player_) player_->PauseMusic();
}

void SoundFx::ResumeMusic() {
  if (player_) player_->ResumeMusic();
}

}  // namespace engine
