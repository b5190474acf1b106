/*
 * Creates tween nodes, holds them in active_ and advances them once a frame. The factory methods
 * all go through NewNode, which stamps the game time that OnFrameBegin later subtracts to get a
 * node's local time. Killing only marks nodes; the marked ones, and those adopted by a sequence,
 * leave the list at the end of the next frame pass. Callbacks may add actions while the list is
 * being walked, so the loops that run them go by index and hold their own reference to the current
 * node.
 */
#include "engine/anim/tween_runner.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/engine.hpp"

namespace engine {

TweenRunner::TweenRunner(Engine& engine) : engine_(engine) {}

TweenRunner::~TweenRunner() = default;

// The node is listed at once, even if it is about to join a sequence; until the next pass drops
// it, inSequence keeps the runner from driving it.
std::shared_ptr<TweenNode> TweenRunner::NewNode(TweenNode::Kind kind,
                                                const std::shared_ptr<LifeToken>& owner) {
  auto node = std::make_shared<TweenNode>();
  node->kind = kind;
  node->log = &engine_.log();
  node->createdAt = engine_.time().time;
  node->Own(owner);
  active_.push_back(node);
  return node;
}

Tween TweenRunner::TransformTween(Transform& target, TweenNode::Channel channel, Vec3 to,
                                  float duration) {
  // The object's token guards the raw transform pointer below: Advance checks the owner before it
  // touches the transform.
  auto node = NewNode(TweenNode::Kind::Value, target.gameObject().Token());
  node->channel = channel;
  node->transform = &target;
  node->to = to;
  // A negative duration becomes 0, and such a tween reaches its target on the first advance past
  // its delay.
  node->duration = std::max(0.0f, duration);
  return Tween(node);
}

Tween TweenRunner::Move(Transform& target, Vec3 to, float duration) {
  return TransformTween(target, TweenNode::Channel::Position, to, duration);
}

Tween TweenRunner::LocalMove(Transform& target, Vec3 to, float duration) {
  return TransformTween(target, TweenNode::Channel::LocalPosition, to, duration);
}

Tween TweenRunner::Scale(Transform& target, Vec3 to, float duration) {
  return TransformTween(target, TweenNode::Channel::LocalScale, to, duration);
}

Tween TweenRunner::Scale(Transform& target, float to, float duration) {
  return TransformTween(target, TweenNode::Channel::LocalScale, {to, to, to}, duration);
}

Tween TweenRunner::Rotate(Transform& target, float toDegrees, float duration) {
  return TransformTween(target, TweenNode::Channel::Rotation, {toDegrees, 0, 0}, duration);
}

Tween TweenRunner::LocalRotate(Transform& target, float toDegrees, float duration) {
  return TransformTween(target, TweenNode::Channel::LocalRotation, {toDegrees, 0, 0}, duration);
}

// fromGiven stays false, so Begin calls the getter when the tween starts, after any delay, and not
// here.
Tween TweenRunner::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                      float duration, const std::shared_ptr<LifeToken>& owner) {
  auto node = NewNode(TweenNode::Kind::Value, owner);
  node->channel = TweenNode::Channel::Float;
  node->getter = std::move(getter);
  node->setter = std::move(setter);
  node->to = {to, 0, 0};
  node->duration = std::max(0.0f, duration);
  return Tween(node);
}

Tween TweenRunner::Float(float from, float to, float duration, std::function<void(float)> setter,
                         const std::shared_ptr<LifeToken>& owner) {
  auto node = NewNode(TweenNode::Kind::Value, owner);
  node->channel = TweenNode::Channel::Float;
  node->setter = std::move(setter);
  node->from = {from, 0, 0};
  // Without this flag Begin would replace the given start with 0, as there is no getter.
  node->fromGiven = true;
  node->to = {to, 0, 0};
  node->duration = std::max(0.0f, duration);
  return Tween(node);
}

Tween TweenRunner::DelayedCall(double seconds, std::function<void()> action,
                               const std::shared_ptr<LifeToken>& owner) {
  auto node = NewNode(TweenNode::Kind::Call, owner);
  // The wait is stored as the node's delay, so a later SetDelay replaces these seconds and does
  // not add to them.
  node->delay = static_cast<float>(std::max(0.0, seconds));
  node->action = std::move(action);
  return Tween(node);
}

TweenSequence TweenRunner::Sequence(const std::shared_ptr<LifeToken>& owner) {
  return TweenSequence(NewNode(TweenNode::Kind::Sequence, owner));
}

int TweenRunner::KillOwned(const LifeToken* key, bool complete) {
  int count = 0;
  // By index: completing one may make new actions.
  for (std::size_t i = 0; i < active_.size(); ++i) {
    // The copy is needed because a completion callback may push to active_, which can move its
    // storage and invalidate a reference into it.
    const std::shared_ptr<TweenNode> node = active_[i];
    if (node->inSequence || node->Finished() || !node->owned || node->ownerKey != key) continue;
    // This fires the remaining callbacks. If one of them kills the node, the line below changes
    // nothing and the node is still counted.
    if (complete) node->Advance(std::numeric_limits<double>::infinity());
    node->killed = true;
    ++count;
  }
  return count;
}

int TweenRunner::Kill(const GameObject& target, bool complete) {
  return KillOwned(target.Token().get(), complete);
}

int TweenRunner::Kill(const Component& target, bool complete) {
  return KillOwned(target.Token().get(), complete);
}

// A null owner matches nothing and answers 0; unowned actions are stopped through their handle or
// KillAll.
int TweenRunner::Kill(const std::shared_ptr<LifeToken>& owner, bool complete) {
  return owner ? KillOwned(owner.get(), complete) : 0;
}

// Nodes are marked and not erased, so a callback may call this during OnFrameBegin without
// shifting the entries being walked.
void TweenRunner::KillAll() {
  for (auto& node : active_) node->killed = true;
}

// The owner is checked as well, since a node whose owner has just died stays unmarked until its
// next advance.
std::size_t TweenRunner::ActiveCount() const {
  return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [](const auto& n) {
    return !n->inSequence && !n->Finished() && n->OwnerAlive();
  }));
}

void TweenRunner::OnFrameBegin(Engine& engine) {
  const double now = engine.time().time;
  // Actions made by a callback during this pass wait for the next frame.
  const std::size_t count = active_.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::shared_ptr<TweenNode> node = active_[i];
    if (node->inSequence || node->Finished()) continue;
    // Local time is computed afresh from the clock, so no error builds up in the node: made at 2.0
    // s, it receives 0.25 at 2.25 s.
    node->Advance(now - node->createdAt);
  }
  // Erasing waits until the loop is over so that its indices stay valid. An adopted node lives on
  // through the reference in its sequence's steps.
  std::erase_if(active_,
                [](const std::shared_ptr<TweenNode>& n) { return n->inSequence || n->Finished(); });
}

}  // namespace engine
