/*
 * Plays a clip on an audio source of its own object and, for a one-shot, books a delayed call that
 * hands the object back to its pool. pendingReturn_ holds that booking; Play and
 * DisableSoundObject both cancel it first, so at most one return is outstanding.
 */
#include "game/utils/sound_object.hpp"

#include <utility>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "game/utils/object_pool.hpp"
#include "game/utils/pooled_object.hpp"

namespace game {

void SoundObject::Awake() {
  Source();
}

engine::AudioSource* SoundObject::Source() {
  // Finds or adds the source on first use, so Play does not depend on Awake having run.
  if (!audioSource) {
    audioSource = GetComponent<engine::AudioSource>();
    if (!audioSource) audioSource = &gameObject().AddComponent<engine::AudioSource>();
  }
  return audioSource.Get();
}

void SoundObject::Play(std::shared_ptr<const engine::AudioClip> clip, bool loop, float volume) {
  if (!clip) return;
  engine::AudioSource* source = Source();
  if (!source) return;
  if (pendingReturn_) engine().delayedCalls().Kill(std::exchange(pendingReturn_, 0));
  // Read now, because the next line moves the clip away.
  const double length = clip->length();
  source->SetClip(std::move(clip));
  source->SetLoop(loop);
  source->SetVolume(volume);
  source->Play();
  // A 2 s clip goes back after 2.1 s; a looping one books nothing and plays until stopped.
  if (!loop)
    pendingReturn_ = Invoke(length + kReturnMargin, [this] {
      // The booked call is already running, so its id is cleared to keep DisableSoundObject from
      // killing it.
      pendingReturn_ = 0;
      DisableSoundObject();
    });
}

void SoundObject::DisableSoundObject() {
  if (pendingReturn_) engine().delayedCalls().Kill(std::exchange(pendingReturn_, 0));
  if (engine::AudioSource* source = audioSource.Get()) source->Stop();
  const auto* pooled = GetComponent<PooledObject>();
  if (ObjectPool* pool = pooled ? pooled->pool.Get() : nullptr) pool->ReturnObject(gameObject());
}

void SoundObject::RegisterType(engine::TypeRegistry& types) {
  types.Register<SoundObject>("SoundObject")
      .Field("audioSource", &SoundObject::audioSource)
      .Op("DisableSoundObject", &SoundObject::DisableSoundObject);
}

void SoundObject::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<engine::AudioSource>();
  root.AddComponent<SoundObject>();
}

}  // namespace game
