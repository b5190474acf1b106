#pragma once

#include <string>

namespace engine {

// What plays the game's sounds by name for SoundFx: the game's sound manager, or a test's
// recorder. Each request may be ignored (the sound switched off, a name it does not know); by
// default each does nothing, so a recorder overrides only what it records.
class SoundFxPlayer {
 public:
  virtual ~SoundFxPlayer() = default;

  // A one-shot effect at `volume`.
  virtual void PlaySoundFx(const std::string& /*soundName*/, float /*volume*/) {}
  // The looping music track (the one already playing is not restarted).
  virtual void PlayMusic(const std::string& /*musicName*/, float /*volume*/) {}
  // Every playing of that sound, music included, stops.
  virtual void StopSoundByName(const std::string& /*soundName*/) {}
  // The music goes quiet (StopMusic mutes it; PauseMusic holds it where it is until
  // ResumeMusic).
  virtual void StopMusic() {}
  virtual void PauseMusic() {}
  virtual void ResumeMusic() {}
};

}  // namespace engine
