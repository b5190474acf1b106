#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"

namespace game {

class CheckPoint;

// What belongs to the level being played: its countdown timer, its check points in
// left-to-right order, the player's start health, the fall limit, the left border that can
// follow the player, the level's background music, and the kill and revive decisions. Every
// level carries one; its editor fields come from the level file's map properties.
class LevelManager : public engine::Component {
 public:
  // The manager of the level in play; null while there is none.
  static LevelManager* Instance;

  // Editor fields ------------------------------------------------------------------------------
  // Invisible wall at the left end of the level.
  engine::Handle<engine::GameObject> leftBorder;
  // The level's bounds shape (the follow camera is confined to it); its y - 0.5 is the fall
  // limit.
  engine::Handle<engine::GameObject> mapBounds;
  // Seconds the level allows.
  int totalTimer = 120;
  // Seconds left at which the warning sound plays.
  int alarmTimeLess = 30;
  // Added to the follow camera's size at start.
  float addOriginalOrtho = 0;
  // The left border follows the player so the player cannot go back.
  bool disableMoveBack = false;
  // Health the player starts with in the hit-to-kill health model.
  int startPlayerHealth = 1;
  // Boss level (music, background, HUD).
  bool isBossLevel = false;
  // The level allows coming back at a check point.
  bool canRevive = true;
  // Which world background and music the level uses (1 to 5).
  int worldScene = 1;
  // Music name; replaced at start by the one chosen for worldScene.
  std::string levelBgSoundName = "WorldBg1";

  // Run-time fields ----------------------------------------------------------------------------
  // Seconds left (the revive dialog raises it).
  int currentTimer = 0;
  // The level's check points, by ascending x.
  std::vector<engine::Handle<CheckPoint>> checkPoints;
  // The check point the player comes back to; -1 when the level has none.
  int currentCheckPointIndex = -1;
  // Timer value restored at a check point (the value when it was passed).
  int saveTimerCheckPoint = 0;
  // x distance from the first check point to the finish flag.
  float levelTotalDistance = 0;
  // The fall limit.
  float levelBottomY = 0;

  // Becomes Instance, sets the timer to totalTimer and gathers the check points by ascending x.
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
