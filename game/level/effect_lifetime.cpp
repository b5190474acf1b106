#include "game/level/effect_lifetime.hpp"

#include "engine/core/engine.hpp"

namespace game {

void EffectLifetime::Start() {
  engine().Destroy(gameObject(), lifeTime);
}

}  // namespace game
