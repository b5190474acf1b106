/*
 * Builds a timeline by placing nodes at offsets from the sequence's start. Two values on the
 * sequence's own node steer this: length, where the next appended item goes, and lastPlacedAt,
 * where a joined one goes. Tweens pass through Adoptable, which moves them from the runner to the
 * sequence, while callbacks get a fresh node from MakeCall.
 */
#include "engine/anim/tween_sequence.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace engine {

std::shared_ptr<TweenNode> TweenSequence::Adoptable(const Tween& step, const char* what) const {
  auto self = Node();
  if (!self || !CanReshape(what)) return nullptr;
  auto node = step.Node();
  const char* reason = nullptr;
  if (!node || node->Finished())
    reason = "the step is no longer alive";
  else if (node == self)
    reason = "a sequence cannot contain itself";
  else if (node->inSequence)
    reason = "the step already belongs to a sequence";
  else if (node->advanced)
    reason = "the step has already started";
  if (reason) {
    if (self->log) self->log->Print(LogLevel::Warn, "tween: ", what, " ignored: ", reason);
    return nullptr;
  }
  // From here on the runner skips this node and soon drops it, so the caller must place the
  // returned node for it to run.
  node->inSequence = true;
  return node;
}

// This node bypasses the runner's list and is marked as a step from birth. Callers must have
// passed CanReshape first, as Node() is used unchecked.
std::shared_ptr<TweenNode> TweenSequence::MakeCall(std::function<void()> action) const {
  auto node = std::make_shared<TweenNode>();
  node->kind = TweenNode::Kind::Call;
  node->log = Node()->log;
  node->action = std::move(action);
  node->inSequence = true;
  return node;
}

TweenSequence& TweenSequence::Append(const Tween& step) {
  if (auto node = Adoptable(step, "Append")) {
    auto self = Node();
    // Recorded before PlaceStep extends the length: appending 0.5 s to a length of 1.0 leaves
    // lastPlacedAt at 1.0 and the length at 1.5.
    self->lastPlacedAt = self->length;
    self->PlaceStep(self->length, std::move(node));
  }
  return *this;
}

TweenSequence& TweenSequence::Join(const Tween& step) {
  if (auto node = Adoptable(step, "Join")) {
    auto self = Node();
    self->PlaceStep(self->lastPlacedAt, std::move(node));
  }
  return *this;
}

// lastPlacedAt is left alone, so a later Join still lines up with the last appended item. Negative
// times become 0.
TweenSequence& TweenSequence::Insert(float seconds, const Tween& step) {
  if (auto node = Adoptable(step, "Insert"))
    Node()->PlaceStep(std::max(0.0f, seconds), std::move(node));
  return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
  if (!CanReshape("AppendInterval")) return *this;
  auto self = Node();
  // The pause counts as the last item, so a Join right after it starts together with the pause,
  // not at its end.
  self->lastPlacedAt = self->length;
  self->length += std::max(0.0f, seconds);
  return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> action) {
  if (!CanReshape("AppendCallback")) return *this;
  auto self = Node();
  self->lastPlacedAt = self->length;
  self->PlaceStep(self->length, MakeCall(std::move(action)));
  return *this;
}

TweenSequence& TweenSequence::InsertCallback(float seconds, std::function<void()> action) {
  if (!CanReshape("InsertCallback")) return *this;
  Node()->PlaceStep(std::max(0.0f, seconds), MakeCall(std::move(action)));
  return *this;
}

}  // namespace engine
