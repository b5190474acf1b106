/*
 * Gives components short ways to reach their object and engine, and turns enabling, coroutines and
 * delayed calls into calls on the engine. The methods go through owner_, which starts out null, so
 * they need a component already attached to an object.
 */
#include "engine/core/component.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
Engine& Component::engine() const { return owner_->engine(); }
Log& Component::log() const { return owner_->engine().log(); }
const Time& Component::time() const { return owner_->engine().time(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_->activeInHierarchy() && token_->alive;
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag above is kept even when no handler runs now: Engine::Instantiate reads it later to
  // decide whether OnEnable follows Awake.
  if (!awoken_ || !owner_->activeInHierarchy() || destroying_) return;
  if (enabled)
    engine().CallOnEnable(*this);
  else
    engine().CallOnDisable(*this);
}

RoutineId Component::StartCoroutine(Routine routine) {
  // As game engines do: a routine cannot start on an inactive object.
  if (!owner_->activeInHierarchy() || !token_->alive) return 0;
  return engine().routines().Start(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) { engine().routines().Stop(id); }
void Component::StopAllCoroutines() { engine().routines().StopAll(*this); }

DelayedCallId Component::Invoke(double seconds, std::function<void()> action) {
  return engine().delayedCalls().After(seconds, std::move(action), token_);
}

}  // namespace engine
