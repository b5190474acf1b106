#pragma once

#include "engine/core/component.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// A short-lived effect (a pick-up's sparkle): its object goes lifeTime seconds after it wakes.
class EffectLifetime : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  float lifeTime = 0.5f;

  void Start() override;
};

}  // namespace game
