#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// An item thrown out of a block (a gold, a booster), a physics body: it leaves with a random
// velocity between minForce and maxForce, does not spin, and goes after timeToLive seconds (0 or
// less: it stays). A return to a check point removes the thrown items right of it.
class SpawnItem : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // Thrown nearly straight up, gone after 5 s (0: it stays until taken).
  float timeToLive = 5;
  engine::Vec2 minForce{-0.5f, 7};
  engine::Vec2 maxForce{0.5f, 8};

  void Start() override;
};

}  // namespace game
