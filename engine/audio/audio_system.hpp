#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/engine_module.hpp"
#include "engine/resources/resource_root.hpp"

namespace engine {

class Engine;
class MixerDevice;

enum class AudioBackend {
  Silent,  // no device: clips are timed from their files' headers and nothing is heard
  Mixer,   // SDL_mixer on the audio device
};

// The game's sound output and its clips. Get it with engine.ModuleOrCreate<AudioSystem>():
// headless runs (and engines without PlatformServices, such as tests) use the silent backend;
// windowed runs open the audio device and fall back to the silent backend, with one log line,
// when none opens. Either way AudioSource keeps the same timing on the game clock, so what
// plays and for how long does not depend on a device being there.
//
// Clips are found by name under "Audio/" of the resource root (mods before assets):
// "CollectCoin" is Audio/CollectCoin.ogg, else Audio/CollectCoin.wav; "Jump.wav" names the file
// exactly. Each name is read once; a missing or broken file is logged once and answers null.
// On the mixer backend clips longer than kStreamLongerThan (the music) are not decoded into
// memory but streamed from their file when played; one streams at a time (a second takes over
// from the first, as the game only ever plays one music track). Shorter clips are decoded when
// first played, so that starting the game reads only their headers and effects never played
// take no memory.
class AudioSystem : public EngineModule {
 public:
  using VoiceId = std::uint64_t;                   // one playing of a clip; 0 is none
  static constexpr double kStreamLongerThan = 10;  // seconds

  explicit AudioSystem(Engine& engine);
  // `driver` names an SDL audio driver for the mixer backend ("" for the default).
  AudioSystem(Engine& engine, AudioBackend wanted, std::string driver = {});
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  AudioBackend backend() const { return device_ ? AudioBackend::Mixer : AudioBackend::Silent; }

  // Files come from the root given here (tools, tests), else from the platform's
  // (PlatformServices::resources), else from "assets" under the working directory. Not owned.
  void SetResourceRoot(const ResourceRoot* root);
  const ResourceRoot& Root() const;

  std::shared_ptr<const AudioClip> Clip(std::string_view name);

  // Voices, for AudioSource. On the silent backend they are all 0 and do nothing.
  VoiceId Play(const AudioClip& clip, bool loop, float volume);
  void SetVolume(VoiceId voice, float volume);
  void Pause(VoiceId voice);
  void Resume(VoiceId voice);
  void Stop(VoiceId voice);

  // The device goes quiet while the application is in the background.
  void OnApplicationPause(Engine& engine, bool paused) override;

 private:
  void OpenDevice(const std::string& driver);
  std::shared_ptr<const AudioClip> LoadClip(std::string_view name);
  // Decodes a clip kept for decoding on demand; false (logged once) when it cannot be.
  bool Decode(const AudioClip& clip);
  int ChannelOf(VoiceId voice) const;  // -1 when the voice no longer owns a channel

  Engine& engine_;
  std::unique_ptr<MixerDevice> device_;
  const ResourceRoot* root_ = nullptr;
  ResourceRoot fallback_{"assets"};
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;  // null: failed
  VoiceId nextVoice_ = 1;
  std::vector<VoiceId> channelOwner_;     // per mixer channel: the voice that last took it
  std::vector<int> pausedForBackground_;  // channels paused by OnApplicationPause
  VoiceId streamOwner_ = 0;               // the voice that last started the stream
  bool streamPausedForBackground_ = false;
};

}  // namespace engine
