#pragma once

#include <string>

#include "engine/audio/sound_fx_player.hpp"
#include "engine/core/engine_module.hpp"

namespace engine {

class Engine;

// The game's sounds by name, as every part of the game asks for them:
//   engine.ModuleOrCreate<SoundFx>().PlaySoundFx("CollectCoin", 1)
// They go to the player set here (the game's sound manager sets itself while it lives; tests set
// a recorder). Without a player nothing plays, nor does an effect with an empty name.
class SoundFx : public EngineModule {
 public:
  explicit SoundFx(Engine& /*engine*/) {}

  // Not owned; it must be taken off (SetPlayer(nullptr)) before it goes.
  void SetPlayer(SoundFxPlayer* player) { player_ = player; }
  SoundFxPlayer* player() const { return player_; }

  void PlaySoundFx(const std::string& soundName, float volume);
  void PlayMusic(const std::string& musicName, float volume);
  void StopSoundByName(const std::string& soundName);
  void StopMusic();
  void PauseMusic();
  void ResumeMusic();

 private:
  SoundFxPlayer* player_ = nullptr;
};

}  // namespace engine
