#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace game {

class LevelScene;

// What the level map's daily widgets ask before they act: how far the player has come (the
// level reached in world 1) and whether the level map is there and takes clicks.
class LevelMapGate {
 public:
  static constexpr const char* kUnlockMessage = "Unlock at level ";
  static constexpr float kToastSeconds = 1;

  // "WorldLevelReached_1", default 1.
  static int Progress();
  // The level map's scene while it takes clicks, else null.
  static LevelScene* ClickableScene(engine::Engine& engine);
  // "Unlock at level " + `level` at the bottom for a second.
  static void ToastLocked(engine::Engine& engine, int level);
};

}  // namespace game
