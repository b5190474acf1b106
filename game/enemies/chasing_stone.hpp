#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class GamePlayer;

// A stone that rolls straight at where the player was when it appeared, at a random speed in
// [speedMin, speedMax]; in a level whose boss aims the stones (an IChasingStoneAim, the monkey
// rolls them the way it faces) it rolls the boss's way instead.
class ChasingStone : public engine::Component {
 public:
  engine::Handle<GamePlayer> player;
  float speedMin = 2;
  float speedMax = 3;
  float speed = 0;
  engine::Vec2 direction{};

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void Start() override;
  void Update() override;
};

}  // namespace game
