#pragma once

#include <SDL2/SDL_mixer.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.hpp"

namespace engine {

// The open audio output: SDL's audio subsystem and SDL_mixer, held for the life of this object
// (opened by Open, closed by the destructor). Plays decoded clips on mixer channels, and one
// streamed clip (the music) at a time.
class MixerDevice {
 public:
  // Opens the default output, or the SDL audio driver named (such as "dummy", which plays into
  // nothing). Null, with `error`, when no device opens.
  static std::unique_ptr<MixerDevice> Open(const std::string& driver, std::string& error);
  ~MixerDevice();
  MixerDevice(const MixerDevice&) = delete;
  MixerDevice& operator=(const MixerDevice&) = delete;

  const std::string& driverName() const { return driver_; }
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }

  // Decodes a WAV or Ogg file into a clip named `name`; null with `error` when it cannot.
  std::unique_ptr<AudioClip> Load(const std::filesystem::path& file, std::string name,
                                  std::string& error);
  // Starts `clip` on a free channel (more channels are made when all are busy); the channel, or
  // -1 with `error`.
  int Play(const AudioClip& clip, bool loop, float volume, std::string& error);
  void SetVolume(int channel, float volume);
  void Pause(int channel);
  void Resume(int channel);
  void Halt(int channel);
  bool IsPlaying(int channel) const;
  bool IsPaused(int channel) const;
  int channelCount() const { return allocated_; }

  // The stream: starting one ends the one before.
  bool PlayStream(const AudioClip& clip, bool loop, float volume, std::string& error);
  void SetStreamVolume(float volume);
  void PauseStream();
  void ResumeStream();
  void HaltStream();
  bool IsStreamPlaying() const;
  bool IsStreamPaused() const;

 private:
  MixerDevice() = default;

  std::string driver_;
  int frequency_ = 0;
  int channels_ = 0;
  int bytesPerFrame_ = 0;
  int allocated_ = 0;
  std::unique_ptr<Mix_Music, void (*)(Mix_Music*)> stream_{nullptr, &Mix_FreeMusic};
};

}  // namespace engine
