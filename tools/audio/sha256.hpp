// Bramblix sound tools: SHA-256 of rendered PCM, kept in the audio manifest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace audio {

class Sha256 {
 public:
  Sha256();
  void Update(const void* data, std::size_t size);
  std::string HexDigest();  // finishes the hash

 private:
  void Block(const std::uint8_t* p);
  std::uint32_t h_[8];
  std::uint8_t pending_[64];
  std::size_t pendingSize_ = 0;
  std::uint64_t totalBytes_ = 0;
};

}  // namespace audio
