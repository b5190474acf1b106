/*
 * Answers from the saved progress and the open scene at each call, keeping nothing itself, and
 * shows the message for a locked widget.
 */
#include "game/rewards/level_map_gate.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/level_scene.hpp"
#include "game/utils/toast_message_utils.hpp"

namespace game {

int LevelMapGate::Progress() {
  // A player with nothing saved counts as being at level 1.
  return GamePlayerPrefs::GetInt(std::string(GamePlayerPrefsKeys::WorldLevelReached) + "1", 1);
}

LevelScene* LevelMapGate::ClickableScene(engine::Engine& engine) {
  LevelScene* scene = engine.FindObjectOfType<LevelScene>();
  // Null covers both no level scene and one that ignores clicks, so callers need a single test.
  return scene && scene->clickable ? scene : nullptr;
}

void LevelMapGate::ToastLocked(engine::Engine& engine, int level) {
  ToastMessageUtils::ShowMessage(engine, kUnlockMessage + std::to_string(level),
                                 ToastMessageUtils::bottom, kToastSeconds);
}

}  // namespace game
