/*
 * Throws an item as it starts and schedules its removal. The throw needs a rigid body on the same
 * object; without one only the timer applies.
 */
#include "game/level/spawn_item.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/rigidbody_2d.hpp"

namespace game {

void SpawnItem::Start() {
  if (auto* body = GetComponent<engine::Rigidbody2D>()) {
    body->SetFreezeRotation(true);
    auto& random = engine().random();
    // The axes are drawn separately: by default x from -0.5 to 0.5 and y from 7 to 8.
    body->SetVelocity({random.Range(minForce.x, maxForce.x), random.Range(minForce.y, maxForce.y)});
  }
  if (timeToLive > 0) engine().Destroy(gameObject(), timeToLive);
}

void SpawnItem::RegisterType(engine::TypeRegistry& types) {
  types.Register<SpawnItem>("SpawnItem")
      .Field("timeToLive", &SpawnItem::timeToLive)
      .Field("minForce", &SpawnItem::minForce)
      .Field("maxForce", &SpawnItem::maxForce);
}

}  // namespace game
