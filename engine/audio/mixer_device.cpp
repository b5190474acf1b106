/*
 * Wraps SDL_mixer: short sounds play from memory on a pool of channels that grows under load, and
 * one long sound streams as its music. Open starts the audio subsystem, opens the device and reads
 * back the format it really got, which Load then uses to measure clips. The destructor stops all
 * sound before it closes the device and the subsystem. Failures come back as null, false or -1
 * with the reason in error, and logging is left to the caller.
 */
#include "engine/audio/mixer_device.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;

// Maps 0 to 1 onto SDL_mixer's 0 to 128, so 0.5 gives 64; the clamp also catches a one-shot scaled
// above full volume.
int MixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerDevice> MixerDevice::Open(const std::string& driver, std::string& error) {
  // A driver asked for by name holds for this opening only; the user's choice stays otherwise.
  const char* previous = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  // Copied because changing the hint may free the string SDL returned.
  const std::string saved = previous ? previous : "";
  if (!driver.empty())
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
  // SDL reads the hint during this call, so it can be put back right after.
  const int init = SDL_InitSubSystem(SDL_INIT_AUDIO);
  if (!driver.empty()) {
    if (previous)
      SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, saved.c_str(), SDL_HINT_OVERRIDE);
    else
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  }
  if (init != 0) {
    error = std::string("no audio subsystem: ") + SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = std::string("no audio device: ") + Mix_GetError();
    // No MixerDevice exists yet whose destructor would do this.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_Init(MIX_INIT_OGG);  // loads the Ogg decoder now; a missing one fails each Ogg load clearly

  std::unique_ptr<MixerDevice> device(new MixerDevice());
  Uint16 format = 0;
  Mix_QuerySpec(&device->frequency_, &format, &device->channels_);
  // 16-bit stereo gives 2 × 2 = 4 bytes per frame.
  device->bytesPerFrame_ = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * device->channels_;
  const char* name = SDL_GetCurrentAudioDriver();
  device->driver_ = name ? name : "";
  device->allocated_ = Mix_AllocateChannels(kFirstChannels);
  return device;
}

MixerDevice::~MixerDevice() {
  HaltStream();
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0) Mix_Quit();  // we were the last user
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioClip> MixerDevice::Load(const std::filesystem::path& file, std::string name,
                                             std::string& error) {
  Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
  if (!chunk) {
    error = Mix_GetError();
    return nullptr;
  }
  // Mix_LoadWAV has converted the samples to the device's format, so the device's frame size and
  // rate apply: 176400 bytes at 4 per frame and 44100 Hz are 44100 frames, or 1 s.
  const std::uint64_t frames =
      bytesPerFrame_ > 0 ? static_cast<std::uint64_t>(chunk->alen) / bytesPerFrame_ : 0;
  const double length = frequency_ > 0 ? static_cast<double>(frames) / frequency_ : 0;
  return std::make_unique<AudioClip>(std::move(name), length, frequency_, channels_, frames, chunk);
}

int MixerDevice::Play(const AudioClip& clip, bool loop, float volume, std::string& error) {
  if (!clip.chunk()) {
    error = "the clip holds no samples";
    return -1;
  }
  for (;;) {
    const int channel = Mix_PlayChannel(-1, clip.chunk(), loop ? -1 : 0);
    if (channel >= 0) {
      // A channel keeps the volume of its previous sound, so each play sets it.
      Mix_Volume(channel, MixerVolume(volume));
      return channel;
    }
    // Every channel busy: make more, up to a limit no game scene should reach.
    int busy = 0;
    for (int c = 0; c < allocated_; ++c) busy += Mix_Playing(c) != 0;
    // With a channel still idle the failure had another cause, and more channels would not help.
    if (busy < allocated_ || allocated_ >= kMostChannels) {
      error = Mix_GetError();
      return -1;
    }
    // Doubles from 32 through 64 and 128 to 256.
    const int more =
        Mix_AllocateChannels(std::min(kMostChannels, std::max(kFirstChannels, allocated_ * 2)));
    // Without growth the loop could go round forever.
    if (more <= allocated_) {
      error = "no free mixer channel";
      return -1;
    }
    allocated_ = more;
  }
}

void MixerDevice::SetVolume(int channel, float volume) {
  Mix_Volume(channel, MixerVolume(volume));
}
void MixerDevice::Pause(int channel) {
  Mix_Pause(channel);
}
void MixerDevice::Resume(int channel) {
  Mix_Resume(channel);
}
void MixerDevice::Halt(int channel) {
  Mix_HaltChannel(channel);
}
bool MixerDevice::IsPlaying(int channel) const {
  return Mix_Playing(channel) != 0;
}
bool MixerDevice::IsPaused(int channel) const {
  return Mix_Paused(channel) != 0;
}

bool MixerDevice::PlayStream(const AudioClip& clip, bool loop, float volume, std::string& error) {
  // Runs first, so a file that fails to load still ends the previous music.
  HaltStream();
  stream_.reset(Mix_LoadMUS(clip.streamFile().string().c_str()));
  if (!stream_) {
    error = Mix_GetError();
    return false;
  }
  Mix_VolumeMusic(MixerVolume(volume));
  if (Mix_PlayMusic(stream_.get(), loop ? -1 : 0) != 0) {
    error = Mix_GetError();
    stream_.reset();
    return false;
  }
  return true;
}

void MixerDevice::SetStreamVolume(float volume) {
  Mix_VolumeMusic(MixerVolume(volume));
}
void MixerDevice::PauseStream() {
  Mix_PauseMusic();
}
void MixerDevice::ResumeStream() {
  Mix_ResumeMusic();
}

void MixerDevice::HaltStream() {
  if (!stream_) return;
  Mix_HaltMusic();  // before the free, which would otherwise wait for a fade
  stream_.reset();
}

// Paused music still counts as playing to SDL_mixer, so a caller that wants audible music asks
// IsStreamPaused too; with no stream both are false.
bool MixerDevice::IsStreamPlaying() const {
  return stream_ && Mix_PlayingMusic() != 0;
}
bool MixerDevice::IsStreamPaused() const {
  return stream_ && Mix_PausedMusic() != 0;
}

}  // namespace engine
