#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/tween.hpp"
#include "engine/anim/tween_sequence.hpp"
#include "engine/core/engine_module.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Component;
class Engine;
class GameObject;
class Transform;

// Eased moves, scales, rotations, value fades, delayed calls and sequences, measured on the
// game clock. Get it with engine.ModuleOrCreate<TweenRunner>().
//
// When it runs: at the start of every frame (OnFrameBegin), after the clock has advanced and
// after the modules added before it (input), before new components' Start, the physics steps
// and Update. So game code in Update sees this frame's tweened values, and completion and
// delayed-call callbacks run there. An action made during a frame first advances at the start
// of the next one, measured from the game time at which it was made: a 1 s move made at 3.0 s
// lands on its target (and fires OnComplete) at the first frame whose game time reaches 4.0 s.
//
// Transform tweens are owned by the transform's object; the others by the token given (a
// component's or an object's). An action dies, unfired, when its owner dies.
class TweenRunner : public EngineModule {
 public:
  explicit TweenRunner(Engine& engine);
  ~TweenRunner() override;
  TweenRunner(const TweenRunner&) = delete;
  TweenRunner& operator=(const TweenRunner&) = delete;

  // World position, local position, local scale, world and local rotation (degrees about z).
  // Rotations run from the current angle to `toDegrees` as numbers: 0 to 720 turns twice.
  Tween Move(Transform& target, Vec3 to, float duration);
  Tween LocalMove(Transform& target, Vec3 to, float duration);
  Tween Scale(Transform& target, Vec3 to, float duration);
  Tween Scale(Transform& target, float to, float duration);  // all three axes
  Tween Rotate(Transform& target, float toDegrees, float duration);
  Tween LocalRotate(Transform& target, float toDegrees, float duration);
  // A float from its current value (read at the start) to `to`.
  Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
           float duration, const std::shared_ptr<LifeToken>& owner);
  // A float from `from` to `to`, handed to `setter`.
  Tween Float(float from, float to, float duration, std::function<void(float)> setter,
              const std::shared_ptr<LifeToken>& owner);
  // `action` once, `seconds` from now.
  Tween DelayedCall(double seconds, std::function<void()> action,
                    const std::shared_ptr<LifeToken>& owner);
  // An empty timeline to fill before the next frame.
  TweenSequence Sequence(const std::shared_ptr<LifeToken>& owner = nullptr);

  // Every top-level action owned by the target; answers how many. With `complete` each first
  // jumps to its end. Steps inside another owner's sequence are left to that sequence.
  int Kill(const GameObject& target, bool complete = false);
  int Kill(const Component& target, bool complete = false);
  int Kill(const std::shared_ptr<LifeToken>& owner, bool complete = false);
  void KillAll();
  // Top-level actions still to run (sequences count once).
  std::size_t ActiveCount() const;

  void OnFrameBegin(Engine& engine) override;

 private:
  std::shared_ptr<TweenNode> NewNode(TweenNode::Kind kind, const std::shared_ptr<LifeToken>& owner);
  Tween TransformTween(Transform& target, TweenNode::Channel channel, Vec3 to, float duration);
  int KillOwned(const LifeToken* key, bool complete);

  Engine& engine_;
  std::vector<std::shared_ptr<TweenNode>> active_;  // top level, in creation order
};

}  // namespace engine
