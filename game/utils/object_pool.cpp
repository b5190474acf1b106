/*
 * Lends out copies of one template and takes them back through a queue of handles. Start fills the
 * queue, GetObject takes from the front and falls back to CreateInstance, and ReturnObject appends
 * at the back. A copy in use is not in the queue, so the pool finds it again only through its
 * PooledObject or through Reset.
 */
#include "game/utils/object_pool.hpp"

#include <algorithm>

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "game/flow/game_manager.hpp"
#include "game/utils/pooled_object.hpp"

namespace game {

void ObjectPool::Start() {
  for (int i = 0; i < initialSize; ++i) {
    engine::GameObject* copy = CreateInstance();
    if (!copy) break;  // the template is missing: logged once is enough
    copy->SetActive(false);
    instances.push_back(copy);
  }
}

engine::GameObject* ObjectPool::CreateInstance() {
  const engine::Template* t = engine().templates().Find(itemTemplate.path);
  if (!t) {
    log().Print(engine::LogLevel::Error, "ObjectPool ", gameObject().name(), ": no template \"",
                itemTemplate.path, "\"");
    return nullptr;
  }
  // A handle, so that a copy outliving the pool does not keep a dangling pointer.
  engine::Handle<ObjectPool> self(this);
  engine::GameObject& copy = engine().Instantiate(
      *t, nullptr, [self](engine::GameObject& o) { o.AddComponent<PooledObject>().pool = self; });
  if (engine::GameObject* under = parent.Get())
    copy.transform().SetParent(&under->transform(), true);
  return &copy;
}

engine::GameObject* ObjectPool::GetObject() {
  engine::GameObject* obj = nullptr;
  // Copies destroyed while they waited (with a scene they were moved into) are skipped.
  while (!obj && !instances.empty()) {
    obj = instances.front().Get();
    instances.pop_front();
    // An object marked for destruction may still be reachable, but must not be lent out.
    if (obj && obj->IsBeingDestroyed()) obj = nullptr;
  }
  if (!obj) obj = CreateInstance();
  if (!obj) return nullptr;
  obj->SetActive(true);
  if (GameManager::isDebugMode) {
    const auto* animator = obj->GetComponent<engine::Animator>();
    if (animator && animator->IsInState("Collision")) log().Warn("GetObject=====>error");
  }
  return obj;
}

bool ObjectPool::IsQueued(const engine::GameObject& obj) const {
  return std::any_of(instances.begin(), instances.end(),
                     [&](const engine::Handle<engine::GameObject>& h) { return h.Get() == &obj; });
}

void ObjectPool::ReturnObject(engine::GameObject& obj) {
  obj.SetActive(false);
  // Without this check a copy returned twice would be queued twice and lent to two users at once.
  if (!IsQueued(obj)) instances.push_back(&obj);
}

void ObjectPool::Reset() {
  // Copies whose parent lies outside this object are not reached.
  for (PooledObject* pooled : gameObject().GetComponentsInChildren<PooledObject>(false))
    ReturnObject(pooled->gameObject());
}

void ObjectPool::RegisterType(engine::TypeRegistry& types) {
  types.Register<ObjectPool>("ObjectPool")
      .Field("itemTemplate", &ObjectPool::itemTemplate)
      .Field("parent", &ObjectPool::parent)
      .Field("initialSize", &ObjectPool::initialSize)
      .Property<int>("queued",
                     [](const ObjectPool& p) { return static_cast<int>(p.instances.size()); })
      .Op("Reset", &ObjectPool::Reset);
}

}  // namespace game
