#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace game {

// An item thrown out of a block (a gold, a booster), a physics body: it leaves with a random
// velocity between minForce and maxForce, does not spin, and goes after timeToLive seconds (0 or
// less: it stays). A return to a check point removes the thrown items right of it.
class SpawnItem : public engine::Component {
 public:
  float timeToLive = 5;
  engine::Vec2 minForce{};
  engine::Vec2 maxForce{};

  void Start() override;
};

}  // namespace game
