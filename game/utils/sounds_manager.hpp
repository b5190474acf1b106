#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/sound_fx_player.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class AudioClip;
class TypeRegistry;
}  // namespace engine

namespace game {

class ObjectPool;
class SoundObject;

// Plays every sound of the game by name: one-shot effects, each on a pooled SoundObject that
// goes back to the pool when its clip ends, and one looping music track on a music player the
// manager keeps. The player's switches "sound_enabled" and "music_enabled" (1 on; a missing key
// is off) are read on every request: effects off still lets music play, and music off mutes
// the running track rather than stopping it, so switching it on resumes it where it was.
//
// One live manager, on its own object kept across scene loads (BuildSoundsManagerObject in
// game/content/sounds_manager_object.hpp); a copy made when the start-up scene opens again destroys
// itself. The class-wide operations act on that manager and do nothing while there is none. The
// live manager is also the engine's SoundFx player, which is how the rest of the game plays its
// sounds.
class SoundsManager : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // The live manager; null while there is none.
  static SoundsManager* instance;

  // Editor values.
  std::vector<std::shared_ptr<const engine::AudioClip>> sounds;  // a clip's name is its sound name
  float musicBgVolume = 1;  // the music's volume when the music switch turns it on

  // Run time.
  engine::Handle<ObjectPool> soundsPool;  // the pool on the manager's own object
  std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> nameToSoundsDic;
  engine::Handle<SoundObject> bgMusic;  // the music player, once music has played

  // Class-wide operations ---------------------------------------------------------------------
  // PlaySound(name, volume, false) / PlaySound(name, volume, true) on the live manager.
  static void PlaySoundFx(const std::string& soundName, float volume);
  static void PlayMusic(const std::string& musicName, float volume);
  // StopSound(name) on the live manager.
  static void StopSoundByName(const std::string& soundName);
  // Mutes the music player when there is one.
  static void StopMusic();
  // Pause or resume the music player when there is one and music is switched on.
  static void PauseMusic();
  static void ResumeMusic();
  // Stores the effects switch (1 on, 0 off).
  static void UpdateSoundStatus(int soundStatus);
  // Stores the music switch; starts `musicName` when no music has played yet, else mutes the
  // music exactly when the switch is off, and resumes it.
  static void UpdateMusicStatus(int musicStatus, const std::string& musicName);

  // This manager ------------------------------------------------------------------------------
  // A one-shot (loop false) plays only with effects on, music (loop true) only with music on.
  // Music unmutes and resumes the music player first; the track already playing is not
  // restarted, another track replaces it on the same player. Unknown names are logged
  // ("could not found sound:").
  void PlaySound(const std::string& soundName, float volume, bool loop);
  // Every active player under the pool playing that sound goes back to the pool (the music
  // player too, after which the next music takes a new player).
  void StopSound(const std::string& soundName);
  // Registers clips by name (the first of a name stays) or drops them.
  void AddSounds(const std::vector<std::shared_ptr<const engine::AudioClip>>& soundsToAdd);
  void RemoveSounds(const std::vector<std::shared_ptr<const engine::AudioClip>>& soundsToAdd);
  // The same by clip names, loaded from the audio system (for data and the driver).
  void AddSoundsByName(const std::vector<std::string>& names);
  void RemoveSoundsByName(const std::vector<std::string>& names);

  // The by-name forms of the class-wide operations, on this manager (registered under the
  // class-wide names, so "SoundsManager.PlaySoundFx" reaches the live manager).
  void PlaySoundFxHere(const std::string& soundName, float volume) {
    PlaySound(soundName, volume, false);
  }
  void PlayMusicHere(const std::string& musicName, float volume) {
    PlaySound(musicName, volume, true);
  }
  void StopSoundByNameHere(const std::string& soundName) { StopSound(soundName); }
  void StopMusicHere();
  void PauseMusicHere();
  void ResumeMusicHere();
  void UpdateSoundStatusHere(int soundStatus) { UpdateSoundStatus(soundStatus); }
  void UpdateMusicStatusHere(int musicStatus, const std::string& musicName);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Register(const std::string& name, std::shared_ptr<const engine::AudioClip> clip,
                const char* context);
  void Unregister(const std::string& name);
  SoundObject* TakePlayer();

  // Plays the engine's SoundFx requests on this manager.
  class Output final : public engine::SoundFxPlayer {
   public:
    explicit Output(SoundsManager& manager) : manager_(manager) {}
    void PlaySoundFx(const std::string& soundName, float volume) override {
      manager_.PlaySoundFxHere(soundName, volume);
    }
    void PlayMusic(const std::string& musicName, float volume) override {
      manager_.PlayMusicHere(musicName, volume);
    }
    void StopSoundByName(const std::string& soundName) override { manager_.StopSound(soundName); }
    void StopMusic() override { manager_.StopMusicHere(); }
    void PauseMusic() override { manager_.PauseMusicHere(); }
    void ResumeMusic() override { manager_.ResumeMusicHere(); }

   private:
    SoundsManager& manager_;
  };

  bool isCopy_ = false;
  Output output_{*this};
};

}  // namespace game
