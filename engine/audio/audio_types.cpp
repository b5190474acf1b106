/*
 * Binds strings to AudioSource's members in one chained registration. Clip, loop, volume and mute
 * are written through the same setters that C++ code uses, so clamping and voice updates apply
 * here too. Data and callers refer to these strings, so renaming one breaks them.
 */
#include "engine/audio/audio_types.hpp"

#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/type_registry.hpp"

namespace engine {

// The clip travels as its name: writing an unknown one leaves the source without a clip, and
// reading then gives an empty string. Properties given a single lambda have only a getter.
void RegisterAudioTypes(TypeRegistry& registry) {
  registry.Register<AudioSource>("AudioSource")
      .Property<std::string>(
          "clip", [](const AudioSource& s) { return s.clipName(); },
          [](AudioSource& s, std::string name) { s.SetClip(name); })
      .Property<bool>(
          "loop", [](const AudioSource& s) { return s.loop(); },
          [](AudioSource& s, bool loop) { s.SetLoop(loop); })
      .Property<float>(
          "volume", [](const AudioSource& s) { return s.volume(); },
          [](AudioSource& s, float volume) { s.SetVolume(volume); })
      .Property<bool>(
          "mute", [](const AudioSource& s) { return s.mute(); },
          [](AudioSource& s, bool mute) { s.SetMute(mute); })
      .Field("playOnEnable", &AudioSource::playOnEnable)
      .Property<bool>("isPlaying", [](const AudioSource& s) { return s.isPlaying(); })
      .Property<double>("time", [](const AudioSource& s) { return s.playbackTime(); })
      .Property<double>("clipLength", [](const AudioSource& s) { return s.clipLength(); })
      .Op("Play", &AudioSource::Play)
      .Op("Pause", &AudioSource::Pause)
      .Op("UnPause", &AudioSource::UnPause)
      .Op("Stop", &AudioSource::Stop);
}

}  // namespace engine
