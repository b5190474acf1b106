#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// What a sound file holds, read from its headers without decoding it and without an audio
// device: the silent backend times clips with this. WAV (RIFF: PCM, float, a-law, mu-law and
// ADPCM) and Ogg (Vorbis, Opus) are understood. For Ogg the length is the last page's granule
// position over the sample rate (less Opus's pre-skip), as Ogg tools report it.
struct AudioFileInfo {
  enum class Format { Wav, OggVorbis, OggOpus };

  Format format = Format::Wav;
  int channels = 0;
  int frequency = 0;         // samples per second per channel
  std::uint64_t frames = 0;  // samples per channel
  double length = 0;         // seconds

  // The file's info, or nullopt and `error` saying why it cannot be read.
  static std::optional<AudioFileInfo> Read(const std::filesystem::path& file, std::string& error);
};

}  // namespace engine
