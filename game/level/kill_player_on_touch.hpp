#pragma once

#include "engine/core/component.hpp"

namespace engine {
class Collider2D;
}

namespace game {

// A kill zone (spikes, thorns): the playing, unshielded player who touches it takes one hit (and
// is then invulnerable for a while); with killEnemies it also removes enemies, with killAnything
// it removes whatever touches it.
class KillPlayerOnTouch : public engine::Component {
 public:
  bool killEnemies = false;
  bool killAnything = false;
  bool killPlayer = true;  // not consulted

  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
