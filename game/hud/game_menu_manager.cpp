/*
 * Runs the in-game menu: the start panel with its optional booster offer, the tutorial pages, and
 * the pause, quit, restart and next-level actions. The start goes from StartGameRoutine or a tap
 * to StartPlay, which swaps the panel for the HUD and starts the game. Progress is shared with the
 * GameManager through flags such as isPauseGame, showUserGuide and rewardBooster, while private
 * latches keep the start, the offer and the quit from running twice. Dialog and ad callbacks hold
 * handles to the menu, because they may answer after it is gone.
 */
#include "game/hud/game_menu_manager.hpp"

#include <array>
#include <string>
#include <utility>

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_state.hpp"
#include "game/core/lives_system.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/core/video_type.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/confirm_dialog.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/named_components.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/hud/game_ui.hpp"
#include "game/platform/velzo_ad_position.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/screens/start_game_mask.hpp"
#include "game/utils/scene_transition.hpp"
#include "game/utils/sound_keys.hpp"
#include "game/utils/transition.hpp"

namespace game {

GameMenuManager* GameMenuManager::Instance = nullptr;

namespace {

// Tolerates an empty handle and skips objects already in the wanted state, so callers can repeat a
// request freely.
void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
  if (engine::GameObject* o = object.Get(); o && o->activeSelf() != active) o->SetActive(active);
}

void PlayButtonSound(engine::Engine& engine) {
  PlaySoundFx(engine, SoundKeys::Button, 1);
}

BaseScene* CurrentScene(engine::Engine& engine) {
  return engine.FindObjectOfType<BaseScene>();
}

}  // namespace

// Lifecycle ------------------------------------------------------------------------------------

void GameMenuManager::Awake() {
  // Set before Start, so other components can reach the menu early.
  Instance = this;
  SetActive(startGamePanel, true);
  SetActive(gameUi, false);
  SetActive(userGuidePanel, false);
  for (auto* page : {&jumpUserGuide, &attackUserGuide, &monsterUserGuide, &trapUserGuide,
                     &platformUserGuide, &doubleJumpUserGuide})
    SetActive(*page, false);
}

void GameMenuManager::Start() {
  if (GameManager* gm = GameManager::Instance) gm->ScreenFadeIn();
  // Runs alongside the panel: whichever of this routine and ClickToPlay first sets isStartGame
  // decides how play starts.
  StartCoroutine(StartGameRoutine(kStartRoutineTime));
}

void GameMenuManager::OnDestroy() {
  // Clears the pointer only if it is still this menu, as a newer one may have taken it over in
  // Awake.
  if (Instance == this) Instance = nullptr;
}

// The start ------------------------------------------------------------------------------------

std::string GameMenuManager::LevelTitle() {
  // Without a manager the title falls back to world 1, level 1. The challenge stage is static, so
  // it can be read either way.
  const GameManager* gm = GameManager::Instance;
  return StartGameMask::LevelTitle(gm ? gm->selectedWorld : 1, gm ? gm->selectedLevel : 1,
                                   GameManager::dailyChallengeStage > 0);
}

// The level threshold matters in world 1 only: world 2, level 1 already qualifies, provided an ad
// is ready.
bool GameMenuManager::CanOfferStartBooster(bool adReady, int world, int level) {
  return adReady && (level >= GameConfig::openStartBoosterAdLevel || world > 1);
}

engine::Routine GameMenuManager::StartGameRoutine(float time) {
  // The exit animation is counted inside `time`: with 3 s in all and a 1 s animation, the exit
  // would fire after 2 s and the routine go on at 3 s.
  co_await engine::WaitForSeconds(time - startGameAnimationTime);
  if (isStartGame) co_return;  // the player tapped the panel: ClickToPlay starts the play
  // From here a tap is ignored by ClickToPlay, so the exit cannot be triggered a second time.
  isStartGame = true;
  FirePlay();
  co_await engine::WaitForSeconds(startGameAnimationTime);

  GameManager* gm = GameManager::Instance;
  VelzoGame* sdk = VelzoGame::instance;
  // Either kind of ad will do, and debug mode counts as ready without one.
  const bool adReady = GameManager::isDebugMode ||
                       (sdk && (sdk->IsRewardedVideoLoaded() || sdk->IsInterstitialLoaded()));
  if (gm && CanOfferStartBooster(adReady, gm->selectedWorld, gm->selectedLevel)) {
    OfferStartBooster();
  } else {
    // Clears the flag so that the HUD does not pay a booster nobody was offered.
    if (gm) gm->rewardBooster = false;
    StartPlay();
  }
}

// A missing panel or animator only costs the animation; the callers time the start themselves and
// go on regardless.
void GameMenuManager::FirePlay() {
  engine::GameObject* panel = startGamePanel.Get();
  engine::Animator* animator = panel ? panel->GetComponent<engine::Animator>() : nullptr;
  if (animator)
    animator->SetTrigger(kPlayTrigger);
  else
    log().Warn("game menu: the start panel has no animator to play its exit");
}

// A tap takes the short way: the waiting routine finds isStartGame set and ends, so no booster is
// offered, and play starts once the exit animation has had its time.
void GameMenuManager::ClickToPlay() {
  if (isStartGame) return;
  isStartGame = true;
  FirePlay();
  Invoke(startGameAnimationTime, [this] { StartPlay(); });
}

void GameMenuManager::OfferStartBooster() {
  GameManager* gm = GameManager::Instance;
  BaseScene* scene = CurrentScene(engine());
  // Without the dialog the offer could never be answered and the level would never start.
  if (!scene || !engine().templates().Has(kStartGameDialog)) {
    log().Error(std::string("game menu: no scene or no ") + kStartGameDialog +
                "; the level starts without the booster offer");
    gm->rewardBooster = false;
    StartPlay();
    return;
  }
  // The game is held while the offer is open; both answers lead on to StartPlay after a delay.
  gm->isPauseGame = true;
  const engine::Handle<GameMenuManager> self(this);
  const std::string title = LevelTitle();
  scene->OpenDialog<ConfirmDialog>(
      kStartGameDialog,
      [self, title](ConfirmDialog& dialog) {
        // The buttons keep a handle to the dialog, not a reference, since it may already be gone
        // when the answer is handled.
        const engine::Handle<ConfirmDialog> opened(&dialog);
        dialog.SetInfo(
            title, kOfferMessage,
            [self, opened] {
              if (self) self->AnswerStartBooster(true, opened);
            },
            [self, opened] {
              if (self) self->AnswerStartBooster(false, opened);
            });
      },
      true, BaseScene::kDialogBackdrop);
}

void GameMenuManager::AnswerStartBooster(bool accepted,
                                         const engine::Handle<ConfirmDialog>& dialog) {
  if (offerAnswered_) return;  // a second tap while the dialog closes
  offerAnswered_ = true;
  if (ConfirmDialog* d = dialog.Get()) d->Close();
  if (accepted) {
    AcceptStartBooster();
    return;
  }
  if (GameManager::Instance) GameManager::Instance->rewardBooster = false;
  // The delay lets the dialog close before the panel gives way to the HUD.
  Invoke(kDeclineStartDelay, [this] { StartPlay(); });
}

// Prefers the rewarded video, then the interstitial. Ad availability is asked again because it may
// have changed while the dialog was open.
void GameMenuManager::AcceptStartBooster() {
  GameManager* gm = GameManager::Instance;
  VelzoGame* sdk = VelzoGame::instance;
  const engine::Handle<GameMenuManager> self(this);
  if (sdk && sdk->IsRewardedVideoLoaded()) {
    sdk->ShowRewardedVideo(VelzoAdPosition::POSITION_LEVEL_START,
                           [self](bool earned, const std::string&) {
                             if (self) self->OnStartBoosterAd(earned, "WatchVideoAds");
                           });
  } else if (sdk && sdk->IsInterstitialLoaded()) {
    sdk->ShowInterstitial(VelzoAdPosition::POSITION_LEVEL_START,
                          [self](bool shown, const std::string&) {
                            if (self) self->OnStartBoosterAd(shown, "WatchInterstitialAds");
                          });
  } else if (gm) {
    // Only debug mode grants the reward without an ad; an ad that went away meanwhile is
    // no reason for a free one.
    gm->rewardBooster = GameManager::isDebugMode;
  }
  // Play starts after this delay whether or not the ad has answered; OnStartBoosterAd handles
  // either order.
  Invoke(kAcceptStartDelay, [this] { StartPlay(); });
}

// Settles the reward once the ad reports back. For an interstitial, having been shown counts as
// earned.
void GameMenuManager::OnStartBoosterAd(bool earned, const char* analyticsEvent) {
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  if (!earned) {
    gm->rewardBooster = false;
    return;
  }
  // The shown ad is used up, so new ones are requested at once.
  if (VelzoGame* sdk = VelzoGame::instance) {
    sdk->Event(analyticsEvent, std::string(engine::EnumName(VideoType::StartGameAddBooster)));
    sdk->LoadAllAds();
  }
  // The HUD pays the reward when it first shows; when the ad answered after play began, it
  // pays it now.
  GameUi* hud = Hud();
  // Paying directly also clears the flag, so the same reward is not paid again when the HUD next
  // reads it.
  if (playStarted_ && hud && hud->gameObject().activeInHierarchy()) {
    gm->rewardBooster = false;
    hud->RewardAdFreeBoosters();
  } else {
    gm->rewardBooster = true;
  }
}

// The tap, the routine and both offer answers all end here, and the latch lets only the first
// through.
void GameMenuManager::StartPlay() {
  if (playStarted_) return;
  playStarted_ = true;
  SetActive(startGamePanel, false);
  SetActive(gameUi, true);
  if (GameManager* gm = GameManager::Instance) gm->StartGame();
}

// Tutorials ------------------------------------------------------------------------------------

engine::GameObject* GameMenuManager::Page(UserGuideType type) const {
  // Types without a page, None among them, give null, as does a page whose object is gone.
  switch (type) {
    case UserGuideType::Jump:
      return jumpUserGuide.Get();
    case UserGuideType::Attack:
      return attackUserGuide.Get();
    case UserGuideType::Monster:
      return monsterUserGuide.Get();
    case UserGuideType::Platform:
      return platformUserGuide.Get();
    case UserGuideType::Trap:
      return trapUserGuide.Get();
    case UserGuideType::DoubleJump:
      return doubleJumpUserGuide.Get();
    default:
      return nullptr;
  }
}

// Searches direct children only. Whether this child is active records the tutorial's step: active
// before the ground jump, inactive while the air jump is awaited.
engine::GameObject* GameMenuManager::DoubleJumpBg() const {
  engine::GameObject* page = doubleJumpUserGuide.Get();
  if (!page) return nullptr;
  for (engine::Transform* child : page->transform().children())
    if (child->gameObject().name() == kDoubleJumpBg) return &child->gameObject();
  return nullptr;
}

// Shows one page and hides the other five. The manager's showUserGuide flag is not set here, and
// LateUpdate ignores input for a new page until it is.
void GameMenuManager::ShowUserGuide(UserGuideType guideType) {
  currentGuideType = guideType;
  SetActive(userGuidePanel, true);
  // Starts the minimum display time that both press handlers check, so a key pressed in the heat
  // of play does not dismiss the page unread.
  showGuideTime = static_cast<float>(time().time);
  constexpr std::array<UserGuideType, 6> kPages{UserGuideType::Jump,    UserGuideType::Attack,
                                                UserGuideType::Monster, UserGuideType::Platform,
                                                UserGuideType::Trap,    UserGuideType::DoubleJump};
  // Pages already in the right state are left alone.
  for (UserGuideType type : kPages)
    if (engine::GameObject* page = Page(type); page && page->activeSelf() != (type == guideType))
      page->SetActive(type == guideType);
  // A double-jump tutorial shown again (after a return to its check point) starts over.
  if (guideType == UserGuideType::DoubleJump) {
    inDoubleJumpGuide = false;
    if (engine::GameObject* bg = DoubleJumpBg(); bg && !bg->activeSelf()) bg->SetActive(true);
  }
}

// Sends key input down the same paths as the on-screen buttons. Jump and attack pages answer only
// to the action they teach; the other pages close on any key.
void GameMenuManager::LateUpdate() {
  const engine::GameObject* panel = userGuidePanel.Get();
  const GameManager* gm = GameManager::Instance;
  if (!panel || !panel->activeInHierarchy() || !gm) return;
  // A page on show, or the double jump held in the air for its second step.
  const engine::GameObject* bg = DoubleJumpBg();
  // The first step clears showUserGuide, so the wait for the second is recognised by the paused
  // game and the hidden background. Between the jump and the pause neither condition holds, and
  // input is ignored.
  const bool heldForAirJump =
      currentGuideType == UserGuideType::DoubleJump && gm->isPauseGame && bg && !bg->activeSelf();
  if (!gm->showUserGuide && !heldForAirJump) return;
  const engine::Input* input = engine().Module<engine::Input>();
  if (!input) return;
  using engine::InputAction;
  switch (currentGuideType) {
    case UserGuideType::Jump:
    case UserGuideType::DoubleJump:
      if (input->GetActionDown(InputAction::Jump)) UserGuideButtonPress();
      break;
    case UserGuideType::Attack:
      if (input->GetActionDown(InputAction::Fire)) UserGuideButtonPress();
      break;
    case UserGuideType::None:
      break;
    default:
      if (input->anyKeyDown() || input->GetActionDown(InputAction::Submit) ||
          input->GetActionDown(InputAction::Jump) || input->GetActionDown(InputAction::Fire))
        UserGuidePanelPress();
      break;
  }
}

// Closes the pages that are only read, such as monster, trap and platform. The game sees the
// tutorial end through showUserGuide.
void GameMenuManager::UserGuidePanelPress() {
  if (time().time - static_cast<double>(showGuideTime) < static_cast<double>(minShowGuideTime))
    return;
  if (currentGuideType == UserGuideType::Jump || currentGuideType == UserGuideType::Attack ||
      currentGuideType == UserGuideType::DoubleJump)
    return;  // those close through their button only
  SetActive(userGuidePanel, false);
  if (GameManager::Instance) GameManager::Instance->showUserGuide = false;
}

// Closes the page and performs the move it teaches, so the press that dismisses the tutorial also
// makes the player jump or shoot. The double jump needs two presses, with a pause in mid-air
// between them.
void GameMenuManager::UserGuideButtonPress() {
  if (time().time - static_cast<double>(showGuideTime) < static_cast<double>(minShowGuideTime))
    return;
  GameManager* gm = GameManager::Instance;
  SetActive(userGuidePanel, false);
  if (gm) gm->showUserGuide = false;
  GameUi* hud = Hud();
  switch (currentGuideType) {
    case UserGuideType::Jump:
      if (hud) hud->Jump();
      break;
    case UserGuideType::Attack:
      if (hud) hud->BulletAttack();
      break;
    case UserGuideType::DoubleJump: {
      // The panel was hidden above for all pages; this one needs it back until the second step, or
      // LateUpdate would stop reading input.
      SetActive(userGuidePanel, true);
      if (inDoubleJumpGuide) return;  // still rising from the first step
      engine::GameObject* bg = DoubleJumpBg();
      // A page without this background child goes straight to the second step.
      if (bg && bg->activeSelf()) {
        // First step: the ground jump, then the game holds the player in the air.
        inDoubleJumpGuide = true;
        bg->SetActive(false);
        if (hud) hud->Jump();
        // The delay gives the player time to rise before the pause; until it ends,
        // inDoubleJumpGuide blocks further presses.
        Invoke(kDoubleJumpHoldDelay, [this] {
          inDoubleJumpGuide = false;
          if (GameManager::Instance) GameManager::Instance->isPauseGame = true;
        });
      } else {
        // Second step: the air jump.
        if (gm) gm->isPauseGame = false;
        SetActive(userGuidePanel, false);
        if (hud) hud->Jump();
      }
      break;
    }
    default:
      break;
  }
}

// Play -----------------------------------------------------------------------------------------

GameUi* GameMenuManager::Hud() const {
  // Null when the HUD object or its component is missing, so callers check before use. An inactive
  // HUD is still returned.
  engine::GameObject* o = gameUi.Get();
  return o ? o->GetComponent<GameUi>() : nullptr;
}

void GameMenuManager::RewardAdFreeBooster(int boosterIndex) {
  if (GameUi* hud = Hud())
    hud->RewardAdFreeBooster(boosterIndex);
  else
    log().Warn("game menu: no HUD to give the ad gift's booster");
}

// A plain toggle: two calls in a row leave the game as it was.
void GameMenuManager::PauseOrContinueGame() {
  PlayButtonSound(engine());
  if (GameManager* gm = GameManager::Instance) gm->isPauseGame = !gm->isPauseGame;
}

// Only asks. The life is lost in ExitGame, after the player confirms, and the empty second
// callback means that declining does nothing further here.
void GameMenuManager::QuitGame() {
  PlayButtonSound(engine());
  BaseScene* scene = CurrentScene(engine());
  if (!scene) {
    log().Error("game menu: no scene to ask whether to leave the level");
    return;
  }
  const engine::Handle<GameMenuManager> self(this);
  scene->OpenDialog<ConfirmDialog>(
      kQuitLevelDialog,
      [self](ConfirmDialog& dialog) {
        dialog.SetInfo(kQuitTitle, kQuitMessage,
                       [self] {
                         if (self) self->AcceptQuit();
                       },
                       {});
      },
      true, BaseScene::kDialogBackdrop);
}

void GameMenuManager::AcceptQuit() {
  // A second press while the interstitial shows must not cost a second life.
  if (quitAccepted_) return;
  quitAccepted_ = true;
  const GameManager* gm = GameManager::Instance;
  const engine::Handle<GameMenuManager> self(this);
  // ShowEndOfLevelInterstitial returns false when its callback will not take over, so the level is
  // left at once; otherwise ExitGame waits for the ad to finish.
  if (!gm ||
      !gm->ShowEndOfLevelInterstitial(VelzoAdPosition::POSITION_LEVEL_QUIT, "ExitGame", [self] {
        if (self) self->ExitGame();
      })) {
    ExitGame();
  }
}

// Takes the life before leaving. NextLevel calls LeaveLevel directly, so finishing a level costs
// none.
void GameMenuManager::ExitGame() {
  if (GameManager* gm = GameManager::Instance; gm && gm->livesSystem) gm->livesSystem->RemoveLife();
  LeaveLevel();
}

// Prefers the transition set up on the scene's controller object; the direct load is a fallback so
// the player is never stuck in the level.
void GameMenuManager::LeaveLevel() {
  engine::GameObject* controller = engine().Find(kGameSceneObject);
  if (SceneTransition* way = controller ? controller->GetComponent<SceneTransition>() : nullptr) {
    way->PerformTransition();
    return;
  }
  log().Error(std::string("game menu: no SceneTransition on \"") + kGameSceneObject +
              "\"; leaving for the level map directly");
  Transition::LoadLevel(engine(), kLevelMapScene, 1, engine::Color::Black());
}

// Goes through the loading scene, which loads the game scene anew. The selection is untouched, so
// the same level comes back, and no life is taken here.
void GameMenuManager::RestartGame() {
  if (GameManager* gm = GameManager::Instance) gm->gameState = GameState::Playing;
  PlayButtonSound(engine());
  engine().scenes().LoadSceneAsync(kLoadingScene);
}

void GameMenuManager::NextLevel() {
  GameManager* gm = GameManager::Instance;
  if (gm) gm->gameState = GameState::Playing;
  PlayButtonSound(engine());
  // Raising the selection before the load is what makes the relay open the next level: 4 becomes
  // 5. After a world's last level, or without a manager, the player returns to the map instead.
  if (gm && !gm->IsLastWorldLevel()) {
    gm->selectedLevel += 1;
    engine().scenes().LoadSceneAsync(kLoadingScene);
  } else {
    LeaveLevel();
  }
}

// Brings the HUD back before the manager returns the player to the check point.
void GameMenuManager::GotoCheckPoint() {
  PlayButtonSound(engine());
  SetActive(gameUi, true);
  if (GameManager* gm = GameManager::Instance) gm->GotoCheckPoint();
}

// Operations are looked up by these exact strings, for instance through NamedComponents::Call, so
// renaming one here breaks callers at run time and not at compile time. StartPlay is not
// registered; callers by name start play through ClickToPlay.
void GameMenuManager::RegisterType(engine::TypeRegistry& types) {
  types.Register<GameMenuManager>("GameMenuManager")
      .Field("startGamePanel", &GameMenuManager::startGamePanel)
      .Field("gameUi", &GameMenuManager::gameUi)
      .Field("currentGuideType", &GameMenuManager::currentGuideType)
      .Field("userGuidePanel", &GameMenuManager::userGuidePanel)
      .Field("jumpUserGuide", &GameMenuManager::jumpUserGuide)
      .Field("attackUserGuide", &GameMenuManager::attackUserGuide)
      .Field("monsterUserGuide", &GameMenuManager::monsterUserGuide)
      .Field("trapUserGuide", &GameMenuManager::trapUserGuide)
      .Field("platformUserGuide", &GameMenuManager::platformUserGuide)
      .Field("doubleJumpUserGuide", &GameMenuManager::doubleJumpUserGuide)
      .Field("isStartGame", &GameMenuManager::isStartGame)
      .Field("startGameAnimationTime", &GameMenuManager::startGameAnimationTime)
      .Field("inDoubleJumpGuide", &GameMenuManager::inDoubleJumpGuide)
      .Field("showGuideTime", &GameMenuManager::showGuideTime)
      .Field("minShowGuideTime", &GameMenuManager::minShowGuideTime)
      .Op("ClickToPlay", &GameMenuManager::ClickToPlay)
      .Op("ShowUserGuide", &GameMenuManager::ShowUserGuide)
      .Op("UserGuidePanelPress", &GameMenuManager::UserGuidePanelPress)
      .Op("UserGuideButtonPress", &GameMenuManager::UserGuideButtonPress)
      .Op("RewardAdFreeBooster", &GameMenuManager::RewardAdFreeBooster)
      .Op("PauseOrContinueGame", &GameMenuManager::PauseOrContinueGame)
      .Op("QuitGame", &GameMenuManager::QuitGame)
      .Op("ExitGame", &GameMenuManager::ExitGame)
      .Op("RestartGame", &GameMenuManager::RestartGame)
      .Op("NextLevel", &GameMenuManager::NextLevel)
      .Op("GotoCheckPoint", &GameMenuManager::GotoCheckPoint);
}

}  // namespace game
