/*
 * Answers what a source is playing by arithmetic on the game clock, and mirrors each change to the
 * mixer voices of AudioSystem. Play and PlayOneShot note a start or end time on a source clock
 * that stands still during pauses, and isPlaying and playbackTime compare that clock with those
 * times. The voices are not asked, so a voice of 0 changes nothing in the answers. Disabling and
 * destroying go through Stop, which clears the clip's play and the one-shots.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"

namespace engine {

namespace {
// Game time is a sum of float frame times: a 2 s clip started at 1.0 s may read 2.9999999 s
// at the frame that ends it. A microsecond is far below a frame and far above that rounding.
constexpr double kEpsilon = 1e-6;
}  // namespace

// Looked up at first use and then kept; methods that only adjust voices test system_ instead,
// since no voice can exist before this has run.
AudioSystem& AudioSource::System() {
  if (!system_) system_ = &engine().ModuleOrCreate<AudioSystem>();
  return *system_;
}

// Paused at 5 s and resumed at 8 s, this reads 5 throughout and still 5 at the resume, because
// pausedTotal_ has grown by 3. Stored start and end times therefore need no shifting.
double AudioSource::SourceNow() const {
  return (paused_ ? pauseBegan_ : time().time) - pausedTotal_;
}

bool AudioSource::MainSounding(double now) const {
  if (!playing_) return false;
  return playingLoops_ || now - playStart_ + kEpsilon < playing_->length();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  clip_ = std::move(clip);
}

bool AudioSource::SetClip(std::string_view name) {
  clip_ = name.empty() ? nullptr : System().Clip(name);
  return clip_ != nullptr;
}

std::string AudioSource::clipName() const {
  return clip_ ? clip_->name() : std::string();
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
}

void AudioSource::SetVolume(float volume) {
  // A NaN or infinite volume becomes silence; std::clamp alone would let NaN through.
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (!system_) return;
  system_->SetVolume(voice_, Loudness(1));
  for (const auto& s : oneShots_) system_->SetVolume(s.voice, Loudness(s.scale));
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  // The volume itself stays; this sends the voices their Loudness again, now 0 or restored.
  SetVolume(volume_);
}

void AudioSource::Play() {
  if (!clip_) return;
  if (!isActiveAndEnabled()) {
    log().Print(LogLevel::Warn, "AudioSource on ", gameObject().name(),
                ": cannot play while disabled or inactive");
    return;
  }
  if (paused_) UnPause();
  System().Stop(voice_);
  // The play keeps its own clip and loop setting, so SetClip or SetLoop during it leaves its
  // timing alone.
  playing_ = clip_;
  playingLoops_ = loop_;
  playStart_ = SourceNow();
  voice_ = System().Play(*clip_, loop_, Loudness(1));
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    log().Print(LogLevel::Warn, "AudioSource on ", gameObject().name(),
                ": cannot play while disabled or inactive");
    return;
  }
  const double now = SourceNow();
  // Finished one-shots are dropped when the next one starts, so the list stays short without
  // per-frame work.
  std::erase_if(oneShots_, [now](const OneShot& s) { return s.end <= now + kEpsilon; });
  const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
  const AudioSystem::VoiceId voice = System().Play(*clip, false, Loudness(scale));
  oneShots_.push_back(OneShot{voice, now + clip->length(), scale});
  // A one-shot started while paused waits, paused, with the rest.
  if (paused_) System().Pause(voice);
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
  PlayOneShot(System().Clip(clipName), volumeScale);
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  pauseBegan_ = time().time;
  if (!system_) return;
  system_->Pause(voice_);
  for (const auto& s : oneShots_) system_->Pause(s.voice);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  pausedTotal_ += time().time - pauseBegan_;
  paused_ = false;
  if (!system_) return;
  system_->Resume(voice_);
  for (const auto& s : oneShots_) system_->Resume(s.voice);
}

void AudioSource::Stop() {
  if (paused_) {
    pausedTotal_ += time().time - pauseBegan_;
    paused_ = false;
  }
  if (system_) {
    system_->Stop(voice_);
    for (const auto& s : oneShots_) system_->Stop(s.voice);
  }
  voice_ = 0;
  playing_.reset();
  oneShots_.clear();
}

bool AudioSource::isPlaying() const {
  if (paused_ || !isActiveAndEnabled()) return false;
  const double now = SourceNow();
  if (MainSounding(now)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [now](const OneShot& s) { return now + kEpsilon < s.end; });
}

double AudioSource::playbackTime() const {
  const double now = SourceNow();
  if (!MainSounding(now)) return 0;
  const double elapsed = std::max(0.0, now - playStart_);
  const double length = playing_->length();
  // A 2 s loop asked after 5 s gives 1; a zero length skips fmod, which would give NaN.
  return playingLoops_ && length > 0 ? std::fmod(elapsed, length) : elapsed;
}

void AudioSource::OnEnable() {
  if (playOnEnable && clip_) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace engine
