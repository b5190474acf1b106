#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/routine.hpp"
#include "game/core/user_guide_type.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class ConfirmDialog;
class GameUi;

// The game screen's menus around the play itself: the start panel that opens a level and the
// free boosters offered for an ad before play, the start of play, the tutorial pages the level's
// tutorial triggers open, pause, quitting a level (confirmed, for a life and maybe an
// interstitial), restart, the next level and the return to the last check point. One lives on
// the game screen; everyone reaches it through Instance. The buttons of the start panel and the
// tutorial pages call its handlers.
class GameMenuManager : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  static constexpr const char* kStartGameDialog = "Prefabs/Dialogs/StartGameDialog";
  static constexpr const char* kQuitLevelDialog = "Prefabs/Dialogs/QuitLevelDialog";
  static constexpr const char* kPlayTrigger = "play";
  // The page of the double-jump tutorial that goes away after its first step.
  static constexpr const char* kDoubleJumpBg = "Bg";
  static constexpr const char* kLoadingScene = "Loading";
  // The way out of a level: the game scene's controller carries its SceneTransition.
  static constexpr const char* kGameSceneObject = "GameScene";
  static constexpr const char* kLevelMapScene = "Level";

  static constexpr const char* kOfferMessage = "Get free power!";
  static constexpr const char* kQuitTitle = "Leave Level?";
  static constexpr const char* kQuitMessage = "Leave level you will lose one life!";

  // Seconds from the screen's first frame to the end of the start panel's own exit (the start
  // routine's length), and from the offer's answer to play.
  static constexpr float kStartRoutineTime = 2;
  static constexpr float kStartGameAnimationTime = 0.5f;
  static constexpr float kAcceptStartDelay = 0.3f;
  static constexpr float kDeclineStartDelay = 0.2f;
  // How long the player rises after the first double-jump step before the game holds him there.
  static constexpr float kDoubleJumpHoldDelay = 0.3f;

  // The live menu; null while there is none.
  static GameMenuManager* Instance;

  // Editor values.
  engine::Handle<engine::GameObject> startGamePanel;  // its animator has the trigger "play"
  engine::Handle<engine::GameObject> gameUi;          // carries GameUi
  engine::Handle<engine::GameObject> userGuidePanel;  // the dim overlay under the pages
  engine::Handle<engine::GameObject> jumpUserGuide;
  engine::Handle<engine::GameObject> attackUserGuide;
  engine::Handle<engine::GameObject> monsterUserGuide;
  engine::Handle<engine::GameObject> trapUserGuide;
  engine::Handle<engine::GameObject> platformUserGuide;
  engine::Handle<engine::GameObject> doubleJumpUserGuide;  // has the child "Bg"
  float startGameAnimationTime = kStartGameAnimationTime;
  float minShowGuideTime = 1.5f;

  // Run time.
  UserGuideType currentGuideType = UserGuideType::None;
  bool isStartGame = false;        // the start panel's exit has begun
  bool inDoubleJumpGuide = false;  // the double-jump tutorial is rising in its first step
  float showGuideTime = 0;         // game time the tutorial on screen opened

  // The start panel's tap: play after the panel's exit, without the booster offer.
  void ClickToPlay();

  // Tutorials. ShowUserGuide opens the page of that kind (None: the overlay alone).
  void ShowUserGuide(UserGuideType guideType);
  // The overlay's tap: closes a passive page (not the jump, attack or double-jump ones).
  void UserGuidePanelPress();
  // The page's button: closes the page and does what it taught (the double jump in two steps).
  void UserGuideButtonPress();

  // One free use of a booster for the level's ad gift (-1: a random one).
  void RewardAdFreeBooster(int boosterIndex);

  void PauseOrContinueGame();
  // Asks first; leaving costs a life, after an interstitial when one may be shown.
  void QuitGame();
  // Takes a life and leaves for the level map.
  void ExitGame();
  void RestartGame();
  void NextLevel();
  void GotoCheckPoint();

  // The level's title: "World 01 - 05", "Chanllenge" in a daily challenge.
  static std::string LevelTitle();
  // Whether the booster offer is made: an ad to show (or debug mode) and a level past the
  // first few of world 1.
  static bool CanOfferStartBooster(bool adReady, int world, int level);

  void Awake() override;
  void Start() override;
  // The keys on a tutorial page, read after everyone's frame (the player ignored them while it
  // showed, so closing it with the jump key jumps once): the jump keys for the jump and
  // double-jump pages, fire for the attack page, Enter or any other key for the rest, each as
  // the page's button or overlay tap, after the same guard.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Routine StartGameRoutine(float time);
  void FirePlay();
  void OfferStartBooster();
  void AnswerStartBooster(bool accepted, const engine::Handle<ConfirmDialog>& dialog);
  void AcceptStartBooster();
  void OnStartBoosterAd(bool earned, const char* analyticsEvent);
  void StartPlay();
  void AcceptQuit();
  void LeaveLevel();
  GameUi* Hud() const;
  engine::GameObject* Page(UserGuideType type) const;
  engine::GameObject* DoubleJumpBg() const;

  bool offerAnswered_ = false;
  bool playStarted_ = false;
  bool quitAccepted_ = false;
};

}  // namespace game
