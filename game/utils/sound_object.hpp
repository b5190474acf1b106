#pragma once

#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/delayed_calls.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// The sound manager's pooled player.
inline constexpr const char* kSoundObjectPath = "Utils/SoundObject";

// One pooled sound player of the SoundsManager: an AudioSource on the same object that plays
// one clip. A one-shot hands its object back to the pool when the clip is over; the music
// player stays with the manager.
class SoundObject : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  // Seconds a one-shot stays out of the pool after its clip ends.
  static constexpr double kReturnMargin = 0.1;

  engine::Handle<engine::AudioSource> audioSource;  // taken (or added) when created

  // Nothing for a missing clip. Else sets clip, loop and volume and starts it; a one-shot
  // returns the object to its pool clip length + 0.1 s later.
  void Play(std::shared_ptr<const engine::AudioClip> clip, bool loop, float volume);
  // Stops the player and returns the object to its pool (a player without one only stops).
  void DisableSoundObject();

  void Awake() override;

 private:
  engine::AudioSource* Source();

  // The pending return of the current one-shot; a later play or return cancels it, so that a
  // player taken again from the pool is not sent back by the one-shot it played before.
  engine::DelayedCallId pendingReturn_ = 0;
};

}  // namespace game
