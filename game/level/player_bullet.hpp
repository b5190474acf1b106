#pragma once

#include "game/level/magnet_pick_up.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// A bullet pick-up lying in the level: bullets for the player's stock (never doubled; the game
// manager caps the stock) and 50 score. Flies to the player while his magnet works (see
// MagnetPickUp).
class PlayerBullet : public MagnetPickUp {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  int bulletToAdd = 1;

  // Takes the pick-up: the sound "EatItem", the bullets and the score, then the collect
  // animation. Nothing when it was taken already.
  void CollectBullet();

 protected:
  void Take() override { CollectBullet(); }
};

}  // namespace game
