#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/delayed_calls.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/routine_scheduler.hpp"

namespace engine {

class Collider2D;
class Engine;
class GameObject;
class Log;
class Transform;
struct Time;

// A behaviour attached to a GameObject. The engine calls the handlers below; each says when.
// Handlers are public so the engine can tell at compile time which ones a type overrides and
// keep per-frame lists of only those.
class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // Once, when the object is first active in the hierarchy (at creation when it is), before
  // any other handler and even when the component is disabled.
  virtual void Awake() {}
  // Each time the component becomes enabled while its object is active in the hierarchy.
  virtual void OnEnable() {}
  // Once, before the first Update, the first frame the component is enabled and active.
  virtual void Start() {}
  // Every frame while enabled and active.
  virtual void Update() {}
  // Every frame after every Update and the frame's routines and delayed calls.
  virtual void LateUpdate() {}
  // Every physics step while enabled and active, before the step is simulated.
  virtual void FixedUpdate() {}
  // Each time the component stops being enabled-and-active (also just before destruction).
  virtual void OnDisable() {}
  // Once, when the component or its object is destroyed (only if Awake ran).
  virtual void OnDestroy() {}
  // The application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  // Trigger contacts, delivered to every component of both objects that has a handler of its
  // own for them.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  // The object's renderers left (or entered) every camera's view.
  virtual void OnBecameInvisible() {}
  virtual void OnBecameVisible() {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;
  Log& log() const;
  const Time& time() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

  template <class T>
  T* GetComponent() const;

  // Routines owned by this component.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();
  // A delayed call on the game clock, dropped if this component dies first.
  DelayedCallId Invoke(double seconds, std::function<void()> action);

  const std::shared_ptr<LifeToken>& Token() const { return token_; }

 private:
  friend class GameObject;
  friend class Engine;

  friend class PhysicsWorld;

  enum Hooks : std::uint8_t {
    kHookUpdate = 1,
    kHookLateUpdate = 2,
    kHookFixedUpdate = 4,
    kHookTriggerEnter = 8,
    kHookTriggerStay = 16,
    kHookTriggerExit = 32,
  };

  GameObject* owner_ = nullptr;
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;  // between OnEnable and OnDisable
  bool destroying_ = false;
  std::uint8_t hooks_ = 0;
};

}  // namespace engine
