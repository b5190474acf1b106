#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"

namespace engine {
class TypeRegistry;
struct TiledMapRules;
}  // namespace engine

namespace game {

class CheckPoint;

// What belongs to the level being played: its countdown timer, its check points in
// left-to-right order, the player's start health, the fall limit, the left border that can
// follow the player, the level's background music, and the kill and revive decisions. Every
// level carries one; its editor fields come from the level file's map properties.
class LevelManager : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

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
  // The level's own start health, settled at start: a new attempt after a death (a revive at a
  // check point) starts with it, whatever the attempt before it was left with.
  int levelStartHealth = 1;

  // Operations ---------------------------------------------------------------------------------
  // Play starts: the pause ends and the level timer runs.
  void StartGame();
  // The player dies (a fall, the timer, a fatal hit) when still playing; 0.5 s later the scene
  // controller offers a revive past the first check point, else the game is over.
  void KillPlayer();
  // Puts the player back at the current check point: spawned items right of it go, the start
  // health is at most 2, the player respawns (4 s invulnerable past the first check point) and
  // the timer goes on from its value when the check point was passed.
  void GotoCheckPoint();
  // How far the player has come from the first check point towards the finish flag, 0 to 1.
  float GetGameProgesss() const;

  // Becomes Instance, sets the timer to totalTimer and gathers the check points by ascending x.
  // Bounds and border not set from the level file are the level's objects named "MapBounds"
  // and "LeftBorder".
  void Awake() override;
  // Assigns every respawn listener to its check point, shows the player at the first check
  // point 0.05 s later, sets the start health, the music, the camera size and the fall limit.
  void Start() override;
  // The fall below the level, the left border that follows the player and the check points
  // passed.
  void Update() override;
  void OnDestroy() override;

  // What a level file must hold to be played: a check point to start at, bounds (the fall
  // limit and the camera's frame) and an end to reach (the castle, or a boss to beat). A file
  // without one is refused, and the game falls back as for a missing level.
  static engine::TiledMapRules PlayableLevelRules();

  static constexpr float kLeftBorderDistance = 1.5f;  // the border's distance behind the player
  static constexpr float kFallMargin = 0.5f;          // the fall limit below the bounds
  static constexpr double kSpawnDelay = 0.05;         // the first spawn after start
  static constexpr double kDialogDelay = 0.5;         // the revive or game-over decision
  static constexpr const char* kReviveDialog = "Prefabs/Dialogs/ReviveDialog";

 private:
  // One tick a second while the game is Playing and the player alive; ends by itself.
  engine::Routine LevelTimer();
  void StartTimer();
  // Each listener goes to the last check point whose x is at most its own (none when it lies
  // left of every check point).
  void AssignRespawnListeners();
  void PlayLevelMusic();
  // Dark water in the level's pits, inside `bounds` (the level's bounds shape).
  void ShadePits(const engine::GameObject& bounds);

  engine::RoutineId timer_ = 0;
};

}  // namespace game
