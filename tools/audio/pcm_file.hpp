// Bramblix sound tools: 16-bit PCM, and the files it is stored in (OGG Vorbis, WAV).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "synth.hpp"

namespace audio {

// Interleaved 16-bit samples: the canonical form of a rendered sound, which the manifest
// hashes and the encoder receives.
struct Pcm {
  int channels = 1;
  std::vector<std::int16_t> samples;
  std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

Pcm Quantise(const Buffer& buffer);
std::string PcmHash(const Pcm& pcm);

// Encodes with libvorbis in quality-based VBR (`quality` -0.1 .. 1). The Ogg stream serial
// is fixed by `name`, so one libvorbis version always writes the same bytes.
bool WriteOgg(const std::string& path, const Pcm& pcm, float quality, const std::string& name,
              std::string* error);
// Decodes a whole OGG Vorbis file to float samples in [-1, 1], interleaved.
bool ReadOgg(const std::string& path, std::vector<float>* samples, int* channels, long* rate,
             std::string* error);
bool WriteWav(const std::string& path, const Pcm& pcm, std::string* error);

}  // namespace audio
