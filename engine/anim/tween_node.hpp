#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/ease.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Log;
class Transform;

// One timed action of the tween runner: an eased value change, a call, or a sequence of these.
// The runner owns the top-level nodes, a sequence owns its steps; `Tween` handles only watch.
struct TweenNode {
  enum class Kind : std::uint8_t { Value, Call, Sequence };
  enum class Phase : std::uint8_t { Waiting, Running, Done };
  // What a value tween changes.
  enum class Channel : std::uint8_t {
    Position,
    LocalPosition,
    LocalScale,
    Rotation,
    LocalRotation,
    Float
  };

  struct Step {
    double at = 0;  // seconds from the start of the sequence
    std::shared_ptr<TweenNode> node;
  };

  Kind kind = Kind::Value;
  Phase phase = Phase::Waiting;
  Log* log = nullptr;

  // The object whose death kills the action (unfired, unapplied); none for unowned actions.
  std::weak_ptr<LifeToken> owner;
  const LifeToken* ownerKey = nullptr;  // identity only, for Kill(target)
  bool owned = false;

  bool killed = false;
  bool advanced = false;    // has been advanced once: too late to put it into a sequence
  bool inSequence = false;  // driven by a sequence, no longer by the runner
  double createdAt = 0;     // game time at creation (top-level nodes)
  float delay = 0;
  float duration = 0;
  Ease ease = Ease::OutQuad;

  // Value tweens.
  Channel channel = Channel::Float;
  Transform* transform = nullptr;  // valid while the owner lives
  Vec3 from{}, to{};               // rotations and floats use x
  bool fromGiven = false;          // the start value was given, not read at the start
  std::function<float()> getter;
  std::function<void(float)> setter;

  // What a call does (before its onComplete), and the callbacks every kind may have.
  std::function<void()> action;
  std::function<void()> onStart, onUpdate, onComplete;

  // Sequences.
  std::vector<Step> steps;  // in order of their start, then of insertion
  double lastPlacedAt = 0;  // where the latest appended step starts (for Join)
  double length = 0;        // seconds from the sequence's start to the end of its last step

  bool OwnerAlive() const;
  bool Finished() const { return killed || phase == Phase::Done; }
  // Seconds from the node's placement to its end, delay included.
  double Span() const;
  void Own(const std::shared_ptr<LifeToken>& token);
  // Adds a step of a sequence at `at`, keeping the steps in start order.
  void PlaceStep(double at, std::shared_ptr<TweenNode> node);

  // Advances to `local` seconds after the node's placement and answers true once it is over
  // (done, killed, or its owner died). Infinity runs it to its end.
  bool Advance(double local);

 private:
  void Begin();
  void Apply(float eased, bool atEnd);
};

}  // namespace engine
