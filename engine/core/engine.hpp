#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/delayed_calls.hpp"
#include "engine/core/engine_module.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/routine_scheduler.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/resources/template_library.hpp"

namespace engine {

struct EngineConfig {
  std::uint32_t seed = 0;
  LogLevel logLevel = LogLevel::Info;
  bool logToStderr = true;
  float fixedDeltaTime = 0.02f;
  int maxPhysicsStepsPerFrame = 5;
  // A broken registry contract stops the program after its log line (it always logs). Also on
  // when the environment has BRAMBLIX_STRICT_CONTRACTS=1, as the test runs do.
  bool strictContracts = false;
};

// The running game world: objects, components, the frame loop and the engine's services.
// Everything lives in an Engine instance; tests make as many as they like.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Log& log() { return log_; }
  const Time& time() const { return time_; }
  Time& mutableTime() { return time_; }
  Random& random() { return random_; }
  TypeRegistry& types() { return types_; }
  TemplateLibrary& templates() { return templates_; }
  SceneManager& scenes() { return scenes_; }
  RoutineScheduler& routines() { return routines_; }
  DelayedCalls& delayedCalls() { return delayed_; }

  // Objects ----------------------------------------------------------------------------------
  // A new empty object in the active scene (or under `parent`).
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  // A copy of a template, named template name + "(Clone)". `configure` runs after the build and
  // before any Awake (level files set fields there).
  GameObject& Instantiate(const Template& t, Transform* parent = nullptr,
                          const std::function<void(GameObject&)>& configure = {});
  // Looks the template up by resource path; null (and a log line) if there is none.
  GameObject* Instantiate(std::string_view templatePath, Transform* parent = nullptr);
  // Destroyed at the end of the frame (or `delay` seconds of game time later).
  void Destroy(GameObject& object, float delay = 0);
  void Destroy(Component& component);
  // Destroyed now, with OnDisable and OnDestroy; for tools and tests.
  void DestroyImmediate(GameObject& object);
  // Keeps a root object (the root of the given one) alive across scene loads.
  void DontDestroyOnLoad(GameObject& object);

  // Finding. Active objects only, as a game engine's Find does; `includeInactive` widens.
  GameObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;
  std::vector<GameObject*> RootObjects() const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  // Components of any live object, in creation order.
  const std::vector<Component*>& AllComponents() const { return all_; }
  std::size_t ObjectCount() const { return objects_.size(); }
  // How many times an object got a component with a kind of trigger handler (enter, stay or
  // exit) none of its components had: who listens may be remembered until this changes.
  std::uint64_t triggerHandlersGained() const { return triggerHandlersGained_; }

  // The frame --------------------------------------------------------------------------------
  void Frame(float deltaTime);
  // Reported to every active component (and to the modules).
  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();
  bool quitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // Modules ----------------------------------------------------------------------------------
  template <class T>
  T& AddModule(std::unique_ptr<T> module);
  template <class T>
  T* Module() const;
  // The module of type T, made (from this engine) the first time it is asked for.
  template <class T>
  T& ModuleOrCreate();

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;

  void Register(Component& c);
  void AwakeAndEnable(GameObject& root);
  void CallAwake(Component& c);
  void CallOnEnable(Component& c);
  void CallOnDisable(Component& c);
  void RunStarts();
  void RunFixedUpdates();
  template <class Fn>
  void ForEachUpdatable(std::vector<Component*>& list, Fn&& fn);
  void ProcessDestroys();
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& c);
  void UnloadScene(int sceneId);
  void Compact();

  EngineConfig config_;
  Log log_;
  Time time_;
  Random random_;
  TypeRegistry types_;
  TemplateLibrary templates_;
  RoutineScheduler routines_;
  DelayedCalls delayed_;
  SceneManager scenes_;

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null once destroyed
  std::vector<Component*> all_;
  std::vector<Component*> updates_, lateUpdates_, fixedUpdates_, pendingStart_;
  std::vector<GameObject*> pendingDestroy_;
  std::vector<Component*> pendingComponentDestroy_;
  std::uint64_t nextObjectId_ = 1;
  int awakeSuspended_ = 0;
  std::uint64_t triggerHandlersGained_ = 0;
  bool needsCompact_ = false;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;

  std::vector<std::unique_ptr<EngineModule>> modules_;
  std::map<std::type_index, EngineModule*> moduleByType_;
};

template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
  for (Component* c : all_) {
    if (!c || c->destroying_) continue;
    if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (Component* c : all_) {
    if (!c || c->destroying_) continue;
    if (!includeInactive && !c->gameObject().activeInHierarchy()) continue;
    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
  }
  return out;
}

template <class T>
T& Engine::AddModule(std::unique_ptr<T> module) {
  T& ref = *module;
  moduleByType_[std::type_index(typeid(T))] = module.get();
  modules_.push_back(std::move(module));
  return ref;
}

template <class T>
T* Engine::Module() const {
  auto it = moduleByType_.find(std::type_index(typeid(T)));
  return it == moduleByType_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
T& Engine::ModuleOrCreate() {
  if (T* m = Module<T>()) return *m;
  return AddModule(std::make_unique<T>(*this));
}

}  // namespace engine
