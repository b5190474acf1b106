#pragma once

#include <cstdint>
#include <string>

struct Mix_Chunk;

namespace engine {

// A sound by name ("CollectCoin" is assets/Audio/CollectCoin.ogg or .wav), made and cached by
// the AudioSystem and shared by every source that plays it. On the mixer backend it holds the
// decoded samples; on the silent backend only what its file's headers say.
class AudioClip {
 public:
  // Takes ownership of `chunk` (null on the silent backend).
  AudioClip(std::string name, double length, int frequency, int channels, std::uint64_t samples,
            Mix_Chunk* chunk = nullptr);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  double length() const { return length_; }  // seconds
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  std::uint64_t samples() const { return samples_; }  // per channel
  Mix_Chunk* chunk() const { return chunk_; }

 private:
  std::string name_;
  double length_;
  int frequency_;
  int channels_;
  std::uint64_t samples_;
  Mix_Chunk* chunk_;
};

}  // namespace engine
