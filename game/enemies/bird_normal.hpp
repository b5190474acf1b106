#pragma once

#include "game/enemies/base_enemy.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// The flyer. Hovers (or walks) as a BaseEnemy with its own gravity, 0 for a hovering bird,
// until its BirdDetectPlayerHelper zone starts the chase: then it flies straight at a point
// offsetPlayerY above the player through the level, stops within finishDistance of him, and
// faces him. Killed, it falls with gravity 35. A respawn puts it back hovering, unchasing.
class BirdNormal : public BaseEnemy {
 public:
  BirdNormal() { gravity = 0; }  // it hovers until its zone starts the chase

  bool chasePlayer = true;
  float chaseSpeed = 3;
  float offsetPlayerY = 0.5f;
  float finishDistance = 0.5f;
  bool isChasing = false;
  float directionFace = 1;

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void LateUpdate() override;

 protected:
  void HitEvent() override;
  void Dead() override;
  void OnRespawn() override;
};

}  // namespace game
