#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class ObjectPool;

// Marks an object made by an ObjectPool, so that whoever is done with it can hand it back.
// Added by ObjectPool::CreateInstance.
class PooledObject : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // The pool that made the object.
  engine::Handle<ObjectPool> pool;
};

}  // namespace game
