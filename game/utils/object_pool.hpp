#pragma once

#include <deque>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Recycled copies of one template (sound players, effects). An idle copy is inactive and waits
// in a first-in first-out queue; GetObject hands out the oldest and makes a new copy only when
// none waits; ReturnObject deactivates a copy and queues it again. Every copy carries a
// PooledObject naming this pool.
class ObjectPool : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // Editor values.
  engine::TemplateRef itemTemplate;           // what each copy is made from (a resource path)
  engine::Handle<engine::GameObject> parent;  // where copies are placed; none: the scene root
  int initialSize = 0;                        // copies made when the pool first becomes active

  // The copies waiting to be used, oldest first; never the same one twice.
  std::deque<engine::Handle<engine::GameObject>> instances;

  // The oldest waiting copy, or a new one; active when returned. Null only when the template
  // cannot be made (logged). In debug mode a copy whose animator stands in the state
  // "Collision" is reported ("GetObject=====>error") before it is handed out.
  engine::GameObject* GetObject();
  // Deactivates `obj` and queues it, unless it is queued already.
  void ReturnObject(engine::GameObject& obj);
  // Returns every active copy found under the pool's own object.
  void Reset();
  // A new copy of the template with its PooledObject, under `parent` (keeping its world
  // position); not queued. Null when the template cannot be made (logged).
  engine::GameObject* CreateInstance();

  bool IsQueued(const engine::GameObject& obj) const;

  void Start() override;
};

}  // namespace game
