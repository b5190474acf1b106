/*
 * Passes each collider that enters the trigger on to HeadHit of its block, which is the one
 * already set or, failing that, the Block found on the parent when the trigger wakes.
 */
#include "game/level/block_head_trigger.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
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

void BlockHeadTrigger::RegisterType(engine::TypeRegistry& types) {
  types.Register<BlockHeadTrigger>("BlockHeadTrigger").Field("block", &BlockHeadTrigger::block);
}

}  // namespace game
