#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/component.hpp"

namespace engine {

// A sound player on an object: one clip played (optionally looped) with Play, and any number
// of overlapping one-shots with PlayOneShot.
//
// Timing is on the game clock, the same on every backend: a clip plays for its length from the
// game time of Play (a looped one until stopped), pauses hold it where it is, and isPlaying()
// and playbackTime() are answered from that, so a headless run sees a 2 s clip playing for 2 s. It
// needs no per-frame work: everything is computed when asked.
//
// Disabling the source or deactivating its object stops it, as destroying it does; with
// `playOnEnable` it plays its clip each time it becomes enabled.
class AudioSource : public Component {
 public:
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip);
  // The clip of that name from the AudioSystem; false (and no clip) when there is none.
  bool SetClip(std::string_view name);
  // Empty without a clip.
  std::string clipName() const;

  bool loop() const { return loop_; }
  void SetLoop(bool loop);  // takes effect at the next Play
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to [0, 1]; applies at once
  bool mute() const { return mute_; }
  void SetMute(bool mute);  // silences it without stopping its clock

  bool playOnEnable = false;

  // Plays the clip from its start (restarting it, and unpausing the source).
  void Play();
  // Plays `clip` once over whatever else plays, at volume × `volumeScale`; the source's own
  // clip and time are untouched.
  void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1);
  void PlayOneShot(std::string_view clipName, float volumeScale = 1);
  void Pause();
  void UnPause();
  void Resume() { UnPause(); }
  // Stops the clip and every one-shot.
  void Stop();

  // The clip or a one-shot is sounding (not while paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the clip's current play (within the loop for a looped clip); 0 when stopped.
  // (A game engine calls this the source's "time"; here time() is the engine clock.)
  double playbackTime() const;
  // The clip's length in seconds; 0 without a clip.
  double clipLength() const { return clip_ ? clip_->length() : 0; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct OneShot {
    AudioSystem::VoiceId voice;
    double end;  // on the source clock
    float scale;
  };
  AudioSystem& System();
  // Game time less the time spent paused: what the clips' progress is measured on.
  double SourceNow() const;
  bool MainSounding(double now) const;
  float Loudness(float scale) const { return mute_ ? 0.0f : volume_ * scale; }

  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;

  AudioSystem* system_ = nullptr;
  bool paused_ = false;
  double pauseBegan_ = 0;   // game time
  double pausedTotal_ = 0;  // game seconds spent paused
  // The clip's current play.
  std::shared_ptr<const AudioClip> playing_;
  bool playingLoops_ = false;
  double playStart_ = 0;  // source clock
  AudioSystem::VoiceId voice_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
