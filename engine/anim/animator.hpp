#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.hpp"
#include "engine/core/component.hpp"

namespace engine {

// The frame animator: a state machine over sprite-frame states (AnimatorController), driven by
// named triggers, bools and floats. The sprite renderer shows CurrentSpriteName().
//
// When it runs: in LateUpdate, so parameters set in Update, routines and delayed calls act in
// the same frame. Each LateUpdate advances the current state by the frame time (not in the frame
// the state was entered), fires the state's events that were passed, then takes at most one
// transition: any-state transitions first, then the current state's, each in data order. A
// trigger stays set until a transition that tests it is taken, which clears it: one
// SetTrigger switches state once. When the object is deactivated and activated again the
// animator starts over from the default state with default parameters (unless
// `keepStateOnDisable`), so pooled and respawned objects show their first look.
class Animator : public Component {
 public:
  // Resource path of the data file ("Animations/Gold" reads Animations/Gold.json under the
  // resource root); loaded through the AnimationLibrary.
  const std::string& controllerPath() const { return controllerPath_; }
  void SetControllerPath(std::string path);
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetTrigger(const std::string& name) const;
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;

  bool IsInState(const std::string& name) const;
  bool HasState(const std::string& name) const;
  // Empty without a controller.
  const std::string& CurrentStateName() const;
  // Plays of the current state so far: 0.5 is half way through the first, 2.25 a quarter into
  // the third (a state that does not loop holds its last frame past 1).
  float NormalizedTime() const;
  // Switches to `state` now (at `normalizedTime` of it), as a cut: no transition is tested.
  void Play(const std::string& state, float normalizedTime = 0);
  // The sprite of the current frame; empty when the state has no frames.
  std::string_view CurrentSpriteName() const;

  bool keepStateOnDisable = false;
  // Each event passed, after the by-name call to the object's components.
  std::function<void(std::string_view event)> onEvent;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  const AnimatorController::Parameter* Param(std::string_view name,
                                             AnimatorController::ParameterType type,
                                             int* index) const;
  void ResetToDefaults();
  void Enter(int state, double timeInState);
  void FireEvents(double from, double to);
  bool ConditionsHold(const AnimatorController::Transition& t, double normalized) const;
  bool TryTransitions(const std::vector<AnimatorController::Transition>& list, bool fromAnyState);
  void WarnOnce(std::vector<std::string>& reported, const std::string& key,
                const std::string& message) const;

  std::string controllerPath_;
  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;  // per parameter: the float, or 0/1 for bools and triggers
  int state_ = -1;
  double stateTime_ = 0;  // seconds in the current state
  std::uint64_t enteredFrame_ = 0;
  bool needsReset_ = false;
  mutable std::vector<std::string> reported_;  // warnings already logged
};

}  // namespace engine
