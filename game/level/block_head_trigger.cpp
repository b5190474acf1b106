#include "game/level/block_head_trigger.hpp"

#include "engine/core/game_object.hpp"
#include "game/level/block.hpp"

namespace game {

void BlockHeadTrigger::Awake() {
  if (block) return;
  if (engine::Transform* parent = transform().parent())
    block = parent->gameObject().GetComponent<Block>();
}

void BlockHeadTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
  if (Block* b = block.Get()) b->HeadHit(other);
}

}  // namespace game
