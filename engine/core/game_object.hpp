/*
 * Defines the object that ties a transform and a list of components together, with the template
 * code for adding and finding components. AddComponent works out at compile time which handlers a
 * component type has and passes them as bits to Attach, which stores the component and may wake it
 * at once. Searches go through the transform's parent and child links and read the same component
 * list. Handles share the object's life token, so they can outlive the object.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/transform.hpp"

namespace engine {

class Engine;

// A thing in a scene: a name, a tag, a layer, an active flag, a transform and components.
// Made by Engine::CreateGameObject or Engine::Instantiate; destroyed by Engine::Destroy.
class GameObject {
 public:
  GameObject(Engine& engine, std::string name, std::uint64_t id);
  ~GameObject();
  // Not copyable: the transform is built with a reference to this object and each component points
  // back to it.
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Engine& engine() const { return engine_; }
  std::uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  // True only if this object and its ancestors are active, as last worked out by RefreshActive.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyed_; }
  // Also true while destruction is only pending, so it can turn true before IsDestroyed does.
  bool IsBeingDestroyed() const { return destroyPending_ || destroyed_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  // T may also be a base class, as the test is a dynamic_cast on each component. The one added
  // first wins, and components being destroyed are passed over. The cost grows with the number of
  // components.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroying_) out.push_back(t);
    return out;
  }
  // Depth first, this object included.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // The scene the object belongs to (its root's); 0 for objects kept across loads.
  int sceneId() const;

  const std::shared_ptr<LifeToken>& Token() const { return token_; }

 private:
  friend class Engine;
  friend class PhysicsWorld;
  friend class Transform;

  Component& Attach(std::unique_ptr<Component> component, std::uint8_t hooks);
  void OnParentChanged();
  void RefreshActive(bool parentActive);

  Engine& engine_;
  std::uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // A stored result, not computed on reading. It starts true, which is right for a new object with
  // no parent.
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool destroyed_ = false;
  int sceneId_ = 0;
  Transform transform_;
  // Declared after transform_, so the components are destroyed while the transform still exists.
  std::vector<std::unique_ptr<Component>> components_;
  // Every handler some component in components_ has (the components' hook bits together), so
  // a dispatch can pass over an object none of whose components listens.
  std::uint8_t hooks_ = 0;
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

namespace detail {
// True when T or a base below Component declares the handler: only then does it go on the frame
// lists, or hear of trigger contacts.
template <class T>
constexpr std::uint8_t HooksOf() {
  // A pointer to an inherited member has the type of the class that declares it. If T leaves
  // Update to Component, the types match and the bit stays clear; an override makes them differ. A
  // component with Update and OnTriggerEnter2D gives 1 + 8 = 9. The bits must agree with
  // Component's kHook constants, which Attach tests. A handler must be accessible and not
  // overloaded in T, or taking its address does not compile.
  std::uint8_t h = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= 1;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= 2;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= 4;
  using TriggerHandler = void (Component::*)(Collider2D&);
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter2D), TriggerHandler>) h |= 8;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay2D), TriggerHandler>) h |= 16;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit2D), TriggerHandler>) h |= 32;
  return h;
}
}  // namespace detail

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  // On an active object, Awake and OnEnable can run inside this call, before the caller has the
  // reference. What they need must come through the constructor arguments.
  Attach(std::move(component), detail::HooksOf<T>());
  return ref;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  // An inactive object ends the search for its whole branch, since nothing below it can be active.
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : transform_.children())
    if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_) return out;
  // Parents come before their children, and siblings keep the transform's order.
  for (T* t : GetComponents<T>()) out.push_back(t);
  for (Transform* child : transform_.children())
    for (T* t : child->gameObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  // Starts at this object itself and takes no notice of active flags.
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->gameObject().GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  // Defined here because the body needs GameObject to be complete.
  return owner_->GetComponent<T>();
}

}  // namespace engine
