/*
 * Runs a sprite-frame state machine over shared, read-only controller data, keeping only the
 * per-object part here: parameter values, the current state's index and the time spent in it.
 * Setters merely write into the value list; LateUpdate is where time advances, events fire and
 * transitions read those values. State changes all pass through Enter, which records the frame so
 * that the new state isn't advanced in it. A state index of -1 means there is nothing to play, and
 * the queries then give empty or zero answers.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_library.hpp"
#include "engine/core/engine.hpp"

namespace engine {

using Type = AnimatorController::ParameterType;

// The path is kept even when loading fails, so Awake can try it again. A failed load also removes
// the previous controller instead of leaving the old animation running under the new path.
void Animator::SetControllerPath(std::string path) {
  controllerPath_ = std::move(path);
  if (controllerPath_.empty()) {
    SetController(nullptr);
    return;
  }
  auto loaded = engine().ModuleOrCreate<AnimationLibrary>().Controller(controllerPath_);
  if (!loaded)
    log().Print(LogLevel::Error, "Animator on ", gameObject().name(), ": no animator data at \"",
                controllerPath_, "\"");
  SetController(std::move(loaded));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Warnings are remembered by name, and the same name may be wrong in a new way under the new
  // controller, so the memory starts afresh.
  reported_.clear();
  ResetToDefaults();
}

// Builds one value per parameter in the controller's order, so a parameter's index is also its
// index in values_. Triggers start at 0, and a bool's default becomes 0 or 1.
void Animator::ResetToDefaults() {
  values_.clear();
  state_ = -1;
  stateTime_ = 0;
  if (!controller_) return;
  for (const auto& p : controller_->parameters())
    values_.push_back(p.type == Type::Float
                          ? p.defaultFloat
                          : (p.type == Type::Bool && p.defaultBool ? 1.0f : 0.0f));
  Enter(controller_->defaultState(), 0);
}

void Animator::Enter(int state, double timeInState) {
  state_ = state;
  stateTime_ = timeInState;
  enteredFrame_ = time().frameCount;
}

// Keys carry a prefix for the kind of problem, so a missing parameter "Run" ("p:Run") and a
// missing state "Run" ("s:Run") are each logged once.
void Animator::WarnOnce(std::vector<std::string>& reported, const std::string& key,
                        const std::string& message) const {
  if (std::find(reported.begin(), reported.end(), key) != reported.end()) return;
  reported.push_back(key);
  log().Print(LogLevel::Warn, "Animator on ", gameObject().name(), ": ", message);
}

// Finds a parameter by name and checks its type. `index` is written only on success, so callers
// must test the returned pointer before they use it on values_.
const AnimatorController::Parameter* Animator::Param(std::string_view name, Type type,
                                                     int* index) const {
  if (!controller_) return nullptr;
  const int i = controller_->FindParameter(name);
  if (i < 0) {
    WarnOnce(reported_, "p:" + std::string(name), "no parameter \"" + std::string(name) + "\"");
    return nullptr;
  }
  const auto& p = controller_->parameters()[static_cast<std::size_t>(i)];
  if (p.type != type) {
    WarnOnce(reported_, "t:" + std::string(name),
             "parameter \"" + std::string(name) + "\" is of another type");
    return nullptr;
  }
  *index = i;
  return &p;
}

void Animator::SetTrigger(const std::string& name) {
  int i = 0;
  if (Param(name, Type::Trigger, &i)) values_[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
  int i = 0;
  if (Param(name, Type::Trigger, &i)) values_[static_cast<std::size_t>(i)] = 0;
}

bool Animator::GetTrigger(const std::string& name) const {
  int i = 0;
  return Param(name, Type::Trigger, &i) && values_[static_cast<std::size_t>(i)] != 0;
}

void Animator::SetBool(const std::string& name, bool value) {
  int i = 0;
  if (Param(name, Type::Bool, &i)) values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
  int i = 0;
  return Param(name, Type::Bool, &i) && values_[static_cast<std::size_t>(i)] != 0;
}

void Animator::SetFloat(const std::string& name, float value) {
  int i = 0;
  if (Param(name, Type::Float, &i)) values_[static_cast<std::size_t>(i)] = value;
}

float Animator::GetFloat(const std::string& name) const {
  int i = 0;
  return Param(name, Type::Float, &i) ? values_[static_cast<std::size_t>(i)] : 0.0f;
}

bool Animator::IsInState(const std::string& name) const {
  // The index test matters for an empty name: without a state CurrentStateName is also empty, and
  // the two would compare equal.
  return state_ >= 0 && CurrentStateName() == name;
}

bool Animator::HasState(const std::string& name) const {
  return controller_ && controller_->FindState(name) >= 0;
}

const std::string& Animator::CurrentStateName() const {
  static const std::string kNone;  // immutable: the empty answer without a controller
  if (!controller_ || state_ < 0) return kNone;
  return controller_->states()[static_cast<std::size_t>(state_)].name;
}

float Animator::NormalizedTime() const {
  if (!controller_ || state_ < 0) return 0;
  const float length = controller_->states()[static_cast<std::size_t>(state_)].length;
  // A state of no length is over as soon as it has been entered.
  if (length <= 0) return stateTime_ > 0 || enteredFrame_ != time().frameCount ? 1.0f : 0.0f;
  // Time isn't wrapped at the end of a play: 1.25 s in a state of 0.5 s gives 2.5, looping or not.
  return static_cast<float>(stateTime_ / length);
}

void Animator::Play(const std::string& state, float normalizedTime) {
  if (!controller_) return;
  const int i = controller_->FindState(state);
  if (i < 0) {
    WarnOnce(reported_, "s:" + state, "no state \"" + state + "\"");
    return;
  }
  const float length = controller_->states()[static_cast<std::size_t>(i)].length;
  // Negative positions are clamped to the start. Position 0.5 in a state of 0.8 s enters at 0.4 s,
  // and events before that point don't fire in this play, since FireEvents starts from the entry
  // time. Playing the current state again restarts it.
  Enter(i, std::max(0.0f, normalizedTime) * static_cast<double>(length));
}

// At 8 fps with 3 frames, 0.5 s gives frame 4: a looping state shows 4 % 3 = 1, any other stays on
// its last frame, 2. The view points into the controller's data, so it must not outlive the
// controller.
std::string_view Animator::CurrentSpriteName() const {
  if (!controller_ || state_ < 0) return {};
  const auto& s = controller_->states()[static_cast<std::size_t>(state_)];
  if (s.frames.empty()) return {};
  const auto count = static_cast<long long>(s.frames.size());
  // A small tolerance keeps frame k from showing k-1 when the time lands exactly on it.
  long long frame = static_cast<long long>(std::floor(stateTime_ * s.fps + 1e-6));
  frame = s.loop ? frame % count : std::min(frame, count - 1);
  return s.frames[static_cast<std::size_t>(std::max(0LL, frame))];
}

void Animator::Awake() {
  // Tries the path again if it has not yet given a controller. One that is already set, by path or
  // directly, is left as it is.
  if (!controller_ && !controllerPath_.empty()) SetControllerPath(controllerPath_);
}

void Animator::OnEnable() {
  // The reset waits until the object is enabled again, so the last state can still be read while
  // it is disabled. The first enable finds the flag false and keeps parameters set before it.
  if (needsReset_) ResetToDefaults();
  needsReset_ = false;
}

void Animator::OnDisable() {
  needsReset_ = !keepStateOnDisable;
}

// Fires the events between two times in the current state. The end is excluded, so an event
// exactly at `to` is left for the next call, which starts there, and doesn't fire twice.
void Animator::FireEvents(double from, double to) {
  const auto& s = controller_->states()[static_cast<std::size_t>(state_)];
  if (s.events.empty() || to <= from) return;
  const int state = state_;
  // Every occurrence in [from, to): once per play for looping states, once for the others.
  const double length = s.length;
  const bool cycles = s.loop && length > 0;
  // Starts at the play that contains `from`. With a length of 0.5 and an event at 0.2, the span
  // 0.6 to 0.75 gives a start of 0.5, so the event falls at 0.7 and fires. A long frame can cover
  // several plays, which the loop steps through one by one.
  double cycleStart = cycles ? std::floor(from / length) * length : 0;
  for (;;) {
    for (const auto& e : s.events) {
      const double at = cycleStart + e.time;
      if (at < from || at >= to) continue;
      std::string error;
      if (!engine().types().SendMessage(gameObject(), e.name, {}, FieldContext{}, error,
                                              SendMessageOptions::DontRequireReceiver))
        WarnOnce(reported_, "e:" + e.name,
                 "no component answers the animation event \"" + e.name + "\"");
      if (onEvent) onEvent(e.name);
      // A receiver switched the state or destroyed the object: the rest is not ours to fire.
      if (state_ != state || !Token()->alive) return;
    }
    if (!cycles) return;
    cycleStart += length;
    if (cycleStart >= to) return;
  }
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t, double normalized) const {
  // The time counts plays since the state was entered, so once an exit time of 0.75 is reached it
  // stays reached in later loops. The tolerance lets a rounding error just below the mark pass.
  if (t.hasExitTime && normalized + 1e-6 < t.exitTime) return false;
  // All conditions must hold, and an empty list passes, which leaves the exit time to decide
  // alone. Bools and triggers are stored as 0 or 1, so both use If.
  for (const auto& c : t.conditions) {
    const float v = values_[static_cast<std::size_t>(c.parameter)];
    switch (c.mode) {
      case AnimatorController::ConditionMode::If:
        if (v == 0) return false;
        break;
      case AnimatorController::ConditionMode::IfNot:
        if (v != 0) return false;
        break;
      case AnimatorController::ConditionMode::Greater:
        if (!(v > c.threshold)) return false;
        break;
      case AnimatorController::ConditionMode::Less:
        if (!(v < c.threshold)) return false;
        break;
    }
  }
  return true;
}

bool Animator::TryTransitions(const std::vector<AnimatorController::Transition>& list,
                              bool fromAnyState) {
  const double normalized = NormalizedTime();
  for (const auto& t : list) {
    // Without this skip, a bool that stays true would re-enter its target in every LateUpdate and
    // hold it at time 0.
    if (fromAnyState && t.to == state_ && !t.canTransitionToSelf) continue;
    if (!ConditionsHold(t, normalized)) continue;
    // The triggers this transition tested are used up by it.
    for (const auto& c : t.conditions)
      if (controller_->parameters()[static_cast<std::size_t>(c.parameter)].type == Type::Trigger)
        values_[static_cast<std::size_t>(c.parameter)] = 0;
    Enter(t.to, 0);
    return true;
  }
  return false;
}

// The frame in which a state is entered adds no time and fires no events, but transitions are
// still tested, so a Play in Update can be followed by a transition in the same frame.
void Animator::LateUpdate() {
  if (!controller_ || state_ < 0) return;
  if (enteredFrame_ != time().frameCount) {
    const double before = stateTime_;
    stateTime_ += time().deltaTime;
    FireEvents(before, stateTime_);
    // An event receiver may have destroyed the object or removed the controller, and the
    // transition code below needs both.
    if (!Token()->alive || !controller_) return;
  }
  if (!TryTransitions(controller_->anyStateTransitions(), true))
    TryTransitions(controller_->states()[static_cast<std::size_t>(state_)].transitions, false);
}

}  // namespace engine
