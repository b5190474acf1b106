#pragma once

#include "engine/core/math.hpp"

namespace game {

// A boss that sends the level's chasing stones its own way (the monkey rolls them the way it
// faces). A ChasingStone appearing while such a boss is at the scene's root rolls along
// ChasingStoneDirection() instead of at the player.
// Found on an object with GetComponent<IChasingStoneAim>() (the engine casts across to it).
class IChasingStoneAim {
 public:
  // The unit direction a stone appearing now rolls along.
  virtual engine::Vec2 ChasingStoneDirection() const = 0;

 protected:
  ~IChasingStoneAim() = default;
};

}  // namespace game
