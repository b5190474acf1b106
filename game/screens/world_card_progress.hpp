#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class Text;
class TypeRegistry;
}  // namespace engine

namespace game {

// How far the player has come in one world, on its card of the world page: the levels won
// ("12/30") and the stars gathered ("25/90"), read afresh each time the card shows.
class WorldCardProgress : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  int world = 1;
  // Levels in a world, as the level page shows them.
  int totalLevel = 30;
  // The most stars one level gives.
  static constexpr int kStarsPerLevel = 3;
  engine::Handle<engine::Text> levelsText;
  engine::Handle<engine::Text> starsText;

  // Levels of `world` won so far: those before its reached level, and its last level too once
  // the next world is open (winning a world's last level opens the next world and leaves the
  // reached level where it is). The reached level is read within 1 to `totalLevel`, as the
  // level page reads it.
  static int WonLevels(int world, int totalLevel);
  // Stars of `world`'s levels 1 to `totalLevel`; a stored value outside 0 to 3 counts none,
  // as the level page shows none for it.
  static int Stars(int world, int totalLevel);

  // Writes the two counts.
  void Refresh();

  void OnEnable() override;
};

}  // namespace game
