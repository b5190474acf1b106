#pragma once

#include "engine/core/handle.hpp"
#include "game/enemies/base_enemy.hpp"
#include "game/player/i_rotation_on_slope.hpp"

namespace engine {
class Animator;
class SkeletonAnimation;
}  // namespace engine

namespace game {

// The hedgehog: runs, and shoots a spine when it sees the player (the base decides when). The
// spine leaves 0.3 s into its "shoot" animation, even if the hedgehog dies meanwhile; without a
// skeleton there is no "shoot" to time it by, so it never shoots. Dies at once when hit.
class MonsterHedgepig : public BaseEnemy, public IRotationOnSlope {
 public:
  engine::Handle<engine::Animator> animator;              // the same object's when unset
  engine::Handle<engine::SkeletonAnimation> armatureRig;  // optional

  void Awake() override;
  void Start() override;
  void RotationOnSlope(float zDegrees) override;

 protected:
  void FireEvent() override;
  void HitEvent() override;
  void Dead() override;
  void OnRespawn() override;

};

}  // namespace game
