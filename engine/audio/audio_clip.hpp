#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct Mix_Chunk;

namespace engine {

// A sound by name ("CollectCoin" is assets/Audio/CollectCoin.ogg or .wav), made and cached by
// the AudioSystem and shared by every source that plays it. On the mixer backend a short clip
// holds its decoded samples from the first time it plays (until then only what its file's
// headers say, and the file to decode) and a long one (music) names the file it streams from;
// on the silent backend it holds only what its file's headers say.
class AudioClip {
 public:
  // Takes ownership of `chunk` (null on the silent backend and for streamed clips).
  AudioClip(std::string name, double length, int frequency, int channels, std::uint64_t samples,
            Mix_Chunk* chunk = nullptr, std::filesystem::path streamFile = {});
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  double length() const { return length_; }  // seconds
  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  std::uint64_t samples() const { return samples_; }  // per channel
  // The decoded samples; null before the first play of a clip decoded on demand.
  Mix_Chunk* chunk() const { return chunk_; }
  // Decoded from this file when first played (empty: decoded already, streamed or silent).
  const std::filesystem::path& decodeFile() const { return decodeFile_; }
  // Played by streaming from this file rather than from memory.
  bool streamed() const { return !streamFile_.empty(); }
  const std::filesystem::path& streamFile() const { return streamFile_; }

 private:
  std::string name_;
  double length_;
  int frequency_;
  int channels_;
  std::uint64_t samples_;
  friend class AudioSystem;  // attaches the samples decoded on demand
  mutable Mix_Chunk* chunk_;
  std::filesystem::path streamFile_;
  mutable std::filesystem::path decodeFile_;
};

}  // namespace engine
