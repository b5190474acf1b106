/*
 * Changes how a walking monster looks on a slope or while frozen: the tilt is applied at once, the
 * freeze ends through a delayed call on the monster.
 */
#include "game/enemies/walking_monster_look.hpp"

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"

namespace game {

namespace {
constexpr float kTiltedDrop = -0.15f;  // keeps the feet on a slope once the picture turns
}

void TiltPicture(engine::Component& monster, engine::SkeletonAnimation* skeleton, float zDegrees) {
  if (skeleton) {
    engine::Transform& t = skeleton->transform();
    // Position and rotation are set, not added, so repeated calls do not build up and 0 degrees
    // undoes the drop.
    t.SetLocalPosition({0, zDegrees != 0 ? kTiltedDrop : 0.0f, 0});
    t.SetLocalRotation(zDegrees);
    return;
  }
  if (engine::Transform* sprite = monster.transform().Find("Sprite"))
    sprite->SetLocalRotation(zDegrees);
}

void FreezeThenResume(engine::Component& monster, engine::SkeletonAnimation& skeleton,
                      double seconds) {
  skeleton.Stop();
  // A handle, because the skeleton may be destroyed before the delay ends.
  engine::Handle<engine::SkeletonAnimation> held(&skeleton);
  monster.Invoke(seconds, [held] {
    if (engine::SkeletonAnimation* s = held.Get()) s->Play();
  });
}

}  // namespace game
