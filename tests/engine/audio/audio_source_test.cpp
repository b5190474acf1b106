/*
 * Plays generated clips through AudioSource and AudioSystem and checks their state against the
 * engine's game clock. The fixture writes sound files to a temporary folder, points the system at
 * it through a ResourceRoot and steps frames on the silent backend. Later tests repeat the timing
 * on SDL's mixer, or check which backend is chosen. Clips end after their length in game time, so
 * the results do not depend on a real device. Refusals show up as log lines, which the tests
 * count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/audio/audio_types.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/resources/resource_root.hpp"
#include "sound_files.hpp"

namespace engine {
namespace {

using namespace sound_files;

constexpr float kFrame = 1.0f / 60;

EngineConfig Quiet() {
  EngineConfig c;
  c.logToStderr = false;
  return c;
}

// Counts lines, not occurrences, and looks back over the last 200 alone, so a test that logs more
// than that would lose early matches.
int LogLinesWith(Engine& engine, const std::string& text) {
  int n = 0;
  for (const auto& line : engine.log().LastLines(200)) n += line.find(text) != std::string::npos;
  return n;
}

class SilentAudioTest : public testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(assets.path() / "Audio/WinStar1.wav", Wav({1, 22050, 16, 1, 2.0}));
    WriteBytes(assets.path() / "Audio/Button.wav", Wav({1, 8000, 16, 1, 0.25}));
    WriteBytes(assets.path() / "Audio/WorldBg1.ogg", Ogg(false, 2, 44100, 30));
    // Shares its name with the .ogg above but lasts 1 s instead of 30, so the length tells which
    // file was picked.
    WriteBytes(assets.path() / "Audio/WorldBg1.wav", Wav({1, 22050, 16, 1, 1}));
    // The system is given a pointer, so the root has to stay alive while clips are looked up.
    audio.SetResourceRoot(&root);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame(kFrame);
  }

  TempDir assets, mod;
  // Declared before the engine and therefore destroyed after it. The mod folder starts out empty,
  // so lookups fall through to the assets until a test puts something there.
  ResourceRoot root{assets.path(), {mod.path()}};
  Engine engine{Quiet()};
  // No PlatformServices, as in every test: the silent backend.
  AudioSystem& audio = engine.ModuleOrCreate<AudioSystem>();
  GameObject& speaker = engine.CreateGameObject("speaker");
  AudioSource& source = speaker.AddComponent<AudioSource>();
};

TEST_F(SilentAudioTest, ATwoSecondClipPlaysForTwoSecondsOfGameTime) {
  EXPECT_EQ(audio.backend(), AudioBackend::Silent);
  EXPECT_EQ(LogLinesWith(engine, "audio: "), 1) << "one line says so, nothing fails";
  ASSERT_TRUE(source.SetClip("WinStar1"));
  EXPECT_NEAR(source.clipLength(), 2.0, 1e-4);
  // Moves the game clock off zero first, so a playback time measured from the engine's start
  // instead of from Play would show.
  Frames(10);
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  Frames(60);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.playbackTime(), 1.0, 1e-4);
  Frames(59);
  EXPECT_TRUE(source.isPlaying());
  Frames(1);  // 2 s after Play
  EXPECT_FALSE(source.isPlaying());
  // A clip that has run out reports 0 again and does not stay at its length.
  EXPECT_EQ(source.playbackTime(), 0);
  Frames(60);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentAudioTest, ALoopedClipPlaysUntilStopped) {
  source.SetClip("Button");
  source.SetLoop(true);
  source.Play();
  // Ten seconds of a 0.25 s clip.
  Frames(600);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.playbackTime(), 0, 1e-4) << "ten seconds is forty whole loops";
  Frames(6);
  EXPECT_NEAR(source.playbackTime(), 0.1, 1e-4);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentAudioTest, PauseHoldsTheClipWhereItIs) {
  source.SetClip("WinStar1");
  source.Play();
  Frames(30);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  // Two seconds is longer than the 1.5 s left, so a clip that ran on under the pause would have
  // finished.
  Frames(120);
  EXPECT_NEAR(source.playbackTime(), 0.5, 1e-4);
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  Frames(89);
  EXPECT_TRUE(source.isPlaying());
  Frames(1);  // 1.5 s more after the pause
  EXPECT_FALSE(source.isPlaying());

  // Play while paused starts over, unpaused.
  source.Play();
  source.Pause();
  source.Play();
  EXPECT_FALSE(source.isPaused());
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(SilentAudioTest, OneShotsOverlapAndLeaveTheClipAlone) {
  source.SetClip("WinStar1");
  source.PlayOneShot("Button");
  source.PlayOneShot("Button", 0.5f);
  // isPlaying counts one-shots as well as the clip, while playbackTime follows the clip alone.
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.clipName(), "WinStar1");
  EXPECT_EQ(source.playbackTime(), 0) << "the clip itself is not playing";
  // Both one-shots started together, so one clip's length ends them both. Played one after the
  // other they would need 30 frames.
  Frames(15);  // 0.25 s
  EXPECT_FALSE(source.isPlaying());

  source.Play();
  source.PlayOneShot("Button");
  source.Stop();
  EXPECT_FALSE(source.isPlaying()) << "Stop ends the one-shots too";
}

TEST_F(SilentAudioTest, DisablingOrDeactivatingStopsAndPlayOnEnableStartsAgain) {
  source.SetClip("WinStar1");
  source.Play();
  source.SetEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  // Disabling ends the playback for good and does not pause it, so enabling again has nothing to
  // resume.
  source.SetEnabled(true);
  EXPECT_FALSE(source.isPlaying()) << "not playing by itself";
  source.Play();
  speaker.SetActive(false);
  speaker.SetActive(true);
  EXPECT_FALSE(source.isPlaying());

  // The flag acts when the source becomes active, hence the switch off and on after setting it.
  source.playOnEnable = true;
  speaker.SetActive(false);
  speaker.SetActive(true);
  EXPECT_TRUE(source.isPlaying());
  speaker.SetActive(false);
  source.Play();  // refused while inactive, with a log line
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(LogLinesWith(engine, "cannot play while disabled"), 1);
}

TEST_F(SilentAudioTest, VolumeAndMuteKeepTheClock) {
  source.SetClip("WinStar1");
  source.SetVolume(3);
  // Volumes are held to the range 0 to 1: 3 becomes 1 and -1 becomes 0.
  EXPECT_EQ(source.volume(), 1);
  source.SetVolume(-1);
  EXPECT_EQ(source.volume(), 0);
  source.SetVolume(0.4f);
  source.SetMute(true);
  source.Play();
  Frames(60);
  EXPECT_TRUE(source.isPlaying()) << "a muted clip still plays";
  EXPECT_NEAR(source.playbackTime(), 1, 1e-4);
  // Muting leaves the stored volume as it was, so it is there to return to.
  EXPECT_FLOAT_EQ(source.volume(), 0.4f);
}

TEST_F(SilentAudioTest, ClipsAreFoundByNameOggFirstModsFirstAndReadOnce) {
  auto music = audio.Clip("WorldBg1");
  ASSERT_NE(music, nullptr);
  EXPECT_NEAR(music->length(), 30, 1e-6) << "the .ogg before the .wav";
  // The same object is handed out again, so sources that play one clip share it.
  EXPECT_EQ(audio.Clip("WorldBg1"), music) << "cached";
  EXPECT_NEAR(audio.Clip("WorldBg1.wav")->length(), 1, 1e-4) << "an extension picks the file";

  // This is the test's first request for Button. An earlier one would have been answered from the
  // cache, and the mod's file would go unnoticed.
  WriteBytes(mod.path() / "Audio/Button.wav", Wav({1, 22050, 16, 1, 0.75}));
  EXPECT_NEAR(audio.Clip("Button")->length(), 0.75, 1e-4);
}

TEST_F(SilentAudioTest, MissingBrokenAndEscapingNamesAreLoggedOnceAndPlayNothing) {
  // This file can be found but not read as a sound, a different failure from the missing name.
  WriteBytes(assets.path() / "Audio/Broken.wav", Bytes(20, 7));
  // Three rounds show that failures are remembered too; without that the counts below would be 3.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(source.SetClip("Nope"));
    EXPECT_EQ(audio.Clip("Broken"), nullptr);
    EXPECT_EQ(audio.Clip("../Secret"), nullptr);
    EXPECT_EQ(audio.Clip("/etc/hosts"), nullptr);
  }
  EXPECT_EQ(LogLinesWith(engine, "\"Nope\""), 1);
  EXPECT_EQ(LogLinesWith(engine, "Broken.wav"), 1);
  EXPECT_EQ(LogLinesWith(engine, "refused: it goes up"), 1);
  EXPECT_EQ(LogLinesWith(engine, "refused: it is absolute"), 1);
  // No clip was ever set, so Play has nothing to start and the source stays silent.
  source.Play();
  source.PlayOneShot("Nope");
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentAudioTest, RegisteredFieldsAndOperationsWorkByName) {
  // Has to come before the calls below, which find fields and operations through the registry.
  RegisterAudioTypes(engine.types());
  std::string error;
  // On an object the field's name is preceded by its component's type. The calls below pass the
  // component itself, so the bare name will do.
  ASSERT_TRUE(engine.types().SetField(speaker, "AudioSource.clip", "WinStar1", {}, error)) << error;
  ASSERT_TRUE(engine.types().SetField(source, "loop", true, {}, error)) << error;
  ASSERT_TRUE(engine.types().Call(source, "Play", {}, {}, error)) << error;
  Frames(180);
  EXPECT_EQ(engine.types().GetField(source, "isPlaying", {}), Value(true));
  // 180 frames is 3 s. The looped 2 s clip has wrapped once and is 1 s into its second round.
  EXPECT_NEAR(engine.types().GetField(source, "time", {})->get<double>(), 1, 1e-4);
  EXPECT_NEAR(engine.types().GetField(source, "clipLength", {})->get<double>(), 2, 1e-4);
}

TEST(AudioBackendChoice, NoDeviceFallsBackToTheSilentBackendWithOneLine) {
  Engine engine(Quiet());
  // Asking for a driver that does not exist makes opening the device fail on any machine.
  auto& audio = engine.AddModule(
      std::make_unique<AudioSystem>(engine, AudioBackend::Mixer, "no-such-driver"));
  EXPECT_EQ(audio.backend(), AudioBackend::Silent);
  EXPECT_EQ(LogLinesWith(engine, "audio: "), 1);
}

TEST(AudioBackendChoice, HeadlessPlatformIsSilentWithoutTryingADevice) {
  Engine engine(Quiet());
  auto& platform = engine.AddModule(std::make_unique<PlatformServices>());
  // Set before the audio system exists, because the next line creates it and reads the backend it
  // chose.
  platform.headless = true;
  EXPECT_EQ(engine.ModuleOrCreate<AudioSystem>().backend(), AudioBackend::Silent);
}

// The mixer backend on SDL's "dummy" driver, which plays into nothing: the same timing, with
// clips decoded by SDL_mixer.
TEST(MixerAudio, PlaysDecodedClipsWithTheSameTiming) {
  TempDir assets;
  WriteBytes(assets.path() / "Audio/WinStar1.wav", Wav({1, 22050, 16, 1, 2.0}));
  // Declared ahead of the engine, so it outlives the audio system that is given its address.
  ResourceRoot root(assets.path());
  Engine engine(Quiet());
  auto& audio =
      engine.AddModule(std::make_unique<AudioSystem>(engine, AudioBackend::Mixer, "dummy"));
  // Without the dummy driver the system falls back to the silent backend, which has no decoded
  // clips to check.
  if (audio.backend() != AudioBackend::Mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
  audio.SetResourceRoot(&root);
  auto clip = audio.Clip("WinStar1");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->chunk(), nullptr) << "decoded when first played, not when named";
  EXPECT_NEAR(clip->length(), 2.0, 1e-3) << "from the file's header";

  auto& source = engine.CreateGameObject("speaker").AddComponent<AudioSource>();
  source.SetClip(clip);
  source.Play();
  ASSERT_NE(clip->chunk(), nullptr);
  // More voices than the mixer starts with: it makes channels rather than dropping sounds.
  for (int i = 0; i < 40; ++i) source.PlayOneShot(clip, 0.1f);
  EXPECT_EQ(LogLinesWith(engine, "cannot play"), 0);
  source.Pause();
  // Pausing the application on top of a paused source must not disturb it. No frame runs between
  // these four calls, so the clip still needs its full 120 frames.
  engine.SendApplicationPause(true);
  engine.SendApplicationPause(false);
  source.UnPause();
  for (int i = 0; i < 119; ++i) engine.Frame(kFrame);
  EXPECT_TRUE(source.isPlaying());
  engine.Frame(kFrame);
  // The one-shots began in the same frame as the clip and have its length, so they end with it and
  // nothing is left to keep isPlaying true.
  EXPECT_FALSE(source.isPlaying());
  source.Stop();
}

TEST(MixerAudio, LongClipsStreamFromTheirFileOneAtATime) {
  TempDir assets;
  // These are long enough to be streamed, unlike the 2 s clip above, which is decoded whole. The
  // low rate keeps the files small: 12 s is about 192,000 bytes of samples.
  WriteBytes(assets.path() / "Audio/WorldBg1.wav", Wav({1, 8000, 16, 1, 12}));
  WriteBytes(assets.path() / "Audio/BossBg1.wav", Wav({1, 8000, 16, 1, 11}));
  ResourceRoot root(assets.path());
  Engine engine(Quiet());
  auto& audio =
      engine.AddModule(std::make_unique<AudioSystem>(engine, AudioBackend::Mixer, "dummy"));
  if (audio.backend() != AudioBackend::Mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
  audio.SetResourceRoot(&root);
  auto world = audio.Clip("WorldBg1");
  ASSERT_NE(world, nullptr);
  EXPECT_TRUE(world->streamed());
  EXPECT_EQ(world->chunk(), nullptr) << "not decoded into memory";
  EXPECT_NEAR(world->length(), 12, 1e-6);

  auto& music = engine.CreateGameObject("music").AddComponent<AudioSource>();
  auto& boss = engine.CreateGameObject("boss").AddComponent<AudioSource>();
  music.SetClip(world);
  music.SetLoop(true);
  music.Play();
  music.SetVolume(0.5f);
  engine.SendApplicationPause(true);
  engine.SendApplicationPause(false);
  boss.SetClip("BossBg1");
  boss.Play();   // takes the stream over
  music.Stop();  // no longer the stream's owner: the boss music goes on
  boss.Pause();
  boss.UnPause();
  // Searches for the bare word, so a refusal to pause, resume or stream would be caught as well as
  // one to play.
  EXPECT_EQ(LogLinesWith(engine, "cannot"), 0);
  for (int i = 0; i < 60; ++i) engine.Frame(kFrame);
  EXPECT_TRUE(boss.isPlaying());
  // Pausing and resuming the boss music took no frames, so the full second counts.
  EXPECT_NEAR(boss.playbackTime(), 1, 1e-4);
}

}  // namespace
}  // namespace engine
