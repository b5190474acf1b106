/*
 * Finds the format, channels, rate and length of a sound file from its headers, without decoding
 * any sound. Read checks the leading bytes and passes the open stream to ReadWav, which walks the
 * chunks, or to ReadOgg, which combines the first page with the last one. Both go through ReadAt
 * with absolute offsets, so no step depends on where the previous read ended. Failures set the
 * error text and return nullopt in one comma expression.
 */
#include "engine/audio/audio_file_info.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

// Putting the value together byte by byte reads little-endian data on any host and from any
// alignment.
std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint64_t U64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(U32(p)) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
}

bool ReadAt(std::ifstream& in, std::uint64_t offset, std::uint8_t* out, std::size_t count) {
  // An earlier read that ran past the end leaves the stream failed, and seeking would not work
  // until that is cleared.
  in.clear();
  in.seekg(static_cast<std::streamoff>(offset));
  in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
  return static_cast<std::size_t>(in.gcount()) == count;
}

std::optional<AudioFileInfo> ReadWav(std::ifstream& in, std::uint64_t size, std::string& error) {
  std::array<std::uint8_t, 40> fmt{};
  bool haveFmt = false;
  std::uint32_t fmtSize = 0;
  std::optional<std::uint32_t> factFrames;
  std::optional<std::uint64_t> dataSize;
  // The first chunk follows the 12 bytes of RIFF, the size and WAVE.
  std::uint64_t pos = 12;
  // The walk ends at the first data chunk, so a format or fact chunk is only seen if it comes
  // before the sound.
  while (pos + 8 <= size && !dataSize) {
    std::uint8_t header[8];
    if (!ReadAt(in, pos, header, 8)) break;
    const std::uint32_t chunk = U32(header + 4);
    const std::uint64_t body = pos + 8;
    if (std::memcmp(header, "fmt ", 4) == 0) {
      if (chunk < 16) return error = "the format chunk is too short", std::nullopt;
      // Longer format chunks are cut to the buffer; the fields used below all lie within its first
      // 26 bytes.
      fmtSize = std::min<std::uint32_t>(chunk, fmt.size());
      if (!ReadAt(in, body, fmt.data(), fmtSize))
        return error = "the format chunk is cut off", std::nullopt;
      haveFmt = true;
    } else if (std::memcmp(header, "fact", 4) == 0 && chunk >= 4) {
      std::uint8_t frames[4];
      if (ReadAt(in, body, frames, 4)) factFrames = U32(frames);
    } else if (std::memcmp(header, "data", 4) == 0) {
      // Streaming writers leave the size unset (0 or all ones): the data runs to the end.
      const std::uint64_t rest = size > body ? size - body : 0;
      // The size is also limited to what the file holds: a chunk claiming 5000 bytes with 1000
      // left counts as 1000.
      dataSize = (chunk == 0 || chunk == 0xFFFFFFFFu) ? rest : std::min<std::uint64_t>(chunk, rest);
    }
    // Chunks of odd size are followed by a pad byte: a 7-byte chunk at 12 has its body at 20 and
    // the next header at 28. The 64-bit position keeps a huge size from wrapping round.
    pos = body + chunk + (chunk & 1u);
  }
  if (!haveFmt) return error = "no format chunk", std::nullopt;
  if (!dataSize) return error = "no data chunk", std::nullopt;

  AudioFileInfo info;
  info.format = AudioFileInfo::Format::Wav;
  std::uint16_t tag = U16(fmt.data());
  info.channels = U16(fmt.data() + 2);
  info.frequency = static_cast<int>(U32(fmt.data() + 4));
  const std::uint32_t byteRate = U32(fmt.data() + 8);
  const std::uint16_t blockAlign = U16(fmt.data() + 12);
  if (tag == 0xFFFE && fmtSize >= 26) tag = U16(fmt.data() + 24);  // extensible: the sub-format
  if (info.channels <= 0 || info.frequency <= 0 || blockAlign == 0)
    return error = "the format chunk gives no channels, rate or block size", std::nullopt;

  switch (tag) {
    case 1:  // PCM
    case 3:  // IEEE float
    case 6:  // a-law
    case 7:  // mu-law
      // One block holds one sample for each channel here: 176400 bytes in blocks of 4 are 44100
      // frames, or 1 s at 44100 Hz.
      info.frames = *dataSize / blockAlign;
      break;
    default:  // compressed: the fact chunk, else whole blocks of known size, else the byte rate
      if (factFrames) {
        info.frames = *factFrames;
      } else if (fmtSize >= 22 && U16(fmt.data() + 20) > 0) {
        // The field at offset 20 gives the samples per block, so 10 blocks of 505 make 5050
        // frames; a partial last block is not counted.
        info.frames = (*dataSize / blockAlign) * U16(fmt.data() + 20);
      } else if (byteRate > 0) {
        // Multiplying before dividing keeps the precision: 11025 bytes at 22050 Hz and 11025 bytes
        // per second give 22050 frames.
        info.frames = *dataSize * static_cast<std::uint64_t>(info.frequency) / byteRate;
      } else {
        return error = "cannot tell the length of this WAV encoding", std::nullopt;
      }
  }
  info.length = static_cast<double>(info.frames) / info.frequency;
  return info;
}

std::optional<AudioFileInfo> ReadOgg(std::ifstream& in, std::uint64_t size, std::string& error) {
  // The first page carries the stream's identification packet.
  std::uint8_t page[27 + 255];
  if (!ReadAt(in, 0, page, 27)) return error = "the first Ogg page is cut off", std::nullopt;
  // The serial number identifies the logical stream, so the search at the end can pass over pages
  // of other streams.
  const std::uint32_t serial = U32(page + 14);
  const std::uint8_t segments = page[26];
  // The segment table has at most 255 entries, which is what the page buffer allows for after the
  // 27-byte header.
  if (!ReadAt(in, 27, page + 27, segments))
    return error = "the first Ogg page is cut off", std::nullopt;
  std::uint8_t packet[19] = {};
  if (!ReadAt(in, 27u + segments, packet, sizeof packet))
    return error = "the identification packet is cut off", std::nullopt;

  AudioFileInfo info;
  std::uint64_t preSkip = 0;
  if (std::memcmp(packet, "\x01vorbis", 7) == 0) {
    info.format = AudioFileInfo::Format::OggVorbis;
    info.channels = packet[11];
    info.frequency = static_cast<int>(U32(packet + 12));
  } else if (std::memcmp(packet, "OpusHead", 8) == 0) {
    info.format = AudioFileInfo::Format::OggOpus;
    info.channels = packet[9];
    preSkip = U16(packet + 10);
    info.frequency = 48000;  // Opus granule positions always count 48 kHz samples
  } else {
    return error = "the Ogg stream is neither Vorbis nor Opus", std::nullopt;
  }
  if (info.channels <= 0 || info.frequency <= 0)
    return error = "the identification packet gives no channels or rate", std::nullopt;

  // The last page of the stream carries the total: search back from the end for a page
  // header of the same stream whose page fits in the file.
  const std::uint64_t window = std::min<std::uint64_t>(size, 256 * 1024);
  // An Ogg page is at most 65307 bytes long, so this window of up to 256 KiB has room for several
  // whole pages.
  std::vector<std::uint8_t> tail(window);
  if (!ReadAt(in, size - window, tail.data(), tail.size()))
    return error = "cannot read the end of the file", std::nullopt;
  std::optional<std::uint64_t> granule;
  // Starts at the last place where a 27-byte header fits. The index is unsigned, so the loop ends
  // by the check for 0 in its body and not by a condition here.
  for (std::size_t i = tail.size() >= 27 ? tail.size() - 27 : 0;; --i) {
    const std::uint8_t* p = tail.data() + i;
    // The order matters: the header must fit before its fields are read, and the segment table
    // must fit before it is summed below.
    if (i + 27 <= tail.size() && std::memcmp(p, "OggS", 4) == 0 && p[4] == 0 &&
        U32(p + 14) == serial && i + 27 + p[26] <= tail.size()) {
      std::size_t body = 0;
      for (int s = 0; s < p[26]; ++s) body += p[27 + s];
      const std::uint64_t g = U64(p + 6);
      // A granule position of all ones means that no packet ends on the page, so it carries no
      // total and the search goes on.
      if (i + 27 + p[26] + body <= tail.size() && g != ~0ull) {
        // Offset 0 is the identification page itself, so nothing follows it that could give a
        // length.
        if (size - window + i == 0) return error = "the stream has no sound pages", std::nullopt;
        granule = g;
        break;
      }
    }
    if (i == 0) break;
  }
  if (!granule) return error = "no complete Ogg page at the end of the file", std::nullopt;
  // Opus counts the pre-skip samples in its total: 48312 less 312 leaves 48000 frames, or 1 s. A
  // total below the pre-skip gives 0, as the unsigned subtraction would wrap.
  info.frames = *granule > preSkip ? *granule - preSkip : 0;
  info.length = static_cast<double>(info.frames) / info.frequency;
  return info;
}

}  // namespace

std::optional<AudioFileInfo> AudioFileInfo::Read(const std::filesystem::path& file,
                                                 std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return error = "cannot open the file", std::nullopt;
  in.seekg(0, std::ios::end);
  const auto end = in.tellg();
  if (end < 0) return error = "cannot read the file", std::nullopt;
  const auto size = static_cast<std::uint64_t>(end);
  std::uint8_t magic[12] = {};
  // The size test comes first, so a file under 12 bytes is refused before its signature is read.
  if (size < 12 || !ReadAt(in, 0, magic, 12))
    return error = "too short for a sound file", std::nullopt;
  if (std::memcmp(magic, "RIFF", 4) == 0 && std::memcmp(magic + 8, "WAVE", 4) == 0)
    return ReadWav(in, size, error);
  if (std::memcmp(magic, "OggS", 4) == 0) return ReadOgg(in, size, error);
  error = "neither a WAV nor an Ogg file";
  return std::nullopt;
}

}  // namespace engine
