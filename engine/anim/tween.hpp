#pragma once

#include <functional>
#include <memory>

#include "engine/anim/ease.hpp"
#include "engine/anim/tween_node.hpp"
#include "engine/core/handle.hpp"

namespace engine {

// A handle to one timed action of the TweenRunner (a move, a scale, a fade, a delayed call or
// a sequence). Settings chain and apply until the action first advances, at the start of the
// next frame:  tweens.Move(t, {0, 5, 0}, 1).SetEase(Ease::OutQuad).OnComplete([] { ... });
// A handle outliving its action (finished, killed, its owner dead) does nothing.
class Tween {
 public:
  Tween() = default;

  Tween& SetEase(Ease ease);
  // Seconds to wait before starting; the start value is read when it starts.
  Tween& SetDelay(float seconds);
  // The object whose death kills this action (a transform tween is owned by its object).
  Tween& SetOwner(const std::shared_ptr<LifeToken>& owner);
  // When the action starts (after its delay), each time it advances, and when it ends.
  Tween& OnStart(std::function<void()> action);
  Tween& OnUpdate(std::function<void()> action);
  Tween& OnComplete(std::function<void()> action);

  // Stops it where it is; with `complete`, first jumps to its end (firing what remains).
  void Kill(bool complete = false);
  // Jumps to its end at once, firing every callback it has not fired yet.
  void Complete() { Kill(true); }

  // Not finished, not killed, and its owner (if any) alive.
  bool IsActive() const;
  // Started (past its delay) and not finished.
  bool IsPlaying() const;
  // Seconds from its placement to its end, delay included.
  float Duration() const;

  explicit operator bool() const { return IsActive(); }

 protected:
  friend class TweenRunner;
  friend class TweenSequence;
  explicit Tween(std::shared_ptr<TweenNode> node) : node_(node) {}
  std::shared_ptr<TweenNode> Node() const { return node_.lock(); }
  // Settings that shape the timeline are refused once a sequence holds the action.
  bool CanReshape(const char* what) const;

  std::weak_ptr<TweenNode> node_;
};

}  // namespace engine
