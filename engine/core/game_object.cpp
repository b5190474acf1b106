/*
 * Keeps a game object's effective active state and tells its components when that state changes. A
 * change of the own flag or of the parent ends in RefreshActive, which walks down the tree. While
 * the engine's awakeSuspended_ is not zero, flags still change but no component handler is called
 * from here.
 */
#include "engine/core/game_object.hpp"

#include "engine/core/engine.hpp"

namespace engine {

GameObject::GameObject(Engine& engine, std::string name, std::uint64_t id)
    : engine_(engine), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
  // Runs before the members are torn down, so handles already read empty while the components are
  // destroyed.
  token_->alive = false;
}

int GameObject::sceneId() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  // Only the root's sceneId_ counts; a child's own value is not read.
  return t->gameObject().sceneId_;
}

Component& GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t hooks) {
  Component& c = *component;
  c.owner_ = this;
  c.hooks_ = hooks;
  constexpr std::uint8_t kTriggerHooks =
      Component::kHookTriggerEnter | Component::kHookTriggerStay | Component::kHookTriggerExit;
  // Counts only trigger handlers new to this object, so it must run before hooks_ takes in the new
  // bits.
  if (hooks & kTriggerHooks & ~hooks_) ++engine_.triggerHandlersGained_;
  hooks_ |= hooks;
  components_.push_back(std::move(component));
  engine_.Register(c);
  if (engine_.awakeSuspended_ == 0 && activeInHierarchy_ && !destroyed_) {
    engine_.CallAwake(c);
    if (c.enabled_ && c.token_->alive) engine_.CallOnEnable(c);
  }
  return c;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  const Transform* parent = transform_.parent();
  // A root is treated as if its parent were active.
  RefreshActive(parent ? parent->gameObject().activeInHierarchy_ : true);
}

void GameObject::OnParentChanged() {
  const Transform* parent = transform_.parent();
  RefreshActive(parent ? parent->gameObject().activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // An unchanged result ends the walk, since the children depend on nothing else from here.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  const bool callHandlers = engine_.awakeSuspended_ == 0 && !destroyed_;
  // Copy: handlers may add components.
  std::vector<Component*> list;
  list.reserve(components_.size());
  for (auto& c : components_) list.push_back(c.get());
  for (Component* c : list) {
    if (!callHandlers || c->destroying_) continue;
    if (now) {
      if (!activeInHierarchy_) break;  // a handler switched us off again
      engine_.CallAwake(*c);
      if (c->enabled_) engine_.CallOnEnable(*c);
    } else {
      engine_.CallOnDisable(*c);
      engine_.routines().StopAll(*c);  // routines end when their object goes inactive
    }
  }
  const std::vector<Transform*> children = transform_.children();
  // Passes the current flag, not `now`, because a handler may have changed it meanwhile.
  for (Transform* child : children) child->gameObject().RefreshActive(activeInHierarchy_);
}

}  // namespace engine
