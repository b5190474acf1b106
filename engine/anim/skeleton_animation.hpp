#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/affine2.hpp"
#include "engine/anim/skeleton_data.hpp"
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

// The skeletal animation runtime: plays the animations of a SkeletonData by name and poses its
// slots. It draws nothing: the renderer reads Poses() (one per slot, in draw order) and places
// each with WorldMatrix().
//
// When it runs: in LateUpdate, so a Play() from Update, a routine or a delayed call starts in
// the same frame. An animation started during a frame shows its first pose in that frame and
// advances from the next one, so a play of d seconds started at game time T completes (and
// calls onComplete) at the first frame whose game time reaches T + d * repeats. Events whose
// time a frame passes are reported in time order (every play of a repeating animation).
class SkeletonAnimation : public Component {
 public:
  struct SlotPose {
    std::string_view slot;
    std::string_view attachment;  // the sprite to draw; empty: nothing
    Color color;                  // slot colour × the skeleton's and the slot's multipliers
    Affine2 matrix;               // slot space → the skeleton object's local space
  };

  // Resource path of the data file ("Animations/Hero" reads Animations/Hero.json under the
  // resource root); loaded through the AnimationLibrary.
  const std::string& skeletonPath() const { return skeletonPath_; }
  void SetSkeletonPath(std::string path);
  void SetSkeleton(std::shared_ptr<const SkeletonData> data);
  const SkeletonData* skeleton() const { return data_.get(); }

  // Plays `name` from its start: `repeatCount` 0 plays it as authored (its loop flag or play
  // count), -1 loops, n > 0 plays it n times. Restarts it if it is already playing. An unknown
  // name changes nothing (a log line) and answers false.
  bool Play(const std::string& name, int repeatCount = 0);
  // The default animation, looping; resumed where it was when it is the one that was stopped.
  void Play();
  // Holds the current pose; LastAnimationName() stays.
  void Stop();
  bool HasAnimation(const std::string& name) const;
  // The animation last started (or frozen), whether or not it still plays; empty before any.
  const std::string& LastAnimationName() const;
  bool IsPlaying() const { return playing_; }
  // The last play ran all its repeats.
  bool IsComplete() const { return complete_; }
  // Shows `name` at `progress` (0 its first pose, 1 its last) and holds it there.
  bool Freeze(const std::string& name, float progress);
  // Seconds since the current animation started, repeats included.
  double PlayTime() const { return time_; }

  // Multiplies every slot's colour (the ghost trail fades skeletons through the alpha).
  Color colorMultiplier() const { return colorMultiplier_; }
  void SetColorMultiplier(Color c);
  bool SetSlotColorMultiplier(const std::string& slot, Color c);

  // Played (as authored) when the component wakes, if set.
  std::string startAnimation;
  // Event names also call the operation of that name on the object's components when set.
  bool sendEventMessages = false;
  std::function<void(std::string_view animation, std::string_view event)> onEvent;
  // A play ran all its repeats (never called for a looping play).
  std::function<void(std::string_view animation)> onComplete;

  // The slots' poses for the current animation and time.
  const std::vector<SlotPose>& Poses() const;
  // Slot space → world, through the object's transform.
  Affine2 WorldMatrix(const SlotPose& pose) const;
  // A bone's pose in the skeleton object's local space (identity for an unknown bone).
  Affine2 BoneMatrix(std::string_view bone) const;

  void Awake() override;
  void LateUpdate() override;

 private:
  void Begin(int animation, int playTimes);
  void Advance(double dt);
  bool FireEvents(double from, double to, bool includeEnd);
  double LocalTime() const;
  void UpdatePose() const;

  std::string skeletonPath_;
  std::shared_ptr<const SkeletonData> data_;
  int animation_ = -1;
  std::string lastName_;
  int playTimes_ = 1;  // 0: forever
  double time_ = 0;
  bool playing_ = false;
  bool complete_ = false;
  std::uint64_t startedFrame_ = 0;
  std::uint64_t generation_ = 0;  // bumped by every Play, Stop and Freeze
  Color colorMultiplier_{};
  std::vector<Color> slotMultipliers_;
  std::vector<std::string> reported_;  // unknown names already logged

  struct LocalPose {
    Vec2 position;
    float rotation;
    Vec2 scale;
  };
  mutable bool poseDirty_ = true;
  mutable std::vector<LocalPose> boneLocal_;
  mutable std::vector<Affine2> boneWorld_;
  mutable std::vector<SlotPose> poses_;
};

}  // namespace engine
