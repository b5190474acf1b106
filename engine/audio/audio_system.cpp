/*
 * Turns clip names into cached clips and hands out voice numbers for what the mixer plays. Clip
 * resolves and reads a file once; Play decodes or streams it, then records a fresh voice as owner
 * of the channel or of the single stream. Later calls look that owner up, so a voice whose channel
 * has been taken over matches nothing. Without a device Play returns 0, and the voice calls ignore
 * 0, which keeps device_ from being used while null.
 */
#include "engine/audio/audio_system.hpp"

#include <algorithm>

#include "engine/audio/audio_file_info.hpp"
#include "engine/audio/mixer_device.hpp"
#include "engine/core/engine.hpp"
#include "engine/platform/platform_services.hpp"

namespace engine {

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
  const auto* platform = engine.Module<PlatformServices>();
  if (platform && !platform->headless)
    OpenDevice({});
  else
    engine_.log().Info("audio: headless run, sound is timed but silent");
}

AudioSystem::AudioSystem(Engine& engine, AudioBackend wanted, std::string driver)
    : engine_(engine) {
  if (wanted == AudioBackend::Mixer)
    OpenDevice(driver);
  else
    engine_.log().Info("audio: silent backend, sound is timed but silent");
}

AudioSystem::~AudioSystem() {
  // Clips still held elsewhere free their samples with the device closed, which SDL_mixer allows.
  clips_.clear();
  device_.reset();
}

void AudioSystem::OpenDevice(const std::string& driver) {
  std::string error;
  device_ = MixerDevice::Open(driver, error);
  if (device_) {
    engine_.log().Print(LogLevel::Info, "audio: ", device_->driverName(), " at ",
                        device_->frequency(), " Hz, ", device_->channels(), " channels");
    channelOwner_.assign(static_cast<std::size_t>(device_->channelCount()), 0);
  } else {
    engine_.log().Print(LogLevel::Info, "audio: ", error, "; sound is timed but silent");
  }
}

void AudioSystem::SetResourceRoot(const ResourceRoot* root) {
  root_ = root;
  // Names that failed under the old root may be found under the new one.
  std::erase_if(clips_, [](const auto& entry) { return !entry.second; });
}

const ResourceRoot& AudioSystem::Root() const {
  if (root_) return *root_;
  if (const auto* platform = engine_.Module<PlatformServices>(); platform && platform->resources)
    return *platform->resources;
  return fallback_;
}

std::shared_ptr<const AudioClip> AudioSystem::Clip(std::string_view name) {
  // A stored null counts as found: a name that failed is not tried again until SetResourceRoot
  // drops it.
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  auto clip = LoadClip(name);
  clips_.emplace(std::string(name), clip);
  return clip;
}

// With a device, a clip over the limit keeps its path for streaming, a shorter one keeps it for
// Decode at first play, and one whose header cannot be read is decoded at once. Without a device
// the header is the only source of the length, so an unreadable one fails.
std::shared_ptr<const AudioClip> AudioSystem::LoadClip(std::string_view name) {
  std::string error;
  // The name alone must be a plain resource path: "../x" may not climb out of Audio/.
  if (!ResourceRoot::IsWellFormed(name, &error)) {
    engine_.log().Print(LogLevel::Error, "audio clip \"", name, "\": ", error);
    return nullptr;
  }
  std::string found;
  const auto file = Root().Resolve("Audio/" + std::string(name), &found, &error);
  if (!file) {
    engine_.log().Print(LogLevel::Warn, "audio clip \"", name, "\": ", error);
    return nullptr;
  }
  // Checked on the resolved name, since the requested one may have no extension.
  if (!found.ends_with(".ogg") && !found.ends_with(".wav")) {
    engine_.log().Print(LogLevel::Error, "audio clip ", found, ": not an .ogg or .wav file");
    return nullptr;
  }
  auto info = AudioFileInfo::Read(*file, error);
  if (device_) {
    if (info && info->length > kStreamLongerThan)
      return std::make_shared<const AudioClip>(std::string(name), info->length, info->frequency,
                                               info->channels, info->frames, nullptr, *file);
    if (info) {
      auto clip = std::make_shared<AudioClip>(std::string(name), info->length, info->frequency,
                                              info->channels, info->frames);
      clip->decodeFile_ = *file;
      return clip;
    }
    // Short clips are decoded, also the odd encoding the header reader does not know.
    if (auto clip = device_->Load(*file, std::string(name), error)) return clip;
  } else if (info) {
    return std::make_shared<const AudioClip>(std::string(name), info->length, info->frequency,
                                             info->channels, info->frames);
  }
  engine_.log().Print(LogLevel::Error, "audio clip ", found, ": ", error);
  return nullptr;
}

// Voice numbers are not reused, so one held after its channel went to another voice gives -1
// rather than reaching the new sound.
int AudioSystem::ChannelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  for (std::size_t c = 0; c < channelOwner_.size(); ++c)
    if (channelOwner_[c] == voice) return static_cast<int>(c);
  return -1;
}

// Needs a device. Load builds a temporary clip, and its samples move into the shared one, so all
// holders of this clip have them from then on. Length and frames remain those read from the file's
// header.
bool AudioSystem::Decode(const AudioClip& clip) {
  std::string error;
  auto decoded = device_->Load(clip.decodeFile_, clip.name(), error);
  if (!decoded || !decoded->chunk_) {
    engine_.log().Print(LogLevel::Error, "audio clip ", clip.decodeFile_.string(), ": ", error);
    clip.decodeFile_.clear();  // told once; the clip stays silent
    return false;
  }
  clip.chunk_ = decoded->chunk_;
  // Only one clip may own the chunk, so the temporary gives it up before it is destroyed.
  decoded->chunk_ = nullptr;
  clip.decodeFile_.clear();
  return true;
}

AudioSystem::VoiceId AudioSystem::Play(const AudioClip& clip, bool loop, float volume) {
  if (!device_) return 0;
  if (!clip.chunk() && !clip.decodeFile().empty() && !Decode(clip)) return 0;
  std::string error;
  if (clip.streamed()) {
    if (!device_->PlayStream(clip, loop, volume, error)) {
      engine_.log().Print(LogLevel::Warn, "audio: cannot stream ", clip.name(), ": ", error);
      return 0;
    }
    streamPausedForBackground_ = false;
    // Replacing the owner cuts off the earlier stream's voice: its Stop or Pause no longer touches
    // the music.
    return streamOwner_ = nextVoice_++;
  }
  const int channel = device_->Play(clip, loop, volume, error);
  if (channel < 0) {
    engine_.log().Print(LogLevel::Warn, "audio: cannot play ", clip.name(), ": ", error);
    return 0;
  }
  // The device may have grown during this play: when a 33rd sound takes 32 channels to 64, it can
  // get index 32, past the end of a 32-entry table.
  if (static_cast<std::size_t>(device_->channelCount()) > channelOwner_.size())
    channelOwner_.resize(static_cast<std::size_t>(device_->channelCount()), 0);
  // The channel's earlier voice (finished, since the mixer only reuses idle channels) loses it.
  const VoiceId voice = nextVoice_++;
  channelOwner_[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

void AudioSystem::SetVolume(VoiceId voice, float volume) {
  // The test for 0 matters: streamOwner_ is also 0 when there is no stream, and voice 0 would then
  // match.
  if (voice != 0 && voice == streamOwner_) {
    device_->SetStreamVolume(volume);
    return;
  }
  if (const int c = ChannelOf(voice); c >= 0) device_->SetVolume(c, volume);
}

void AudioSystem::Pause(VoiceId voice) {
  if (voice != 0 && voice == streamOwner_) {
    device_->PauseStream();
    streamPausedForBackground_ = false;
    return;
  }
  if (const int c = ChannelOf(voice); c >= 0) {
    device_->Pause(c);
    std::erase(pausedForBackground_, c);  // paused by the game: stays paused on return
  }
}

void AudioSystem::Resume(VoiceId voice) {
  if (voice != 0 && voice == streamOwner_) {
    device_->ResumeStream();
    return;
  }
  if (const int c = ChannelOf(voice); c >= 0) device_->Resume(c);
}

void AudioSystem::Stop(VoiceId voice) {
  if (voice != 0 && voice == streamOwner_) {
    device_->HaltStream();
    streamOwner_ = 0;
    streamPausedForBackground_ = false;
    return;
  }
  if (const int c = ChannelOf(voice); c >= 0) {
    device_->Halt(c);
    // With the slot released and the channel off the background list, a return to the foreground
    // does not resume it for a stopped voice.
    channelOwner_[static_cast<std::size_t>(c)] = 0;
    std::erase(pausedForBackground_, c);
  }
}

// Pauses what is sounding and remembers it, so that the return resumes just that and leaves alone
// what the game had paused. A second pause in a row adds nothing, as the channels are then already
// paused.
void AudioSystem::OnApplicationPause(Engine&, bool paused) {
  if (!device_) return;
  if (paused) {
    for (std::size_t c = 0; c < channelOwner_.size(); ++c) {
      const int channel = static_cast<int>(c);
      // SDL_mixer counts a paused channel as playing, so both questions are needed.
      if (channelOwner_[c] == 0 || !device_->IsPlaying(channel) || device_->IsPaused(channel))
        continue;
      device_->Pause(channel);
      pausedForBackground_.push_back(channel);
    }
    if (streamOwner_ != 0 && device_->IsStreamPlaying() && !device_->IsStreamPaused()) {
      device_->PauseStream();
      streamPausedForBackground_ = true;
    }
  } else {
    for (int channel : pausedForBackground_) device_->Resume(channel);
    pausedForBackground_.clear();
    if (streamPausedForBackground_) device_->ResumeStream();
    streamPausedForBackground_ = false;
  }
}

}  // namespace engine
