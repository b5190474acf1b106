#pragma once

#include "engine/core/math.hpp"

namespace engine {
class GameObject;
}

namespace game {

// Anything a hit can hurt: the player, the straight shot, blocks, enemies and most bosses.
// Found on an object with GetComponent<ICanTakeDamage>() (the engine casts across to it).
class ICanTakeDamage {
 public:
  // `damage`: how much (hits or health points, by the target's health model); `force`: a push
  // to apply, (0, 0) for none; `instigator`: the object that hit (the player, a projectile, a
  // block), null when nothing in particular did; `hitPoint`: where the hit landed, world units.
  virtual void TakeDamage(float damage, engine::Vec2 force, engine::GameObject* instigator,
                          engine::Vec2 hitPoint) = 0;

 protected:
  ~ICanTakeDamage() = default;
};

}  // namespace game
