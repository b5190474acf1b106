/*
 * Turns synth buffers into interleaved 16-bit PCM, fingerprints that PCM, stores it as OGG Vorbis
 * or WAV, and decodes OGG Vorbis back to floats. Quantise comes first, because the hash and both
 * writers work on its integer samples. The OGG and WAV functions return false on failure, with the
 * reason in *error. Encoded data is gathered in memory and written in one call.
 */
#include "pcm_file.hpp"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "sha256.hpp"
#include "synth_math.hpp"

namespace audio {
namespace {

struct FileCloser {
  void operator()(std::FILE* f) const {
    if (f) std::fclose(f);
  }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libvorbis's encoder state, released in reverse order of creation.
class VorbisEncoder {
 public:
  // These two structures are valid from here on, so the destructor can clear them unconditionally.
  // The other three need their flags, since Start can stop before reaching them.
  VorbisEncoder() {
    vorbis_info_init(&info_);
    vorbis_comment_init(&comment_);
  }
  ~VorbisEncoder() {
    if (streamReady_) ogg_stream_clear(&stream_);
    if (blockReady_) vorbis_block_clear(&block_);
    if (dspReady_) vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
  }
  // libvorbis's states point at one another, so a copy would refer to the original's members and
  // free the same memory twice.
  VorbisEncoder(const VorbisEncoder&) = delete;
  VorbisEncoder& operator=(const VorbisEncoder&) = delete;

  bool Start(int channels, float quality, int serial, const std::string& title) {
    if (vorbis_encode_init_vbr(&info_, channels, kSampleRate, quality) != 0) return false;
    vorbis_comment_add_tag(&comment_, "TITLE", title.c_str());
    vorbis_comment_add_tag(&comment_, "ARTIST", "Bramblix synthesiser");
    if (vorbis_analysis_init(&dsp_, &info_) != 0) return false;
    dspReady_ = true;
    if (vorbis_block_init(&dsp_, &block_) != 0) return false;
    blockReady_ = true;
    if (ogg_stream_init(&stream_, serial) != 0) return false;
    streamReady_ = true;
    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&stream_, &header);
    ogg_stream_packetin(&stream_, &commentPacket);
    ogg_stream_packetin(&stream_, &codebooks);
    // Flushing, unlike pageout, does not wait for a full page. It ends the header pages here, so
    // the audio starts on a fresh page as the Ogg mapping of Vorbis requires.
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) Append(page);
    return true;
  }

  // Call it once per encoder and only after Start returned true, because it ends by closing the
  // stream. 10000 frames go in as chunks of 4096, 4096 and 1808.
  void Feed(const Pcm& pcm) {
    const std::size_t frames = pcm.frames();
    const std::size_t chunk = 4096;
    for (std::size_t at = 0; at < frames; at += chunk) {
      const std::size_t n = std::min(chunk, frames - at);
      float** in = vorbis_analysis_buffer(&dsp_, static_cast<int>(n));
      for (std::size_t i = 0; i < n; ++i) {
        for (int c = 0; c < pcm.channels; ++c) {
          // Interleaved samples become one array per channel. Dividing by 32768 maps -32768 to
          // exactly -1 and keeps 32767 just below 1.
          in[c][i] = static_cast<float>(pcm.samples[(at + i) * pcm.channels + c]) / 32768.0f;
        }
      }
      vorbis_analysis_wrote(&dsp_, static_cast<int>(n));
      Drain();
    }
    // A count of zero marks the end of input: libvorbis then releases its last blocks, and the
    // second Drain collects them with the final page.
    vorbis_analysis_wrote(&dsp_, 0);
    Drain();
  }

  const std::vector<unsigned char>& bytes() const { return bytes_; }

 private:
  void Append(const ogg_page& page) {
    bytes_.insert(bytes_.end(), page.header, page.header + page.header_len);
    bytes_.insert(bytes_.end(), page.body, page.body + page.body_len);
  }
  // Each stage may hold data back or yield several items, so each loop runs until its stage is
  // empty.
  void Drain() {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
      vorbis_analysis(&block_, nullptr);
      vorbis_bitrate_addblock(&block_);
      while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
        ogg_stream_packetin(&stream_, &packet);
        while (ogg_stream_pageout(&stream_, &page) != 0) Append(page);
      }
    }
  }

  vorbis_info info_;
  vorbis_comment comment_;
  vorbis_dsp_state dsp_{};
  vorbis_block block_{};
  ogg_stream_state stream_{};
  bool dspReady_ = false, blockReady_ = false, streamReady_ = false;
  std::vector<unsigned char> bytes_;
};

class OggReader {
 public:
  ~OggReader() {
    if (open_) ov_clear(&file_);
  }
  bool Open(const std::string& path) {
    open_ = ov_fopen(path.c_str(), &file_) == 0;
    return open_;
  }
  OggVorbis_File* get() { return &file_; }

 private:
  OggVorbis_File file_{};
  bool open_ = false;
};

}  // namespace

Pcm Quantise(const Buffer& buffer) {
  Pcm pcm;
  pcm.channels = buffer.channels();
  pcm.samples.resize(buffer.frames() * pcm.channels);
  auto q = [](double v) {
    // 0.5 gives 16383.5 and rounds to 16384; 1.2 gives 39320 and clamps to 32767. The clamp must
    // precede the cast, since a double outside the 16-bit range has no defined conversion.
    double s = std::round(v * 32767.0);
    return static_cast<std::int16_t>(std::clamp(s, -32768.0, 32767.0));
  };
  for (std::size_t i = 0; i < buffer.frames(); ++i) {
    pcm.samples[i * pcm.channels] = q(buffer.left()[i]);
    if (pcm.channels == 2) pcm.samples[i * 2 + 1] = q(buffer.right()[i]);
  }
  return pcm;
}

std::string PcmHash(const Pcm& pcm) {
  Sha256 sha;
  // Hash little-endian bytes whatever the machine's order.
  std::vector<unsigned char> bytes(pcm.samples.size() * 2);
  for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
    // -2 becomes 0xFFFE, stored as FE then FF.
    auto v = static_cast<std::uint16_t>(pcm.samples[i]);
    bytes[2 * i] = static_cast<unsigned char>(v & 0xFF);
    bytes[2 * i + 1] = static_cast<unsigned char>(v >> 8);
  }
  // Hashing the channel count first keeps mono and stereo sounds with identical samples apart.
  const unsigned char channels = static_cast<unsigned char>(pcm.channels);
  sha.Update(&channels, 1);
  sha.Update(bytes.data(), bytes.size());
  return sha.HexDigest();
}

bool WriteOgg(const std::string& path, const Pcm& pcm, float quality, const std::string& name,
              std::string* error) {
  // Encoding finishes before the file is opened, so refused settings leave an existing file
  // untouched.
  VorbisEncoder encoder;
  const int serial = static_cast<int>(SeedFrom(name.c_str()) & 0x7FFFFFFF);
  if (!encoder.Start(pcm.channels, quality, serial, name)) {
    *error = "the Vorbis encoder refused its settings";
    return false;
  }
  encoder.Feed(pcm);
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) {
    *error = "cannot write " + path;
    return false;
  }
  const auto& bytes = encoder.bytes();
  if (std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
    *error = "short write to " + path;
    return false;
  }
  return true;
}

bool ReadOgg(const std::string& path, std::vector<float>* samples, int* channels, long* rate,
             std::string* error) {
  OggReader reader;
  if (!reader.Open(path)) {
    *error = "not a readable OGG Vorbis file: " + path;
    return false;
  }
  vorbis_info* info = ov_info(reader.get(), -1);
  if (!info) {
    *error = "no stream information in " + path;
    return false;
  }
  *channels = info->channels;
  *rate = info->rate;
  samples->clear();
  int section = 0;
  for (;;) {
    float** pcm = nullptr;
    // n counts frames per channel: 0 at the end, negative on an error. A gap in the data counts as
    // an error too, and *samples then keeps what was decoded before it.
    long n = ov_read_float(reader.get(), &pcm, 4096, &section);
    if (n == 0) break;
    if (n < 0) {
      *error = "damaged audio data in " + path;
      return false;
    }
    for (long i = 0; i < n; ++i) {
      for (int c = 0; c < *channels; ++c) samples->push_back(pcm[c][i]);
    }
  }
  return true;
}

bool WriteWav(const std::string& path, const Pcm& pcm, std::string* error) {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) {
    *error = "cannot write " + path;
    return false;
  }
  std::vector<unsigned char> out;
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<unsigned char>(v & 0xFF));
    out.push_back(static_cast<unsigned char>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(t[i]));
  };
  const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
  tag("RIFF");
  // The RIFF size covers what follows it: 4 bytes of "WAVE", 24 of the format chunk and 8 of the
  // data header make 36.
  u32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(static_cast<std::uint16_t>(pcm.channels));
  u32(kSampleRate);
  // Bytes per second, then bytes per frame: a stereo frame takes 4.
  u32(static_cast<std::uint32_t>(kSampleRate * pcm.channels * 2));
  u16(static_cast<std::uint16_t>(pcm.channels * 2));
  u16(16);
  tag("data");
  u32(dataBytes);
  for (std::int16_t s : pcm.samples) u16(static_cast<std::uint16_t>(s));
  if (std::fwrite(out.data(), 1, out.size(), f.get()) != out.size()) {
    *error = "short write to " + path;
    return false;
  }
  return true;
}

}  // namespace audio
