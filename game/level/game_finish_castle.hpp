#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Collider2D;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class GameFinishFlag;

// The finish castle: when the player reaches its door, his walk from the flag ends and the level
// is won (GameManager::GameFinish, which stops him).
class GameFinishCastle : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  // The flag of the same level; the level's only flag when not set.
  engine::Handle<GameFinishFlag> gameFinishFlag;

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace game
