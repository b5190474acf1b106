#pragma once

#include <functional>
#include <memory>

#include "engine/anim/tween.hpp"

namespace engine {

// A timeline of tweens, pauses and calls that runs as one tween, so a Part's timeline reads
// as its own sentence:
//   tweens.Sequence(Token())
//       .AppendInterval(0.1f).AppendCallback([&] { star1.Play("show", 1); })
//       .Append(tweens.Scale(panel, 1.0f, 0.2f)).Join(tweens.Rotate(panel, 0, 0.2f))
//       .InsertCallback(2.8f, [&] { buttons.SetActive(true); });
// Steps are placed while the sequence is built (before it first advances, at the start of the
// next frame); a tween put into a sequence is driven by it alone and must not have started.
// Steps whose owner dies are skipped; the sequence dies with its own owner.
class TweenSequence : public Tween {
 public:
  TweenSequence() = default;

  // After everything placed so far.
  TweenSequence& Append(const Tween& step);
  // Together with the step appended last (at its start).
  TweenSequence& Join(const Tween& step);
  // At `seconds` from the sequence's start.
  TweenSequence& Insert(float seconds, const Tween& step);
  // A pause after everything placed so far.
  TweenSequence& AppendInterval(float seconds);
  TweenSequence& AppendCallback(std::function<void()> action);
  TweenSequence& InsertCallback(float seconds, std::function<void()> action);

 private:
  friend class TweenRunner;
  explicit TweenSequence(std::shared_ptr<TweenNode> node) : Tween(std::move(node)) {}
  // The step's node when it may join this sequence, else null (with a log line).
  std::shared_ptr<TweenNode> Adoptable(const Tween& step, const char* what) const;
  std::shared_ptr<TweenNode> MakeCall(std::function<void()> action) const;
};

}  // namespace engine
