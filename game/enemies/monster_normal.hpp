#pragma once

#include "engine/core/handle.hpp"
#include "game/enemies/base_enemy.hpp"
#include "game/player/i_rotation_on_slope.hpp"

namespace engine {
class GameObject;
class SkeletonAnimation;
class TypeRegistry;
}  // namespace engine

namespace game {

// The plain walker. Dies at once when hit; a stomp flattens it (with haveHeadKillFrame it keeps
// a solid flattened body for a second, then vanishes below the level), any other death flings
// the body up and away from the player to fall through the level.
class MonsterNormal : public BaseEnemy, public IRotationOnSlope {
 public:
  bool haveHeadKillFrame = false;
  engine::Handle<engine::GameObject> killOnHeadSprite;  // the flattened frame, optional

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  // Tilts the picture only: the skeleton (lowered a little on a slope) or the "Sprite" child.
  void RotationOnSlope(float zDegrees) override;

 protected:
  void HitEvent() override;
  void Dead() override;

 private:
  // A stomp with haveHeadKillFrame: the flattened body stays solid a moment, then goes below
  // the level.
  void Flatten(engine::SkeletonAnimation& skeleton);
};

}  // namespace game
