#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Collider2D;
class TypeRegistry;
}  // namespace engine

namespace game {

class Block;

// The thin trigger under a block, on a child of its own so that the player's motion rays (which
// see the block's solid box) never meet it: it hands the colliders that enter it to the block.
class BlockHeadTrigger : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // The block it reports to; the parent's when not set.
  engine::Handle<Block> block;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
