/*
 * Runs one node through waiting, running and done, driven by calls to Advance with the seconds
 * since its placement. Advance takes off the delay, has Begin capture the start value once, then
 * applies the eased value, makes the call or advances the steps of a sequence, which are nodes
 * going through the same function. Callbacks run in between and may kill the node or its owner, so
 * those states are checked again after them.
 */
#include "engine/anim/tween_node.hpp"

#include <algorithm>

#include "engine/core/transform.hpp"

namespace engine {

namespace {
// Game time is a sum of float frame times: a step due at 0.5 s may read 0.4999999 at the frame
// that should fire it. A microsecond is far below a frame and far above that rounding.
constexpr double kEpsilon = 1e-6;
}  // namespace

// An owner is dead when its token is gone, and also when others still hold the token but its alive
// flag is cleared.
bool TweenNode::OwnerAlive() const {
  if (!owned) return true;
  const auto token = owner.lock();
  return token && token->alive;
}

double TweenNode::Span() const {
  switch (kind) {
    case Kind::Value:
      return static_cast<double>(delay) + duration;
    case Kind::Call:
      return delay;
    case Kind::Sequence:
      return delay + length;
  }
  return delay;
}

// A null token makes the action unowned, which differs from an owner that has died: OwnerAlive
// then answers true.
void TweenNode::Own(const std::shared_ptr<LifeToken>& token) {
  owner = token;
  ownerKey = token.get();
  owned = token != nullptr;
}

void TweenNode::PlaceStep(double at, std::shared_ptr<TweenNode> node) {
  const double end = at + node->Span();
  // upper_bound finds the place after equal starts, so with steps at 0, 0.5 and 0.5 a new one at
  // 0.5 goes last and fires last.
  auto it = std::upper_bound(steps.begin(), steps.end(), at,
                             [](double a, const Step& s) { return a < s.at; });
  steps.insert(it, Step{at, std::move(node)});
  // An inserted step may end before the others do, so the length only grows.
  length = std::max(length, end);
}

// Reading the start value this late lets a move begin wherever an earlier step or other code has
// left the transform.
void TweenNode::Begin() {
  if (kind != Kind::Value || fromGiven) return;
  switch (channel) {
    case Channel::Position:
      from = transform->position();
      break;
    case Channel::LocalPosition:
      from = transform->localPosition();
      break;
    case Channel::LocalScale:
      from = transform->localScale();
      break;
    case Channel::Rotation:
      from = {transform->rotation(), 0, 0};
      break;
    case Channel::LocalRotation:
      from = {transform->localRotation(), 0, 0};
      break;
    case Channel::Float:
      from = {getter ? getter() : 0.0f, 0, 0};
      break;
  }
}

void TweenNode::Apply(float eased, bool atEnd) {
  // The last step lands exactly on the target, whatever the rounding of the blend.
  const Vec3 v = atEnd ? to : Vec3::Lerp(from, to, eased);
  switch (channel) {
    case Channel::Position:
      transform->SetPosition(v);
      break;
    case Channel::LocalPosition:
      transform->SetLocalPosition(v);
      break;
    case Channel::LocalScale:
      transform->SetLocalScale(v);
      break;
    case Channel::Rotation:
      transform->SetRotation(v.x);
      break;
    case Channel::LocalRotation:
      transform->SetLocalRotation(v.x);
      break;
    case Channel::Float:
      if (setter) setter(v.x);
      break;
  }
}

bool TweenNode::Advance(double local) {
  if (killed) return true;
  if (!OwnerAlive()) {
    killed = true;
    return true;
  }
  if (phase == Phase::Done) return true;
  advanced = true;
  const double t = local - delay;
  // With a delay of 0.5 and local at 0.4999999, t is -0.0000001; the tolerance lifts it above zero
  // and the node starts now.
  if (t + kEpsilon < 0) return false;

  if (phase == Phase::Waiting) {
    phase = Phase::Running;
    Begin();
    if (onStart) onStart();
    // Must come before Apply: once the owner is dead the transform pointer may no longer be used.
    if (killed || !OwnerAlive()) return killed = true, true;
  }

  bool done = true;
  switch (kind) {
    case Kind::Value: {
      done = t + kEpsilon >= duration;
      // A zero duration would divide by zero, so it counts as complete at once.
      const double p = duration > 0 ? std::clamp(t / duration, 0.0, 1.0) : 1.0;
      Apply(done ? 1.0f : EaseValue(ease, static_cast<float>(p)), done);
      break;
    }
    case Kind::Call:
      if (action) action();
      if (killed || !OwnerAlive()) return killed = true, true;
      break;
    case Kind::Sequence: {
      done = t + kEpsilon >= length;
      // By index and with a copy of each step: a step's callback may kill this sequence.
      for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::shared_ptr<TweenNode> step = steps[i].node;
        if (step->Finished()) continue;
        if (t + kEpsilon < steps[i].at) {
          done = false;
          continue;
        }
        // A step is given time since its own start: at 1.2 s, a step placed at 1.0 receives 0.2
        // and takes off its own delay from that.
        if (!step->Advance(t - steps[i].at)) done = false;
        if (killed) return true;
      }
      break;
    }
  }

  if (onUpdate) onUpdate();
  if (killed) return true;
  if (!done) return false;
  // Set before onComplete, so that a Kill or Complete from inside the callback finds a finished
  // node and does not run it again.
  phase = Phase::Done;
  if (onComplete) onComplete();
  return true;
}

}  // namespace engine
