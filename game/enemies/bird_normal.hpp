#pragma once

#include "engine/core/handle.hpp"
#include "game/enemies/base_enemy.hpp"

namespace engine {
class Animator;
class SkeletonAnimation;
}  // namespace engine

namespace game {

// The flyer. Hovers (or walks) as a BaseEnemy with its own gravity, 0 for a hovering bird,
// until its BirdDetectPlayerHelper zone starts the chase: then it flies straight at a point
// offsetPlayerY above the player through the level, stops within finishDistance of him, and
// faces him. Killed, it falls with gravity 35. A respawn puts it back hovering, unchasing.
class BirdNormal : public BaseEnemy {
 public:
  engine::Handle<engine::Animator> animator;              // the same object's when unset
  engine::Handle<engine::SkeletonAnimation> armatureRig;  // optional
  bool chasePlayer = true;
  float chaseSpeed = 3;
  float offsetPlayerY = 0.5f;
  float finishDistance = 0.5f;
  bool isChasing = false;
  float directionFace = 1;

  void Awake() override;
  void LateUpdate() override;

 protected:
  void HitEvent() override;
  void Dead() override;
  void OnRespawn() override;

};

}  // namespace game
