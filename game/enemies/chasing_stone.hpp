#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace game {

class GamePlayer;

// A stone that rolls straight at where the player was when it appeared, at a random speed in
// [speedMin, speedMax]; in the monkey boss's level it rolls the way the boss faces instead.
class ChasingStone : public engine::Component {
 public:
  engine::Handle<GamePlayer> player;
  float speedMin = 2;
  float speedMax = 3;
  float speed = 0;
  engine::Vec2 direction{};

  void Start() override;
  void Update() override;
};

}  // namespace game
