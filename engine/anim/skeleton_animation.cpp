/*
 * Turns a playback clock into slot poses. LateUpdate moves time_ on through Advance, which reports
 * the events the step crossed and closes a play that has run its repeats. Poses are worked out
 * lazily: changes only set poseDirty_, and UpdatePose rebuilds bones and slots when Poses or
 * BoneMatrix asks. SetSkeleton sizes the arrays the pose code indexes, so data_ and those arrays
 * must change together. Starts, stops and skeleton changes bump generation_, which lets event
 * reporting notice that a listener altered playback.
 */
#include "engine/anim/skeleton_animation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_library.hpp"
#include "engine/core/engine.hpp"

namespace engine {

namespace {

// Same tolerance as the tweens: game time is a sum of float frame times.
constexpr double kEpsilon = 1e-6;

// The key at or before `t`: index, or -1 before the first key (the setup pose holds).
template <class Key>
int KeyAt(const std::vector<Key>& keys, float t) {
  if (keys.empty() || t < keys.front().time) return -1;
  // upper_bound lands past a group of keys that share a time, so the last of the group wins: times
  // 0, 1, 1, 2 with t = 1 give index 2. The keys must be sorted by time.
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float time, const Key& k) { return time < k.time; });
  return static_cast<int>(it - keys.begin()) - 1;
}

// How far `t` lies from key i to key i + 1 (0 at and past the last key).
template <class Key>
float Between(const std::vector<Key>& keys, int i, float t) {
  const auto next = static_cast<std::size_t>(i) + 1;
  if (next >= keys.size()) return 0;
  const float span = keys[next].time - keys[static_cast<std::size_t>(i)].time;
  return span > 0 ? (t - keys[static_cast<std::size_t>(i)].time) / span : 0;
}

template <class Key, class Mix>
auto Sample(const std::vector<Key>& keys, int i, float t, Mix&& mix) {
  const float f = Between(keys, i, t);
  const auto& a = keys[static_cast<std::size_t>(i)].value;
  // Also covers the last key, where Between gives 0, so key i + 1 is read just when it exists.
  if (f <= 0) return a;
  return mix(a, keys[static_cast<std::size_t>(i) + 1].value, f);
}

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

void SkeletonAnimation::SetSkeletonPath(std::string path) {
  skeletonPath_ = std::move(path);
  if (skeletonPath_.empty()) {
    SetSkeleton(nullptr);
    return;
  }
  auto loaded = engine().ModuleOrCreate<AnimationLibrary>().Skeleton(skeletonPath_);
  if (!loaded)
    log().Print(LogLevel::Error, "SkeletonAnimation on ", gameObject().name(),
                ": no skeleton data at \"", skeletonPath_, "\"");
  SetSkeleton(std::move(loaded));
}

void SkeletonAnimation::SetSkeleton(std::shared_ptr<const SkeletonData> data) {
  data_ = std::move(data);
  animation_ = -1;
  lastName_.clear();
  playing_ = false;
  complete_ = false;
  time_ = 0;
  // Tells a FireEvents call further up the stack to return before it touches the animation of the
  // replaced data.
  ++generation_;
  reported_.clear();
  const std::size_t slots = data_ ? data_->slots().size() : 0;
  slotMultipliers_.assign(slots, Color::White());
  poses_.assign(slots, SlotPose{});
  boneWorld_.assign(data_ ? data_->bones().size() : 0, Affine2{});
  boneLocal_.assign(boneWorld_.size(), LocalPose{});
  poseDirty_ = true;
  if (data_ && awoken() && !startAnimation.empty()) Play(startAnimation, 0);
}

void SkeletonAnimation::Awake() {
  if (!data_ && !skeletonPath_.empty())
    SetSkeletonPath(skeletonPath_);
  else if (data_ && !startAnimation.empty() && animation_ < 0)
    Play(startAnimation, 0);
}

void SkeletonAnimation::Begin(int animation, int playTimes) {
  animation_ = animation;
  lastName_ = data_->animations()[static_cast<std::size_t>(animation)].name;
  playTimes_ = playTimes;
  time_ = 0;
  playing_ = true;
  complete_ = false;
  startedFrame_ = time().frameCount;
  ++generation_;
  poseDirty_ = true;
}

bool SkeletonAnimation::Play(const std::string& name, int repeatCount) {
  if (name.empty()) {
    Play();
    return data_ && data_->defaultAnimation() >= 0;
  }
  const int index = data_ ? data_->FindAnimation(name) : -1;
  if (index < 0) {
    if (std::find(reported_.begin(), reported_.end(), name) == reported_.end()) {
      reported_.push_back(name);
      log().Print(LogLevel::Warn, "SkeletonAnimation on ", gameObject().name(), ": no animation \"",
                  name, "\"");
    }
    return false;
  }
  const int authored = data_->animations()[static_cast<std::size_t>(index)].playTimes;
  // Zero has two meanings here: as a repeatCount it asks for the authored count, as playTimes_ it
  // means forever. So with 3 authored, repeatCount 0 gives 3, -1 gives 0 and 2 gives 2.
  Begin(index, repeatCount == 0 ? authored : (repeatCount < 0 ? 0 : repeatCount));
  return true;
}

void SkeletonAnimation::Play() {
  if (!data_ || data_->defaultAnimation() < 0) return;
  const int def = data_->defaultAnimation();
  // Resuming skips Begin, so time_ and playTimes_ carry on from the earlier start. A default
  // animation that is playing or complete falls through and restarts.
  if (animation_ == def && !playing_ && !complete_) {
    playing_ = true;
    startedFrame_ = time().frameCount;
    ++generation_;
    return;
  }
  Begin(def, 0);
}

void SkeletonAnimation::Stop() {
  playing_ = false;
  ++generation_;
}

bool SkeletonAnimation::HasAnimation(const std::string& name) const {
  return data_ && data_->FindAnimation(name) >= 0;
}

const std::string& SkeletonAnimation::LastAnimationName() const {
  return lastName_;
}

bool SkeletonAnimation::Freeze(const std::string& name, float progress) {
  // One play instead of the authored count, so progress 1 stays on the last pose; in a loop
  // LocalTime would wrap it round to the first.
  if (!Play(name, 1)) return false;
  const float duration = data_->animations()[static_cast<std::size_t>(animation_)].duration;
  time_ = std::clamp(progress, 0.0f, 1.0f) * static_cast<double>(duration);
  playing_ = false;
  poseDirty_ = true;
  return true;
}

void SkeletonAnimation::SetColorMultiplier(Color c) {
  colorMultiplier_ = c;
  poseDirty_ = true;
}

bool SkeletonAnimation::SetSlotColorMultiplier(const std::string& slot, Color c) {
  const int i = data_ ? data_->FindSlot(slot) : -1;
  if (i < 0) return false;
  slotMultipliers_[static_cast<std::size_t>(i)] = c;
  poseDirty_ = true;
  return true;
}

// Folds time_ into a single play. With duration 2, a loop at time_ 5 shows 1; two plays ended at 4
// show 2, because fmod would give 0 and jump back to the first pose.
double SkeletonAnimation::LocalTime() const {
  if (!data_ || animation_ < 0) return 0;
  const double d = data_->animations()[static_cast<std::size_t>(animation_)].duration;
  if (d <= 0) return 0;
  if (complete_ || (playTimes_ > 0 && time_ + kEpsilon >= playTimes_ * d)) return d;
  return std::fmod(time_, d);
}

// Reports events from `from` up to but not including `to`, unless includeEnd is set. The next step
// begins at this one's `to`, so a closed end would report an event there twice. On false the
// caller must leave the playback state alone.
bool SkeletonAnimation::FireEvents(double from, double to, bool includeEnd) {
  const auto& anim = data_->animations()[static_cast<std::size_t>(animation_)];
  if (anim.events.empty()) return true;
  const double d = anim.duration;
  const std::uint64_t generation = generation_;
  const double firstCycle = d > 0 ? std::floor(from / d) : 0;
  double lastCycle = d > 0 ? std::floor(to / d) : 0;
  // The end of the last play is not the start of another.
  if (playTimes_ > 0) lastCycle = std::min(lastCycle, static_cast<double>(playTimes_ - 1));
  // Event times are moved into each play: duration 2 and a step from 3.5 to 4.25 visit plays 1 and
  // 2, so an event at 0 is tried at 2 and 4 and reported for 4.
  for (double k = firstCycle; k <= lastCycle; ++k) {
    for (const auto& e : anim.events) {
      const double at = k * d + e.time;
      if (at < from || at > to || (at == to && !includeEnd)) continue;
      if (sendEventMessages) {
        std::string error;
        if (!engine().types().SendMessage(gameObject(), e.name, {}, FieldContext{}, error,
                                          SendMessageOptions::DontRequireReceiver) &&
            std::find(reported_.begin(), reported_.end(), "e:" + e.name) == reported_.end()) {
          reported_.push_back("e:" + e.name);
          log().Print(LogLevel::Warn, "SkeletonAnimation on ", gameObject().name(),
                      ": no component answers the event \"", e.name, "\"");
        }
      }
      if (generation == generation_ && Token()->alive && onEvent) onEvent(anim.name, e.name);
      // A listener started, stopped or froze an animation, or destroyed us: stop reporting.
      if (generation != generation_ || !Token()->alive) return false;
    }
    if (d <= 0) break;
  }
  return true;
}

void SkeletonAnimation::Advance(double dt) {
  const auto& anim = data_->animations()[static_cast<std::size_t>(animation_)];
  const double before = time_;
  time_ += dt;
  poseDirty_ = true;
  const double total = playTimes_ > 0 ? playTimes_ * static_cast<double>(anim.duration) : 0;
  // The tolerance lets a sum that falls just short count as done: for a total of 1.5, 1.4999995
  // ends the play. time_ is then set to the total, dropping any overshoot.
  if (playTimes_ > 0 && time_ + kEpsilon >= total) {
    time_ = total;
    if (!FireEvents(before, total, true)) return;
    // Both flags are set before onComplete runs, so a Play made inside it is not undone on return.
    playing_ = false;
    complete_ = true;
    if (onComplete) onComplete(anim.name);
    return;
  }
  FireEvents(before, time_, false);
}

void SkeletonAnimation::LateUpdate() {
  if (!data_ || !playing_ || animation_ < 0) return;
  if (startedFrame_ == time().frameCount) return;
  Advance(time().deltaTime);
}

void SkeletonAnimation::UpdatePose() const {
  if (!poseDirty_ || !data_) return;
  poseDirty_ = false;
  const auto& bones = data_->bones();
  // Starts again from the setup pose each time, so keyed offsets and multipliers don't pile up
  // from one rebuild to the next.
  for (std::size_t i = 0; i < bones.size(); ++i)
    boneLocal_[i] = {bones[i].position, bones[i].rotation, bones[i].scale};
  for (std::size_t i = 0; i < poses_.size(); ++i) {
    const auto& slot = data_->slots()[i];
    // The names are views into data_, so a pose must not outlive the skeleton it came from.
    poses_[i].slot = slot.name;
    poses_[i].attachment = slot.attachment;
    poses_[i].color = slot.color;
  }

  if (animation_ >= 0) {
    const auto& anim = data_->animations()[static_cast<std::size_t>(animation_)];
    const float t = static_cast<float>(LocalTime());
    auto lerp = [](auto a, auto b, float f) { return a + (b - a) * f; };
    auto lerpColor = [](Color a, Color b, float f) {
      return Color{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
                   a.a + (b.a - a.a) * f};
    };
    // Bone keys work on top of the setup pose: setup rotation 30 with key 15 gives 45, setup scale
    // 2 with key 1.5 gives 3. Slot colour keys replace the setup colour instead.
    for (const auto& tl : anim.bones) {
      LocalPose& pose = boneLocal_[static_cast<std::size_t>(tl.bone)];
      if (int k = KeyAt(tl.rotate, t); k >= 0) pose.rotation += Sample(tl.rotate, k, t, lerp);
      if (int k = KeyAt(tl.translate, t); k >= 0) pose.position += Sample(tl.translate, k, t, lerp);
      if (int k = KeyAt(tl.scale, t); k >= 0) {
        const Vec2 s = Sample(tl.scale, k, t, lerp);
        pose.scale = {pose.scale.x * s.x, pose.scale.y * s.y};
      }
    }
    for (const auto& tl : anim.slots) {
      SlotPose& pose = poses_[static_cast<std::size_t>(tl.slot)];
      if (int k = KeyAt(tl.color, t); k >= 0) pose.color = Sample(tl.color, k, t, lerpColor);
      if (int k = KeyAt(tl.attachment, t); k >= 0)
        pose.attachment = tl.attachment[static_cast<std::size_t>(k)].name;
    }
  }

  // One pass is enough because a parent comes before its children in the list, so its world matrix
  // is already this pose's.
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const LocalPose& p = boneLocal_[i];
    const Affine2 local = Affine2::FromPose(p.position, p.rotation, p.scale);
    boneWorld_[i] = bones[i].parent >= 0
                        ? boneWorld_[static_cast<std::size_t>(bones[i].parent)] * local
                        : local;
  }
  for (std::size_t i = 0; i < poses_.size(); ++i) {
    poses_[i].matrix = boneWorld_[static_cast<std::size_t>(data_->slots()[i].bone)];
    poses_[i].color = Multiply(Multiply(poses_[i].color, colorMultiplier_), slotMultipliers_[i]);
  }
}

const std::vector<SkeletonAnimation::SlotPose>& SkeletonAnimation::Poses() const {
  UpdatePose();
  return poses_;
}

Affine2 SkeletonAnimation::WorldMatrix(const SlotPose& pose) const {
  // The transform chain is affine, so three mapped points give the whole map.
  const Transform& t = transform();
  const Vec2 o = t.TransformPoint(Vec3(pose.matrix.Apply({0, 0}))).xy();
  // Taking away the mapped origin leaves the axis alone: (0, 0) to (5, 2) and (1, 0) to (7, 2)
  // give the axis (2, 0).
  const Vec2 x = t.TransformPoint(Vec3(pose.matrix.Apply({1, 0}))).xy() - o;
  const Vec2 y = t.TransformPoint(Vec3(pose.matrix.Apply({0, 1}))).xy() - o;
  return {x.x, x.y, y.x, y.y, o.x, o.y};
}

Affine2 SkeletonAnimation::BoneMatrix(std::string_view bone) const {
  const int i = data_ ? data_->FindBone(bone) : -1;
  if (i < 0) return {};
  UpdatePose();
  return boneWorld_[static_cast<std::size_t>(i)];
}

}  // namespace engine
