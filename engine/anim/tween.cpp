/*
 * Turns calls on a weak handle into writes on the shared node it watches. Each setter locks the
 * node first, so a handle whose node is gone changes nothing and still returns itself for
 * chaining. A delay must also pass CanReshape, because it alters the span by which a sequence has
 * already placed its steps.
 */
#include "engine/anim/tween.hpp"

#include <limits>

#include "engine/core/log.hpp"

namespace engine {

bool Tween::CanReshape(const char* what) const {
  auto node = Node();
  if (!node) return false;
  if (node->inSequence || node->advanced) {
    if (node->log)
      node->log->Print(LogLevel::Warn, "tween: ", what,
                       " ignored: the tween has started or belongs to a sequence");
    return false;
  }
  return true;
}

Tween& Tween::SetEase(Ease ease) {
  if (auto node = Node()) node->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // A delay below zero, or NaN, fails the comparison and becomes 0.
  if (CanReshape("SetDelay")) Node()->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetOwner(const std::shared_ptr<LifeToken>& owner) {
  if (auto node = Node()) node->Own(owner);
  return *this;
}

Tween& Tween::OnStart(std::function<void()> action) {
  if (auto node = Node()) node->onStart = std::move(action);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
  if (auto node = Node()) node->onUpdate = std::move(action);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
  if (auto node = Node()) node->onComplete = std::move(action);
  return *this;
}

void Tween::Kill(bool complete) {
  auto node = Node();
  if (!node || node->Finished()) return;
  // Infinity lies past any delay, so this single call also starts a tween that was still waiting.
  if (complete) node->Advance(std::numeric_limits<double>::infinity());
  node->killed = true;
}

bool Tween::IsActive() const {
  auto node = Node();
  // The owner is asked here too, because a node marks itself killed for a dead owner only when it
  // is next advanced.
  return node && !node->Finished() && node->OwnerAlive();
}

bool Tween::IsPlaying() const {
  auto node = Node();
  return IsActive() && node->phase == TweenNode::Phase::Running;
}

float Tween::Duration() const {
  auto node = Node();
  return node ? static_cast<float>(node->Span()) : 0.0f;
}

}  // namespace engine
