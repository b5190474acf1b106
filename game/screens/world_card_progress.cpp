/*
 * Fills a world card's two counters from the saved player prefs. Enabling the card runs Refresh,
 * which takes fresh numbers from the two static counting methods and writes them into whichever
 * text handles are set. No count is cached and no pref is written here, so progress saved while
 * the card is showing appears at the next Refresh.
 */
#include "game/screens/world_card_progress.hpp"

#include <algorithm>
#include <string>

#include "engine/core/type_registry.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"

namespace game {

namespace {

using K = GamePlayerPrefsKeys;

}  // namespace

int WorldCardProgress::WonLevels(int world, int totalLevel) {
  const std::string w = std::to_string(world);
  // std::clamp needs an upper bound no lower than its lower one, so a world of zero levels is
  // treated as having one.
  const int levels = std::max(1, totalLevel);
  // As the level page reads it: within the world's levels.
  const int reached = std::clamp(GamePlayerPrefs::GetInt(K::WorldLevelReached + w, 1), 1, levels);
  const bool nextWorldOpen = GamePlayerPrefs::GetInt(K::WorldReached, 1) > world;
  // Of 30 levels, a reached level of 12 gives 11 won. A reached level of 30 gives 29, and the open
  // next world adds the last one.
  return reached - 1 + (nextWorldOpen ? 1 : 0);
}

int WorldCardProgress::Stars(int world, int totalLevel) {
  // The underscore keeps world and level apart: without it, world 1 level 11 and world 11 level 1
  // would share a key.
  const std::string prefix = K::LevelStars + std::to_string(world) + "_";
  int stars = 0;
  for (int level = 1; level <= totalLevel; ++level) {
    const int s = GamePlayerPrefs::GetInt(prefix + std::to_string(level), 0);
    if (s >= 0 && s <= kStarsPerLevel) stars += s;
  }
  return stars;
}

void WorldCardProgress::Refresh() {
  if (levelsText)
    levelsText->SetText(std::to_string(WonLevels(world, totalLevel)) + "/" +
                        std::to_string(totalLevel));
  if (starsText)
    starsText->SetText(std::to_string(Stars(world, totalLevel)) + "/" +
                       std::to_string(totalLevel * kStarsPerLevel));
}

void WorldCardProgress::OnEnable() {
  Refresh();
}

void WorldCardProgress::RegisterType(engine::TypeRegistry& types) {
  types.Register<WorldCardProgress>("WorldCardProgress")
      .Field("world", &WorldCardProgress::world)
      .Field("totalLevel", &WorldCardProgress::totalLevel)
      .Field("levelsText", &WorldCardProgress::levelsText)
      .Field("starsText", &WorldCardProgress::starsText)
      .Op("Refresh", &WorldCardProgress::Refresh);
}

}  // namespace game
