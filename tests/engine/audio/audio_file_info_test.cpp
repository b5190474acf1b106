/*
 * Generates small WAV and Ogg files, writes them to a temporary folder and checks what
 * AudioFileInfo::Read reports about them. Sound layouts must give the format, channels, rate and
 * length they were built with, and broken ones must be refused with a telling message. The WAV
 * layouts run as a table on top of the shared fixture, while Ogg and damaged input have tests of
 * their own.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/audio/audio_file_info.hpp"
#include "sound_files.hpp"

namespace engine {
namespace {

using namespace sound_files;

class AudioFileInfoTest : public testing::Test {
 protected:
  std::optional<AudioFileInfo> Read(const Bytes& bytes, std::string& error) {
    // The name has no extension, so the format has to be recognised from the bytes.
    const fs::path file = dir.path() / "clip";
    WriteBytes(file, bytes);
    return AudioFileInfo::Read(file, error);
  }
  TempDir dir;
};

struct WavCase {
  const char* what;
  WavFormat format;
};
void PrintTo(const WavCase& c, std::ostream* out) {
  *out << c.what;
}

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class WavLength : public AudioFileInfoTest, public testing::WithParamInterface<WavCase> {};

TEST_P(WavLength, ComesFromTheHeaders) {
  const WavFormat& format = GetParam().format;
  std::string error;
  auto info = Read(Wav(format), error);
  ASSERT_TRUE(info) << error;
  EXPECT_EQ(info->format, AudioFileInfo::Format::Wav);
  EXPECT_EQ(info->channels, format.channels);
  EXPECT_EQ(info->frequency, format.rate);
  // Allows one sample of error, because a length need not be a whole number of samples: 1.25 s at
  // 11025 Hz is 13781.25.
  EXPECT_NEAR(info->length, format.seconds, 1.0 / format.rate);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WavLength,
    testing::Values(WavCase{"mono 16-bit", {1, 22050, 16, 1, 2.0}},
                    WavCase{"stereo 16-bit", {2, 44100, 16, 1, 0.5}},
                    WavCase{"8-bit", {1, 11025, 8, 1, 1.25}},
                    WavCase{"float", {2, 48000, 32, 3, 0.75}},
                    WavCase{"a chunk before the data", {1, 22050, 16, 1, 1.0, true}},
                    WavCase{"size left unset", {1, 22050, 16, 1, 1.5, false, true}}));

TEST_F(AudioFileInfoTest, OggLengthIsTheLastGranuleOfItsOwnStream) {
  std::string error;
  auto vorbis = Read(Ogg(false, 2, 44100, 2.5), error);
  ASSERT_TRUE(vorbis) << error;
  EXPECT_EQ(vorbis->format, AudioFileInfo::Format::OggVorbis);
  EXPECT_EQ(vorbis->channels, 2);
  EXPECT_EQ(vorbis->frequency, 44100);
  EXPECT_NEAR(vorbis->length, 2.5, 1e-6);

  // The stated rate differs from the granule clock on purpose. Dividing the 1.5 s of 48 kHz
  // granules by 24000 would give about 3 s.
  auto opus = Read(Ogg(true, 1, 24000, 1.5), error);
  ASSERT_TRUE(opus) << error;
  EXPECT_EQ(opus->format, AudioFileInfo::Format::OggOpus);
  EXPECT_NEAR(opus->length, 1.5, 1e-6) << "48 kHz granules, pre-skip removed";
}

TEST_F(AudioFileInfoTest, BrokenFilesAreRefusedWithAReason) {
  struct Case {
    const char* what;
    Bytes bytes;
    const char* error;
  };
  Bytes noFormat;
  Put(noFormat, "RIFF");
  // The RIFF size counts the bytes after it: 4 for "WAVE" and 8 for the empty data chunk's header.
  PutLE(noFormat, 12, 4);
  Put(noFormat, "WAVE");
  Put(noFormat, "data");
  PutLE(noFormat, 0, 4);
  // The length is found by dividing by the rate, so a zero has to be refused first.
  Bytes zeroRate = Wav({1, 0, 16, 1, 0});
  Bytes cutOgg = Ogg(false, 2, 44100, 1);
  // The first packet starts at byte 28, so 40 bytes keep the page header and cut into that packet.
  cutOgg.resize(40);
  Bytes notVorbis = Ogg(false, 2, 44100, 1);
  notVorbis[28] = 'X';  // the identification packet's first letters
  Bytes text;
  Put(text, "this is not a sound at all");
  for (const Case& c :
       {Case{"no format chunk", noFormat, "no format chunk"},
        Case{"no rate", zeroRate, "no channels, rate"}, Case{"Ogg cut short", cutOgg, "cut off"},
        Case{"another codec", notVorbis, "neither Vorbis nor Opus"},
        Case{"text", text, "neither a WAV nor an Ogg"}, Case{"empty", Bytes{}, "too short"}}) {
    // Declared anew for each case, so a message left by the last one cannot satisfy this one.
    std::string error;
    EXPECT_FALSE(Read(c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  EXPECT_FALSE(AudioFileInfo::Read(dir.path() / "absent.wav", error));
  EXPECT_EQ(error, "cannot open the file");
}

}  // namespace
}  // namespace engine
