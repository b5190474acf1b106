#pragma once

#include <string>

#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/i_game_scene.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The controller of the game scene, on its "GameScene" object (with the SceneTransition that
// leads back to the level map). When the scene starts it has the game manager load the chosen
// level; it shows the level's world background, widens the view while the player runs, and it
// is where a level ends: an interstitial (when allowed) in front of the win and lose dialogs,
// the daily-challenge rewards, the stars and best scores (recorded by the win dialog it opens),
// a life taken on a loss, and the next attempt or level through the relay scene "Loading".
//
// It lives for one attempt: every restart and every next level reloads the scene.
class GameScene : public BaseScene, public IGameScene {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  static constexpr const char* kWinDialog = "Prefabs/Dialogs/WinDialog";
  static constexpr const char* kLoseDialog = "Prefabs/Dialogs/LoseDialog";
  static constexpr const char* kPauseDialog = "Prefabs/Dialogs/PauseDialog";
  static constexpr const char* kEarnItemsDialog = "Prefabs/Dialogs/EarnItemsDialog";
  static constexpr const char* kLoadingScene = "Loading";
  static constexpr const char* kClosingScreen = "Prefabs/Dialogs/GameCompleteDialog";
  // Darkness of the panel behind the reward dialog (the others: kDialogBackdrop).
  static constexpr float kRewardDialogAlpha = 100;
  // Seconds from a win without a daily challenge to its dialog, and from a loss to the lose
  // dialog (and the life it costs).
  static constexpr float kWinDialogDelay = 0.3f;
  static constexpr float kLoseDialogDelay = 0.2f;
  // Seconds between the challenge reward dialog opening and the rewards being credited.
  static constexpr float kRewardCreditDelay = 1.5f;
  // The running zoom settles back once the player has stood still this long (seconds).
  static constexpr float kStillTimeBeforeSettle = 5;

  // Editor values ------------------------------------------------------------------------------
  // The heads-up display, hidden when a result dialog opens.
  engine::Handle<engine::GameObject> gameUi;
  // Backgrounds of worlds 1 to 5 and of their boss levels (a world whose boss levels have no
  // background of their own leaves its field empty and borrows world 1's).
  engine::Handle<engine::GameObject> World1Bg;
  engine::Handle<engine::GameObject> World2Bg;
  engine::Handle<engine::GameObject> World3Bg;
  engine::Handle<engine::GameObject> World4Bg;
  engine::Handle<engine::GameObject> World5Bg;
  engine::Handle<engine::GameObject> BossWorld1Bg;
  engine::Handle<engine::GameObject> BossWorld2Bg;
  engine::Handle<engine::GameObject> BossWorld3Bg;
  engine::Handle<engine::GameObject> BossWorld4Bg;
  engine::Handle<engine::GameObject> BossWorld5Bg;
  // The level widens the view while the player runs.
  bool inDollyZoomZone = false;
  // Camera size units a second while running, and the speed of the return to the normal size.
  float dollySpeed = 10;
  float dollySmoothSpeed = 2;
  // Run time: the size the follow camera moves to.
  float targetOrtho = 0;

  // Shows the background of `world` (world 1's for any world outside 2 to 5); on a boss level
  // only that world's boss background, or world 1's when the world has none of its own.
  void UpdateWorldBg(int world, bool isBoss) override;
  // The HUD's pause button: the game pauses under the pause dialog.
  void OnPauseButtonPressed() override;
  // The next level in this scene (a new player, or a level with a next one while the level
  // map has nothing to show), or else back to the level map.
  void NextLevel() override;
  // After a win of the last level of the last world (not in a daily challenge): opens the
  // closing screen that thanks the player, once, and answers true; closing it leads to the
  // level map. Otherwise nothing, and false.
  bool ShowClosingScreen();
  // The same level again, through the relay scene.
  void RestartGame() override;
  // Loads the relay scene "Loading" in the background; it loads this scene anew.
  void ShowStartGameDialog();
  // The level is won (lost): an interstitial or a full-house ad first when the rules allow it
  // and one is loaded, then the win (lose) dialog.
  void OpenWinDialogWithAds() override;
  void OpenLoseDialogWithAds() override;
  engine::Component& component() override { return *this; }
  // Hides the HUD and, by the stars the level earned, opens the win dialog 0.3 s later or, in
  // a daily challenge, hands out the challenge rewards first.
  void OpenWinDialog();
  // Hides the HUD; 0.2 s later takes a life and opens the lose dialog for this level.
  void OpenLoseDialog();
  // Opens the win dialog after `delay` seconds and records the level's result in it.
  void OpenWinDailogByDelay(float delay, int currentStars);
  // The daily challenge's rewards for its stage and stars: shown in the reward dialog, credited
  // 1.5 s after it opens (or when it closes sooner), and the win dialog when it closes.
  void RewardChallengeBoosters(int currentStars);

  // The world and level joined for the stored keys: "1_5".
  static std::string LevelKey(int world, int level);

  void Start() override;
  void Update() override;

 private:
  // The running zoom, one frame.
  void UpdateDollyZoom();
  // Keys and gamepad buttons of the screen: the dialog on top takes them; in play P, Escape
  // (and Start, Back) pause.
  void ReadKeys();
  // An ad before a result dialog (Algorithms of both results): true when one is being shown
  // and `open` will run when it reports back.
  bool ShowEndOfLevelAd(bool lose, void (GameScene::*open)());

  bool closingScreenShown_ = false;
};

}  // namespace game
