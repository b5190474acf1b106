/*
 * Resolves sound names to clips through nameToSoundsDic and plays them on pooled players. Awake
 * settles which manager is live and connects it to the engine's SoundFx; Start then fills the
 * dictionary from the editor's list. Requests come in through the static functions, the registered
 * operations or output_, and those that play something end in PlaySound, which checks the
 * switches, then gives a one-shot its own player and sends music to bgMusic. The stop, pause,
 * resume and status functions act on that same handle.
 */
#include "game/utils/sounds_manager.hpp"

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/sound_fx.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/utils/object_pool.hpp"
#include "game/utils/pooled_object.hpp"
#include "game/utils/sound_object.hpp"

namespace game {

SoundsManager* SoundsManager::instance = nullptr;

namespace {
// A stored value other than 1 counts as off, here and in MusicOn.
bool SoundOn() {
  return GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::SoundEnabled, 0) == 1;
}
bool MusicOn() {
  return GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::MusicEnabled, 0) == 1;
}
}  // namespace

// Start-up ------------------------------------------------------------------------------------

void SoundsManager::Awake() {
  // A second manager leaves before it touches the static pointer or SoundFx, so the live one keeps
  // both. The flag makes Start skip the copy as well.
  if (instance && instance != this) {
    isCopy_ = true;
    engine().Destroy(gameObject());
    return;
  }
  instance = this;
  engine().DontDestroyOnLoad(gameObject());
  soundsPool = GetComponent<ObjectPool>();
  // From here on SoundFx holds a pointer to a member of this object, so OnDestroy has to take it
  // back.
  engine().ModuleOrCreate<engine::SoundFx>().SetPlayer(&output_);
}

void SoundsManager::Start() {
  if (isCopy_) return;
  for (const auto& clip : sounds)
    if (clip) Register(clip->name(), clip, "Start duplicate sound:");
}

void SoundsManager::OnDestroy() {
  // Copies pass through here too, so each step checks ownership first: destroying a copy neither
  // clears the live manager's pointer nor disconnects its output_.
  if (instance == this) instance = nullptr;
  if (auto* fx = engine().Module<engine::SoundFx>(); fx && fx->player() == &output_)
    fx->SetPlayer(nullptr);
}

void SoundsManager::Register(const std::string& name, std::shared_ptr<const engine::AudioClip> clip,
                             const char* context) {
  // A name held with a null clip also counts as taken, so a usable clip gets in under it only
  // after Unregister.
  if (nameToSoundsDic.contains(name)) {
    log().Print(engine::LogLevel::Warn, context, name);
    return;
  }
  nameToSoundsDic.emplace(name, std::move(clip));
}

void SoundsManager::Unregister(const std::string& name) {
  if (nameToSoundsDic.erase(name) == 0)
    log().Print(engine::LogLevel::Warn, "RemoveSounds could not found sound:", name);
}

void SoundsManager::AddSounds(
    const std::vector<std::shared_ptr<const engine::AudioClip>>& soundsToAdd) {
  for (const auto& clip : soundsToAdd)
    if (clip) Register(clip->name(), clip, "AddSounds duplicate sound:");
}

void SoundsManager::RemoveSounds(
    const std::vector<std::shared_ptr<const engine::AudioClip>>& soundsToAdd) {
  // Matches by name and not by pointer, so it drops whichever clip holds that name.
  for (const auto& clip : soundsToAdd)
    if (clip) Unregister(clip->name());
}

void SoundsManager::AddSoundsByName(const std::vector<std::string>& names) {
  auto& audio = engine().ModuleOrCreate<engine::AudioSystem>();
  // A name whose file is missing or broken is still registered, without a clip: playing it
  // then does nothing (the audio system has logged the file).
  for (const std::string& name : names)
    Register(name, audio.Clip(name), "AddSounds duplicate sound:");
}

void SoundsManager::RemoveSoundsByName(const std::vector<std::string>& names) {
  for (const std::string& name : names) Unregister(name);
}

// Playing -------------------------------------------------------------------------------------

SoundObject* SoundsManager::TakePlayer() {
  ObjectPool* pool = soundsPool.Get();
  if (!pool) {
    log().Error("SoundsManager: no sound pool on its object");
    return nullptr;
  }
  engine::GameObject* obj = pool->GetObject();
  if (!obj) return nullptr;
  auto* player = obj->GetComponent<SoundObject>();
  if (!player) {
    log().Error("SoundsManager: the pool's template has no SoundObject");
    pool->ReturnObject(*obj);
  }
  return player;
}

void SoundsManager::PlaySound(const std::string& soundName, float volume, bool loop) {
  if (loop ? !MusicOn() : !SoundOn()) return;
  // Has to come before the early return for a track that is already set. Asking for the current
  // track again after StopMusicHere or PauseMusicHere then simply lets it carry on.
  if (loop) {
    if (SoundObject* music = bgMusic.Get(); music && music->audioSource) {
      music->audioSource->SetMute(false);
      music->audioSource->UnPause();
    }
  }
  auto it = nameToSoundsDic.find(soundName);
  if (it == nameToSoundsDic.end()) {
    log().Print(engine::LogLevel::Warn, "could not found sound:", soundName);
    return;
  }
  const std::shared_ptr<const engine::AudioClip>& clip = it->second;
  if (!clip) return;

  if (!loop) {
    if (SoundObject* player = TakePlayer()) player->Play(clip, false, volume);
    return;
  }
  // The player is taken once and kept in bgMusic, so later tracks reuse it until StopSound gives
  // it back.
  if (!bgMusic) bgMusic = TakePlayer();
  SoundObject* music = bgMusic.Get();
  if (!music || !music->audioSource) return;
  // Leaves the volume alone as well: asking for the current track at 0.5 while it plays at 1 keeps
  // it at 1.
  if (music->audioSource->clip() && music->audioSource->clipName() == soundName) return;
  music->Play(clip, true, volume);
}

void SoundsManager::StopSound(const std::string& soundName) {
  auto it = nameToSoundsDic.find(soundName);
  if (it == nameToSoundsDic.end()) {
    log().Print(engine::LogLevel::Warn, "StopSound could not found sound:", soundName);
    return;
  }
  ObjectPool* pool = soundsPool.Get();
  // A name registered without a clip has nothing to stop. Without this test its null clip would
  // match players whose source has no clip set, and they would be returned.
  if (!pool || !it->second) return;
  for (SoundObject* player : pool->gameObject().GetComponentsInChildren<SoundObject>(false)) {
    const engine::AudioSource* source = player->audioSource.Get();
    if (!source || source->clip() != it->second) continue;
    // Only the music player's own return forgets it: a one-shot of the same clip leaves the
    // music where it is.
    if (bgMusic.Get() == player) bgMusic.Reset();
    player->DisableSoundObject();
  }
}

// Muting keeps both the player and its clip, so a later request for the same track only has to
// lift the mute.
void SoundsManager::StopMusicHere() {
  if (SoundObject* music = bgMusic.Get(); music && music->audioSource)
    music->audioSource->SetMute(true);
}

void SoundsManager::PauseMusicHere() {
  if (!MusicOn()) return;
  if (SoundObject* music = bgMusic.Get(); music && music->audioSource) music->audioSource->Pause();
}

void SoundsManager::ResumeMusicHere() {
  if (!MusicOn()) return;
  if (SoundObject* music = bgMusic.Get(); music && music->audioSource)
    music->audioSource->UnPause();
}

void SoundsManager::UpdateMusicStatusHere(int musicStatus, const std::string& musicName) {
  // Stored before anything else because PlaySound reads the switch: turning music on for the first
  // time would otherwise be refused by the old value.
  GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::MusicEnabled, musicStatus);
  if (!bgMusic) PlaySound(musicName, musicBgVolume, true);
  SoundObject* music = bgMusic.Get();
  // Switching music off before any has played ends here too, since PlaySound then takes no player.
  if (!music || !music->audioSource) {
    log().Print(engine::LogLevel::Warn, "could not found music:", musicName);
    return;
  }
  // The mute follows the switch, but the pause is lifted either way, so with status 0 a paused
  // track runs on silently.
  music->audioSource->SetMute(musicStatus == 0);
  music->audioSource->UnPause();
}

// Class-wide ----------------------------------------------------------------------------------

void SoundsManager::PlaySoundFx(const std::string& soundName, float volume) {
  if (instance) instance->PlaySound(soundName, volume, false);
}
void SoundsManager::PlayMusic(const std::string& musicName, float volume) {
  if (instance) instance->PlaySound(musicName, volume, true);
}
void SoundsManager::StopSoundByName(const std::string& soundName) {
  if (instance) instance->StopSound(soundName);
}
void SoundsManager::StopMusic() {
  if (instance) instance->StopMusicHere();
}
void SoundsManager::PauseMusic() {
  if (instance) instance->PauseMusicHere();
}
void SoundsManager::ResumeMusic() {
  if (instance) instance->ResumeMusicHere();
}
void SoundsManager::UpdateSoundStatus(int soundStatus) {
  // Needs no live manager, because PlaySound reads the switch afresh for each request. One-shots
  // already playing run to their end.
  GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::SoundEnabled, soundStatus);
}
void SoundsManager::UpdateMusicStatus(int musicStatus, const std::string& musicName) {
  // With no live manager the choice is still stored, and a manager made later reads it when music
  // is requested.
  if (instance)
    instance->UpdateMusicStatusHere(musicStatus, musicName);
  else
    GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::MusicEnabled, musicStatus);
}

void SoundsManager::RegisterType(engine::TypeRegistry& types) {
  // Clips pass through the registry as names. Writing "sounds" replaces the list with the clips
  // that load and leaves out names that give none; it does not touch nameToSoundsDic, which takes
  // the list in only when Start runs.
  types.Register<SoundsManager>("SoundsManager")
      .Property<std::vector<std::string>>(
          "sounds",
          [](const SoundsManager& m) {
            std::vector<std::string> names;
            for (const auto& clip : m.sounds)
              if (clip) names.push_back(clip->name());
            return names;
          },
          [](SoundsManager& m, std::vector<std::string> names) {
            auto& audio = m.engine().ModuleOrCreate<engine::AudioSystem>();
            m.sounds.clear();
            for (const std::string& name : names)
              if (auto clip = audio.Clip(name)) m.sounds.push_back(std::move(clip));
          })
      .Field("musicBgVolume", &SoundsManager::musicBgVolume)
      .Property<std::vector<std::string>>("registeredSounds",
                                          [](const SoundsManager& m) {
                                            std::vector<std::string> names;
                                            // Names held without a clip are listed too, unlike in
                                            // "sounds" above.
                                            for (const auto& [name, clip] : m.nameToSoundsDic)
                                              names.push_back(name);
                                            return names;
                                          })
      .Property<std::string>("bgMusicClip",
                             [](const SoundsManager& m) {
                               // An empty string is given while there is no music player or it has
                               // no source.
                               const SoundObject* music = m.bgMusic.Get();
                               return music && music->audioSource ? music->audioSource->clipName()
                                                                  : std::string();
                             })
      .Op("PlaySound", &SoundsManager::PlaySound)
      .Op("StopSound", &SoundsManager::StopSound)
      .Op("AddSounds", &SoundsManager::AddSoundsByName)
      .Op("RemoveSounds", &SoundsManager::RemoveSoundsByName)
      .Op("PlaySoundFx", &SoundsManager::PlaySoundFxHere)
      .Op("PlayMusic", &SoundsManager::PlayMusicHere)
      .Op("StopSoundByName", &SoundsManager::StopSoundByNameHere)
      .Op("StopMusic", &SoundsManager::StopMusicHere)
      .Op("PauseMusic", &SoundsManager::PauseMusicHere)
      .Op("ResumeMusic", &SoundsManager::ResumeMusicHere)
      .Op("UpdateSoundStatus", &SoundsManager::UpdateSoundStatusHere)
      .Op("UpdateMusicStatus", &SoundsManager::UpdateMusicStatusHere);
}

}  // namespace game
