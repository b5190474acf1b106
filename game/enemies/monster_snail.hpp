#pragma once

#include "engine/core/routine.hpp"
#include "game/enemies/base_enemy.hpp"
#include "game/player/i_rotation_on_slope.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// The shell. With one hit left it withdraws (isSocking: no walking, no contact damage, a stomp
// bounces the player straight up) and comes out again after timeBackToAlive s with its hits
// refilled, shaking for the last second; a hit while it is in the shell kills it. With
// maxHitToKill 2 the first hit sends it in and the second kills it.
class MonsterSnail : public BaseEnemy, public IRotationOnSlope {
 public:
  // Two hits: the first sends it into its shell, the second kills it; a stomp on it sounds of
  // the shell.
  MonsterSnail() {
    maxHitToKill = 2;
    hurtByJumpOnHeadSound = "StompShell";
  }

  float timeBackToAlive = 3;

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void Start() override;
  void RotationOnSlope(float zDegrees) override;

 protected:
  void HitEvent() override;
  void Dead() override;
  void OnRespawn() override;

 private:
  engine::Routine BackToAlive(float seconds);
  void ShowWalking();
};

}  // namespace game
