/*
 * Runs the game world: creates objects, wakes and starts their components, drives them frame by
 * frame and tears them down. Register sorts components into per-frame lists by their hook bits,
 * and Frame walks those lists in between the work of modules, routines, delayed calls and scenes.
 * Destroying goes in stages: Destroy queues, ProcessDestroys runs the last handlers and marks
 * things dead, and Compact frees them. The lists hold raw pointers, so memory must not be freed
 * while handlers are still being called from them.
 */
#include "engine/core/engine.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <unordered_set>

namespace engine {

Engine::Engine(EngineConfig config)
    : config_(config),
      log_(config.logLevel, config.logToStderr),
      random_(config.seed),
      routines_(time_, log_),
      delayed_(time_),
      scenes_(*this) {
  time_.fixedDeltaTime = config.fixedDeltaTime;
  const char* strictFromEnvironment = std::getenv("BRAMBLIX_STRICT_CONTRACTS");
  const bool strict = config.strictContracts ||
                      (strictFromEnvironment && std::string_view(strictFromEnvironment) == "1");
  types_.SetContractHandler([this, strict](const std::string& message) {
    log_.Print(LogLevel::Error, "TypeRegistry: ", message);
    if (!strict) return;
    std::fprintf(stderr, "TypeRegistry: %s\n(a broken registry contract stops strict runs)\n",
                 message.c_str());
    std::abort();
  });
}

Engine::~Engine() {
  // Everything goes with its handlers, so components can let go of what they hold.
  std::vector<GameObject*> roots = RootObjects();
  for (GameObject* root : roots) DestroyNow(*root);
  Compact();
  modules_.clear();
}

// Objects --------------------------------------------------------------------------------------

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), nextObjectId_++));
  GameObject& object = *objects_.back();
  object.sceneId_ = scenes_.activeSceneId();
  if (parent) object.transform().SetParent(parent, false);
  return object;
}

GameObject& Engine::Instantiate(const Template& t, Transform* parent,
                                const std::function<void(GameObject&)>& configure) {
  // New objects are appended, so those from this index on were made during this call. A nested
  // Instantiate takes the count from 2 back to 1 and skips its own wake loop; the outer call's
  // range covers its objects.
  const std::size_t firstNew = objects_.size();
  // Held back while the template builds; released even if a builder throws, so later objects
  // still wake.
  struct SuspendAwake {
    int& count;
    explicit SuspendAwake(int& c) : count(c) { ++count; }
    ~SuspendAwake() { --count; }
  };
  std::optional<SuspendAwake> suspended(std::in_place, awakeSuspended_);
  GameObject& root = CreateGameObject(t.name + "(Clone)", parent);
  if (t.build) t.build(root);
  if (configure) configure(root);
  suspended.reset();
  if (awakeSuspended_ == 0) {
    // Every object made while building: Awake and OnEnable once all fields are in place.
    std::vector<Handle<GameObject>> made;
    for (std::size_t i = firstNew; i < objects_.size(); ++i)
      if (objects_[i]) made.emplace_back(objects_[i].get());
    // Handles, not plain pointers, because an Awake here may destroy an object that is still
    // waiting its turn.
    for (auto& h : made) {
      if (!h || !h->activeInHierarchy()) continue;
      // Copied first, since a handler may add components to the object while this loop runs.
      std::vector<Component*> list;
      for (auto& c : h->components_) list.push_back(c.get());
      for (Component* c : list) {
        if (c->destroying_ || !h->activeInHierarchy()) continue;
        CallAwake(*c);
        if (c->enabled_) CallOnEnable(*c);
      }
    }
  }
  return root;
}

GameObject* Engine::Instantiate(std::string_view templatePath, Transform* parent) {
  const Template* t = templates_.Find(templatePath);
  if (!t) {
    log_.Print(LogLevel::Warn, "no template at \"", templatePath, "\"");
    return nullptr;
  }
  return &Instantiate(*t, parent);
}

void Engine::Destroy(GameObject& object, float delay) {
  if (object.IsBeingDestroyed()) return;
  if (delay > 0) {
    Handle<GameObject> h(&object);
    delayed_.After(delay, [this, h] {
      if (h) Destroy(*h.Get());
    });
    return;
  }
  object.destroyPending_ = true;
  pendingDestroy_.push_back(&object);
}

void Engine::Destroy(Component& component) {
  if (component.destroying_) return;
  component.destroying_ = true;
  pendingComponentDestroy_.push_back(&component);
}

void Engine::DestroyImmediate(GameObject& object) {
  if (object.destroyed_) return;
  DestroyNow(object);
  needsCompact_ = true;
}

void Engine::DontDestroyOnLoad(GameObject& object) {
  // UnloadScene compares only a root's id with the scene being unloaded, so 0 on the root keeps
  // its whole subtree through the unloading of any other id.
  object.transform().root()->gameObject().sceneId_ = 0;
}

GameObject* Engine::Find(std::string_view nameOrPath, bool includeInactive) const {
  const auto slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    // A path from a scene root.
    const std::string_view head = nameOrPath.substr(0, slash);
    for (const auto& o : objects_) {
      if (!o || o->destroyed_ || o->transform().parent() || o->name() != head) continue;
      // For "HUD/Bar/Icon" the head is "HUD" and "Bar/Icon" is looked up under it; if that fails,
      // the next root of the same name is tried.
      Transform* t = o->transform().Find(nameOrPath.substr(slash + 1));
      if (t && (includeInactive || t->gameObject().activeInHierarchy())) return &t->gameObject();
    }
    return nullptr;
  }
  for (const auto& o : objects_) {
    if (!o || o->destroyed_ || o->name() != nameOrPath) continue;
    if (includeInactive || o->activeInHierarchy()) return o.get();
  }
  return nullptr;
}

std::vector<GameObject*> Engine::RootObjects() const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o && !o->destroyed_ && !o->transform().parent()) out.push_back(o.get());
  return out;
}

// Lifecycle ------------------------------------------------------------------------------------

void Engine::Register(Component& c) {
  all_.push_back(&c);
  // A mask of 5 (1 + 4) puts the component in the Update and FixedUpdate lists and leaves it out
  // of the LateUpdate one.
  if (c.hooks_ & Component::kHookUpdate) updates_.push_back(&c);
  if (c.hooks_ & Component::kHookLateUpdate) lateUpdates_.push_back(&c);
  if (c.hooks_ & Component::kHookFixedUpdate) fixedUpdates_.push_back(&c);
  pendingStart_.push_back(&c);
}

void Engine::CallAwake(Component& c) {
  if (c.awoken_) return;
  c.awoken_ = true;
  c.Awake();
}

void Engine::CallOnEnable(Component& c) {
  if (c.onEnableCalled_ || !c.token_->alive) return;
  c.onEnableCalled_ = true;
  c.OnEnable();
}

void Engine::CallOnDisable(Component& c) {
  if (!c.onEnableCalled_) return;
  c.onEnableCalled_ = false;
  c.OnDisable();
}

namespace {
// A component not yet started is skipped, which keeps Update and the like from coming before
// Start.
inline bool Runnable(const Component* c) {
  return c && c->started() && c->enabled() && c->Token()->alive &&
         c->gameObject().activeInHierarchy();
}
}  // namespace

template <class Fn>
void Engine::ForEachUpdatable(std::vector<Component*>& list, Fn&& fn) {
  // By index: handlers may add components (they wait for their Start) while we go.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (Runnable(c)) fn(*c);
  }
}

void Engine::RunStarts() {
  // The size is read again each time round, so a component registered by a Start gets its own in
  // the same pass if it is ready. Handled slots are set to null and swept at the end, which keeps
  // the indexes steady.
  for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c) continue;
    if (!c->token_->alive) {
      pendingStart_[i] = nullptr;
      continue;
    }
    if (!c->awoken_ || !c->enabled_ || !c->owner_->activeInHierarchy()) continue;
    pendingStart_[i] = nullptr;
    c->started_ = true;
    c->Start();
  }
  std::erase(pendingStart_, nullptr);
}

void Engine::RunFixedUpdates() {
  ForEachUpdatable(fixedUpdates_, [](Component& c) { c.FixedUpdate(); });
}

void Engine::Frame(float deltaTime) {
  time_.deltaTime = deltaTime;
  time_.time += deltaTime;
  time_.realtimeSinceStartup += deltaTime;
  ++time_.frameCount;

  for (auto& m : modules_) m->OnFrameBegin(*this);
  RunStarts();

  // With a fixed step of 0.02 s, a 0.05 s frame runs two steps and carries 0.01 s over; another
  // such frame then has 0.06 s and runs three.
  fixedAccumulator_ += deltaTime;
  int steps = 0;
  // A small tolerance keeps 1/60 s frames from drifting a step late through rounding.
  while (fixedAccumulator_ + 1e-7 >= time_.fixedDeltaTime) {
    // At the default cap of 5, a 0.5 s frame simulates 0.1 s and drops the other 0.4 s.
    if (steps == config_.maxPhysicsStepsPerFrame) {
      fixedAccumulator_ = 0;  // too far behind: drop the rest rather than spiral
      break;
    }
    time_.inFixedStep = true;
    time_.fixedTime += time_.fixedDeltaTime;
    RunFixedUpdates();
    for (auto& m : modules_) m->OnPhysicsStep(*this, time_.fixedDeltaTime);
    time_.inFixedStep = false;
    fixedAccumulator_ -= time_.fixedDeltaTime;
    ++steps;
  }

  ForEachUpdatable(updates_, [](Component& c) { c.Update(); });
  routines_.TickFrame();
  // Comes after Update, so a zero-delay call made there fires in this same frame, while one made
  // in LateUpdate waits for the next.
  delayed_.Tick();
  ForEachUpdatable(lateUpdates_, [](Component& c) { c.LateUpdate(); });
  routines_.TickEndOfFrame();

  // Finishes this frame's destroys before the scene work; the second pass takes what that work
  // queued, so none of it reaches OnRender.
  ProcessDestroys();
  scenes_.ProcessPending();
  ProcessDestroys();

  for (auto& m : modules_) m->OnRender(*this);
}

void Engine::SendApplicationPause(bool paused) {
  for (auto& m : modules_) m->OnApplicationPause(*this, paused);
  // A copy, because a handler that adds a component makes all_ grow during the walk.
  const std::vector<Component*> list = all_;
  for (Component* c : list)
    if (c->token_->alive && c->awoken_ && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Engine::SendApplicationFocus(bool focused) {
  const std::vector<Component*> list = all_;
  for (Component* c : list)
    if (c->token_->alive && c->awoken_ && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
}

void Engine::SendApplicationQuit() {
  const std::vector<Component*> list = all_;
  for (Component* c : list)
    if (c->token_->alive && c->awoken_ && c->isActiveAndEnabled()) c->OnApplicationQuit();
  for (auto& m : modules_) m->OnApplicationQuit(*this);
  quitRequested_ = true;
}

// Destruction ----------------------------------------------------------------------------------

void Engine::DestroyComponentNow(Component& c) {
  if (!c.token_->alive) return;
  c.destroying_ = true;
  if (c.owner_->activeInHierarchy()) CallOnDisable(c);
  routines_.StopAll(c);
  delayed_.KillOwnedBy(c.token_);
  if (c.awoken_) c.OnDestroy();
  // The token dies last, so the handlers above still see a live component; from here on the frame
  // lists skip it until Compact removes it.
  c.token_->alive = false;
  needsCompact_ = true;
}

void Engine::DestroyNow(GameObject& object) {
  if (object.destroyed_) return;
  // The whole subtree, parents before children.
  std::vector<GameObject*> tree{&object};
  // The vector grows while it is walked: a root A with children B and C, and D under B, gives A,
  // B, C, D.
  for (std::size_t i = 0; i < tree.size(); ++i)
    for (Transform* child : tree[i]->transform().children()) tree.push_back(&child->gameObject());
  for (GameObject* o : tree) o->destroyPending_ = true;
  // OnDisable goes through the whole subtree before the first OnDestroy, and objects are marked
  // destroyed only after both, so handlers can still reach the rest of the tree.
  for (GameObject* o : tree)
    if (o->activeInHierarchy())
      for (auto& c : o->components_)
        if (c->token_->alive) CallOnDisable(*c);
  for (GameObject* o : tree) {
    for (auto& c : o->components_) {
      if (!c->token_->alive) continue;
      c->destroying_ = true;
      routines_.StopAll(*c);
      delayed_.KillOwnedBy(c->token_);
      if (c->awoken_) c->OnDestroy();
      c->token_->alive = false;
    }
  }
  for (GameObject* o : tree) {
    o->destroyed_ = true;
    o->token_->alive = false;
    delayed_.KillOwnedBy(o->token_);
  }
  object.transform().DetachFromParent();
  needsCompact_ = true;
}

void Engine::ProcessDestroys() {
  // Handlers may queue further destroys, so the queues are swapped out and the loop runs until
  // both stay empty. Compact waits until then, as it frees objects the queues may still point to.
  while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
    std::vector<GameObject*> objects;
    objects.swap(pendingDestroy_);
    std::vector<Component*> components;
    components.swap(pendingComponentDestroy_);
    for (Component* c : components) DestroyComponentNow(*c);
    for (GameObject* o : objects) DestroyNow(*o);
  }
  if (needsCompact_) Compact();
}

void Engine::UnloadScene(int sceneId) {
  for (GameObject* root : RootObjects())
    if (root->sceneId_ == sceneId) DestroyNow(*root);
  ProcessDestroys();
}

void Engine::Compact() {
  needsCompact_ = false;
  auto dead = [](Component* c) { return !c || !c->token_->alive; };
  // The lists go first: the test reads each component's token, which would be freed memory once
  // components_ and objects_ below are trimmed.
  std::erase_if(all_, dead);
  std::erase_if(updates_, dead);
  std::erase_if(lateUpdates_, dead);
  std::erase_if(fixedUpdates_, dead);
  std::erase_if(pendingStart_, dead);
  for (auto& o : objects_) {
    if (!o || o->destroyed_) continue;
    if (std::erase_if(o->components_,
                      [](const std::unique_ptr<Component>& c) { return !c->token_->alive; }) == 0)
      continue;
    // Rebuilt from the components left: with masks 1 and 9 the object had 9, and losing the second
    // leaves 1.
    o->hooks_ = 0;
    for (const auto& c : o->components_) o->hooks_ |= c->hooks_;
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o || o->destroyed_; });
}

}  // namespace engine
