#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "game/flow/i_player_respawn_listener.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// A fire creature that runs once across the screen the way it faces (its art faces left),
// starting when the player comes within activiteDistance, and is switched off once no camera
// sees it.
class FireEvil : public engine::Component, public IPlayerRespawnListener {
 public:
  float speed = 5;
  float direction = -1;
  engine::Vec3 oldPosition{};
  float activiteDistance = 15;
  bool isActivated = true;

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void Start() override;
  void Update() override;
  void OnBecameInvisible() override;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint& checkpoint, GamePlayer& player) override;
};

}  // namespace game
