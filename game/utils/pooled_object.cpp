/*
 * Makes the component known to the type registry by name, with its pool handle registered.
 */
#include "game/utils/pooled_object.hpp"

#include "engine/core/type_registry.hpp"
#include "game/utils/object_pool.hpp"

namespace game {

void PooledObject::RegisterType(engine::TypeRegistry& types) {
  types.Register<PooledObject>("PooledObject").Field("pool", &PooledObject::pool);
}

}  // namespace game
