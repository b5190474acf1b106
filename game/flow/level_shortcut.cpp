/*
 * Turns text such as "1-5" into a checked target, then, when the component starts, writes that
 * target into the game manager's selection and loads the game scene. Parse is static and touches
 * no game state, so it can run before any component exists; `target` must be filled in before
 * Start reads it. Start keeps the old selection until the level file is known to exist.
 */
#include "game/flow/level_shortcut.hpp"

#include <charconv>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "game/core/file_utils.hpp"
#include "game/core/game_state.hpp"
#include "game/flow/game_manager.hpp"

namespace game {

namespace {
constexpr int kMostStages = 3;  // a day's daily challenge has three stages
constexpr int kMostLevels = 99;
constexpr int kMostWorlds = 9;

// The end check refuses trailing text such as "5x"; empty or overflowing text already fails in
// from_chars. A minus sign is accepted, so "1--5" yields -5 here and is turned away by Parse's
// range check.
std::optional<int> Number(std::string_view text) {
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}
}  // namespace

std::optional<LevelShortcut::Target> LevelShortcut::Parse(const std::string& text, bool challenge) {
  // Splits at the first dash: "1-2-3" leaves "2-3" as the second part, which Number refuses.
  const std::size_t dash = text.find('-');
  if (dash == std::string::npos) return std::nullopt;
  const auto first = Number(std::string_view(text).substr(0, dash));
  const auto second = Number(std::string_view(text).substr(dash + 1));
  if (!first || !second) return std::nullopt;
  const int mostFirst = challenge ? 7 : kMostWorlds;
  const int mostSecond = challenge ? kMostStages : kMostLevels;
  if (*first < 1 || *first > mostFirst || *second < 1 || *second > mostSecond) return std::nullopt;
  return Target{challenge, *first, *second};
}

void LevelShortcut::Start() {
  GameManager* gm = GameManager::Instance;
  if (!gm) {
    log().Error("level shortcut: no game manager; staying on the home screen");
    return;
  }
  const int keepWorld = gm->selectedWorld, keepLevel = gm->selectedLevel;
  const int keepStage = GameManager::dailyChallengeStage, keepDay = gm->challengeWeekday;
  if (target.challenge) {
    GameManager::dailyChallengeStage = target.second;
    gm->challengeWeekday = target.first;
  } else {
    // Clears any challenge selection, since a stage above 0 marks the level as a daily challenge.
    GameManager::dailyChallengeStage = -1;
    gm->challengeWeekday = 0;
    gm->selectedWorld = target.first;
    gm->selectedLevel = target.second;
  }
  const std::string path = gm->LevelPath();
  // The path can be asked for only once the selection is written, so a missing file means putting
  // all four values back.
  if (!FileUtils::FileExists(path)) {
    log().Error("level shortcut: there is no level " + path + "; staying on the home screen");
    gm->selectedWorld = keepWorld;
    gm->selectedLevel = keepLevel;
    GameManager::dailyChallengeStage = keepStage;
    gm->challengeWeekday = keepDay;
    return;
  }
  log().Info("level shortcut: straight into " + path);
  gm->gameState = GameState::Playing;
  engine().scenes().LoadScene("Game");
  engine().Destroy(gameObject());
}

}  // namespace game
