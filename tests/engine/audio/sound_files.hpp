#pragma once

#include "support/temp_dir.hpp"

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

// Small sound files made on the spot for the audio tests: silent WAVs of a given length and
// Ogg streams whose headers say what the tests need (their packets are not real audio).
namespace engine::sound_files {

namespace fs = std::filesystem;

using testing_support::TempDir;

using Bytes = std::vector<std::uint8_t>;

inline void Put(Bytes& b, const std::string& text) {
  b.insert(b.end(), text.begin(), text.end());
}
inline void PutLE(Bytes& b, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i, v >>= 8) b.push_back(static_cast<std::uint8_t>(v));
}

inline void WriteBytes(const fs::path& file, const Bytes& bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

struct WavFormat {
  int channels = 1;
  int rate = 22050;
  int bits = 16;
  int formatTag = 1;  // PCM
  double seconds = 1;
  bool listChunkFirst = false;  // an odd-sized chunk (with its pad byte) before the data
  bool unsetDataSize = false;   // as streaming writers leave it
};

inline Bytes Wav(const WavFormat& s) {
  const int blockAlign = s.channels * s.bits / 8;
  const auto frames = static_cast<std::uint64_t>(s.seconds * s.rate + 0.5);
  const std::uint64_t dataSize = frames * static_cast<std::uint64_t>(blockAlign);
  Bytes b;
  Put(b, "RIFF");
  PutLE(b, 0, 4);  // patched below
  Put(b, "WAVE");
  Put(b, "fmt ");
  PutLE(b, 16, 4);
  PutLE(b, static_cast<std::uint64_t>(s.formatTag), 2);
  PutLE(b, static_cast<std::uint64_t>(s.channels), 2);
  PutLE(b, static_cast<std::uint64_t>(s.rate), 4);
  PutLE(b, static_cast<std::uint64_t>(s.rate * blockAlign), 4);
  PutLE(b, static_cast<std::uint64_t>(blockAlign), 2);
  PutLE(b, static_cast<std::uint64_t>(s.bits), 2);
  if (s.listChunkFirst) {
    Put(b, "LIST");
    PutLE(b, 5, 4);
    Put(b, "INFOx");
    b.push_back(0);  // pad to even
  }
  Put(b, "data");
  PutLE(b, s.unsetDataSize ? 0xFFFFFFFFu : dataSize, 4);
  b.insert(b.end(), dataSize, 0);
  const std::uint64_t riff = b.size() - 8;
  for (int i = 0; i < 4; ++i)
    b[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(riff >> (8 * i));
  return b;
}

// One Ogg page holding one packet.
inline void OggPage(Bytes& b, std::uint8_t type, std::uint64_t granule, std::uint32_t serial,
                    std::uint32_t sequence, const Bytes& packet) {
  Put(b, "OggS");
  b.push_back(0);
  b.push_back(type);
  PutLE(b, granule, 8);
  PutLE(b, serial, 4);
  PutLE(b, sequence, 4);
  PutLE(b, 0, 4);  // checksum: not checked by the reader
  std::vector<std::uint8_t> lacing(packet.size() / 255, 255);
  lacing.push_back(static_cast<std::uint8_t>(packet.size() % 255));
  b.push_back(static_cast<std::uint8_t>(lacing.size()));
  b.insert(b.end(), lacing.begin(), lacing.end());
  b.insert(b.end(), packet.begin(), packet.end());
}

// An Ogg Vorbis (or Opus) stream whose last page says `seconds` of sound.
inline Bytes Ogg(bool opus, int channels, int rate, double seconds) {
  constexpr std::uint32_t kSerial = 0x1234abcd;
  constexpr int kPreSkip = 312;
  Bytes id;
  if (opus) {
    Put(id, "OpusHead");
    id.push_back(1);
    id.push_back(static_cast<std::uint8_t>(channels));
    PutLE(id, kPreSkip, 2);
    PutLE(id, static_cast<std::uint64_t>(rate), 4);
    PutLE(id, 0, 3);
  } else {
    id.push_back(1);
    Put(id, "vorbis");
    PutLE(id, 0, 4);
    id.push_back(static_cast<std::uint8_t>(channels));
    PutLE(id, static_cast<std::uint64_t>(rate), 4);
    PutLE(id, 0, 12);
    id.push_back(0xb8);
    id.push_back(1);
  }
  const int granuleRate = opus ? 48000 : rate;
  const auto total =
      static_cast<std::uint64_t>(seconds * granuleRate + 0.5) + (opus ? kPreSkip : 0);
  Bytes b;
  OggPage(b, 2, 0, kSerial, 0, id);
  OggPage(b, 0, total / 2, kSerial, 1, Bytes(700, 0x55));
  // Our last page (end of stream), then a page of another stream multiplexed after it.
  OggPage(b, 4, total, kSerial, 2, Bytes(300, 0x66));
  OggPage(b, 0, 999999999, kSerial + 1, 0, Bytes(40, 0x11));
  return b;
}

}  // namespace engine::sound_files
