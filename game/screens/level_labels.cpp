/*
 * Turns the level in play into the labels and the number used for it. A daily challenge goes
 * before the selected level in LevelCode and LevelTitle, but TwoDigitLabel ignores it. Without a
 * GameManager, world 1 level 1 is used.
 */
#include "game/screens/level_labels.hpp"

#include <cstdio>

#include "engine/platform/local_time.hpp"
#include "game/core/platform_access.hpp"
#include "game/flow/game_manager.hpp"

namespace game {

bool LevelLabels::IsDailyChallengeLevel() {
  return GameManager::dailyChallengeStage > 0;
}

int LevelLabels::LevelCode(const engine::Engine& engine) {
  if (IsDailyChallengeLevel()) {
    const int weekday = engine::ToLocal(PlatformAccess::Now(engine)).weekday;  // 0 = Sunday
    // Sunday moves from 0 to 7: stage 3 gives 70003 on a Sunday and 10003 on a Monday.
    return GameManager::dailyChallengeStage + (weekday == 0 ? 7 : weekday) * 10000;
  }
  const GameManager* gm = GameManager::Instance;
  return gm ? gm->selectedWorld * 1000 + gm->selectedLevel : 1001;
}

std::string LevelLabels::TwoDigitLabel(int world, int level) {
  return Digits(world, 2) + "_" + Digits(level, 2);
}

std::string LevelLabels::TwoDigitLabel() {
  const GameManager* gm = GameManager::Instance;
  return gm ? TwoDigitLabel(gm->selectedWorld, gm->selectedLevel) : TwoDigitLabel(1, 1);
}

std::string LevelLabels::LevelTitle() {
  if (IsDailyChallengeLevel()) return "Challenge";
  const GameManager* gm = GameManager::Instance;
  const int world = gm ? gm->selectedWorld : 1;
  const int level = gm ? gm->selectedLevel : 1;
  return "World " + Digits(world, 2) + " - " + Digits(level, 2);
}

std::string LevelLabels::Digits(int value, int digits) {
  char buffer[24];
  // The width is a minimum, so 123 with two digits stays "123".
  std::snprintf(buffer, sizeof buffer, "%0*d", digits, value);
  return buffer;
}

}  // namespace game
