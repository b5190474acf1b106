#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// A boss's health bar: the foreground bar's width follows currentHealth / maxHealth. The boss
// writes both numbers.
class HealthBarEnemy : public engine::Component {
 public:
  engine::Handle<engine::GameObject> forceGroundSprite;
  float maxHealth = 1;
  float currentHealth = 1;

  static void RegisterType(engine::TypeRegistry& types);

  void Update() override;
};

}  // namespace game
