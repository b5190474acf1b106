#pragma once

#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "game/level/magnet_pick_up.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// A gold lying in the level, the level's currency: 1 gold and 50 score when taken, twice the
// golds (and its double look) while the free start booster works (watchStartBoosterAd). Flies to
// the player while his magnet works (see MagnetPickUp).
class Gold : public MagnetPickUp {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  int goldToAdd = 1;
  // The normal look and the double-gold look (child objects).
  engine::Handle<engine::GameObject> NormalSprite;
  engine::Handle<engine::GameObject> DoubleSprete;

  // Also shows the normal look and hides the double one.
  void Start() override;
  // Also switches to the double look once the double-gold mode is on.
  void LateUpdate() override;

  // Takes the gold: the sound "CollectCoin", the golds (doubled in double-gold mode) and the
  // score, then the collect animation. Nothing when it was taken already.
  void CollectedCoin();

 protected:
  void Take() override { CollectedCoin(); }
};

}  // namespace game
