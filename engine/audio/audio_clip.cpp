/*
 * Stores the facts and file names it is given, and owns the mixer chunk: whatever chunk the clip
 * holds when it is destroyed is freed with it.
 */
#include "engine/audio/audio_clip.hpp"

#include <SDL2/SDL_mixer.h>

namespace engine {

AudioClip::AudioClip(std::string name, double length, int frequency, int channels,
                     std::uint64_t samples, Mix_Chunk* chunk, std::filesystem::path streamFile)
    : name_(std::move(name)),
      length_(length),
      frequency_(frequency),
      channels_(channels),
      samples_(samples),
      chunk_(chunk),
      streamFile_(std::move(streamFile)) {}

AudioClip::~AudioClip() {
  // Halts any channel still playing it first.
  if (chunk_) Mix_FreeChunk(chunk_);
}

}  // namespace engine
