#pragma once

#include "engine/core/component.hpp"

namespace engine {
class Collider2D;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// A kill zone (spikes, thorns): the playing, unshielded player who touches it takes one hit (and
// is then invulnerable for a while); with killEnemies it also removes enemies, with killAnything
// it removes whatever touches it.
class KillPlayerOnTouch : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  bool killEnemies = false;
  bool killAnything = false;
  bool killPlayer = true;  // not consulted

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
