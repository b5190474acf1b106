#pragma once

#include <string>

namespace engine {
class Engine;
}

namespace game {

// How the result dialogs name the level in play, for the player and for the analytics.
class LevelLabels {
 public:
  // A daily challenge stage is being played (GameManager::dailyChallengeStage > 0).
  static bool IsDailyChallengeLevel();
  // The number reported for the level: world * 1000 + level, or, in a daily challenge,
  // stage + weekday * 10000 (Monday 1 .. Sunday 7 by the device clock).
  static int LevelCode(const engine::Engine& engine);
  // World and level as two-digit numbers joined by "_": world 1, level 5 gives "01_05".
  static std::string TwoDigitLabel(int world, int level);
  // The same for the selected level.
  static std::string TwoDigitLabel();
  // The dialogs' title: "World 01 - 05", or "Challenge" in a daily challenge.
  static std::string LevelTitle();
  // `value` with at least `digits` digits, zeros in front ("007").
  static std::string Digits(int value, int digits);
};

}  // namespace game
