#pragma once

namespace engine {
class Component;
class SkeletonAnimation;
}  // namespace engine

namespace game {

// How the walking monsters show what happens to them: the same small steps for every kind.

// Tilts the picture of a walker on a slope: the skeleton (set 0.15 lower while tilted) or, with
// none, the child named "Sprite" of `monster`'s object. The body never tilts.
void TiltPicture(engine::Component& monster, engine::SkeletonAnimation* skeleton, float zDegrees);

// Holds the skeleton's pose now and resumes its default animation `seconds` later.
void FreezeThenResume(engine::Component& monster, engine::SkeletonAnimation& skeleton,
                      double seconds);

}  // namespace game
