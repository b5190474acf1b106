/*
 * Adds up frame time while the object is enabled and, once the limit is reached, hands the object
 * to its pool or destroys it.
 */
#include "game/utils/auto_kill_pooled.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "game/utils/object_pool.hpp"
#include "game/utils/pooled_object.hpp"

namespace game {

void AutoKillPooled::OnEnable() {
  // Start runs once, but a pooled object is enabled again on reuse, so the reset belongs here;
  // otherwise a reused object would end at once.
  accTime = 0;
}

void AutoKillPooled::Start() {
  pooledObject = GetComponent<PooledObject>();
}

void AutoKillPooled::Update() {
  // The call is qualified because the field `time` hides the inherited time().
  accTime += engine::Component::time().deltaTime;
  if (accTime < time) return;
  ObjectPool* pool = pooledObject ? pooledObject->pool.Get() : nullptr;
  if (pool)
    pool->ReturnObject(gameObject());
  else
    engine().Destroy(gameObject());
}

void AutoKillPooled::RegisterType(engine::TypeRegistry& types) {
  types.Register<AutoKillPooled>("AutoKillPooled")
      .Field("time", &AutoKillPooled::time)
      .Field("accTime", &AutoKillPooled::accTime);
}

}  // namespace game
