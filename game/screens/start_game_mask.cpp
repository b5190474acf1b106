/*
 * Fills the banner's two texts once in Start, the title from the game manager's selection and the
 * lives from the saved preferences, skipping a text whose handle is empty.
 */
#include "game/screens/start_game_mask.hpp"

#include <string>

#include "engine/core/type_registry.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/game_manager.hpp"
#include "game/screens/level_labels.hpp"

namespace game {

std::string StartGameMask::LevelTitle(int world, int level, bool dailyChallenge) {
  // World and level are ignored in this case, so callers may pass whatever is selected.
  if (dailyChallenge) return "Chanllenge";
  return "World " + LevelLabels::Digits(world, 2) + " - " + LevelLabels::Digits(level, 2);
}

void StartGameMask::Start() {
  // Without a manager the title falls back to world 1, level 1; the challenge stage is static and
  // is read either way.
  const GameManager* gm = GameManager::Instance;
  if (levelName)
    levelName->SetText(LevelTitle(gm ? gm->selectedWorld : 1, gm ? gm->selectedLevel : 1,
                                  GameManager::dailyChallengeStage > 0));
  // With no saved count the configured maximum is shown.
  if (lives)
    lives->SetText("x " + std::to_string(GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::LivesNumber,
                                                                 GameConfig::maxLives)));
}

void StartGameMask::RegisterType(engine::TypeRegistry& types) {
  types.Register<StartGameMask>("StartGameMask")
      .Field("levelName", &StartGameMask::levelName)
      .Field("lives", &StartGameMask::lives);
}

}  // namespace game
