#pragma once

namespace engine {
class Component;
class Engine;
}  // namespace engine

namespace game {

// The game scene's controller as the rest of the game reaches it: the game manager when a level
// has loaded, is won or is lost, the HUD's pause button and the result dialogs' ways on.
// GameScene is the game's one; Find answers the live one, if the game scene is open.
class IGameScene {
 public:
  // The first live, active and enabled component of `engine` that is a game scene; null when
  // the game scene is not open.
  static IGameScene* Find(engine::Engine& engine);

  // Shows the background of `world` (and of its boss levels when `isBoss`).
  virtual void UpdateWorldBg(int world, bool isBoss) = 0;
  // The level is won (lost): the ad the rules allow, then the win (lose) dialog.
  virtual void OpenWinDialogWithAds() = 0;
  virtual void OpenLoseDialogWithAds() = 0;
  // The HUD's pause button.
  virtual void OnPauseButtonPressed() = 0;
  // The next level, or the same one again.
  virtual void NextLevel() = 0;
  virtual void RestartGame() = 0;

  // The controller's own component (its object carries the way back to the level map).
  virtual engine::Component& component() = 0;

 protected:
  ~IGameScene() = default;
};

}  // namespace game
