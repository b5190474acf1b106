#pragma once

#include "game/enemies/base_enemy.hpp"
#include "game/player/i_rotation_on_slope.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// The hedgehog: runs, and shoots a spine when it sees the player (the base decides when). The
// spine leaves 0.3 s into its "shoot" animation, even if the hedgehog dies meanwhile; without a
// skeleton there is no "shoot" to time it by, so it never shoots. Dies at once when hit.
class MonsterHedgepig : public BaseEnemy, public IRotationOnSlope {
 public:
  // It shoots spines at a player it sees ahead within 8 units, one every 2 s at the most.
  MonsterHedgepig();

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void Start() override;
  void RotationOnSlope(float zDegrees) override;

 protected:
  void FireEvent() override;
  void HitEvent() override;
  void Dead() override;
  void OnRespawn() override;
};

}  // namespace game
