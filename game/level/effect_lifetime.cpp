/*
 * Start hands the whole object to the engine's Destroy with lifeTime as the delay, so lifeTime has
 * to be set before Start runs.
 */
#include "game/level/effect_lifetime.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"

namespace game {

void EffectLifetime::Start() {
  engine().Destroy(gameObject(), lifeTime);
}

void EffectLifetime::RegisterType(engine::TypeRegistry& types) {
  types.Register<EffectLifetime>("EffectLifetime").Field("lifeTime", &EffectLifetime::lifeTime);
}

}  // namespace game
