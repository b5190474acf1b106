#pragma once

#include "engine/core/handle.hpp"
#include "game/enemies/base_enemy.hpp"
#include "game/player/i_rotation_on_slope.hpp"

namespace engine {
class Animator;
class GameObject;
class SkeletonAnimation;
}  // namespace engine

namespace game {

// The plain walker. Dies at once when hit; a stomp flattens it (with haveHeadKillFrame it keeps
// a solid flattened body for a second, then vanishes below the level), any other death flings
// the body up and away from the player to fall through the level.
class MonsterNormal : public BaseEnemy, public IRotationOnSlope {
 public:
  engine::Handle<engine::Animator> animator;              // the same object's when unset
  engine::Handle<engine::SkeletonAnimation> armatureRig;  // optional
  bool haveHeadKillFrame = false;
  engine::Handle<engine::GameObject> killOnHeadSprite;  // the flattened frame, optional

  void Awake() override;
  // Tilts the picture only: the skeleton (lowered a little on a slope) or the "Sprite" child.
  void RotationOnSlope(float zDegrees) override;

 protected:
  void HitEvent() override;
  void Dead() override;
  void OnRespawn() override;

 private:
  void StompDeath(engine::SkeletonAnimation& skeleton);
};

}  // namespace game
