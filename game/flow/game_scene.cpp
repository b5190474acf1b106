/*
 * Runs a level's scene from loading to its end dialogs. Start has the GameManager load the chosen
 * level, and each frame then reads the pause keys and eases the camera zoom. When a level ends,
 * control passes through an optional ad to the win or lose dialog, with a reward dialog in between
 * for daily challenges. Restart and next level both leave through the loading scene. The chosen
 * level, the game state and the pause flag live in GameManager::Instance, which can be null, so
 * the methods check it before use. Callbacks that may outlive the scene hold a handle to it and
 * test that handle first.
 */
#include "game/flow/game_scene.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/engine.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/input/input.hpp"
#include "engine/render/follow_camera.hpp"
#include "game/core/booster_type.hpp"
#include "game/core/coins_system.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/game_state.hpp"
#include "game/core/lives_system.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/flow/base_dialog.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/level_manager.hpp"
#include "game/flow/named_components.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/platform/velzo_ad_position.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/screens/win_dialog.hpp"
#include "game/utils/scene_transition.hpp"

namespace game {

namespace {

using K = GamePlayerPrefsKeys;

// An unset or dead handle is skipped, so a scene may leave out backgrounds or the HUD.
void SetShown(const engine::Handle<engine::GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

// A new player goes on from level to level without a detour through the level map.
bool IsNewPlayer() {
  // Both keys default to 1, so an empty store counts as a new player. Reaching world 2, or level 3
  // of world 1, ends that status.
  return GamePlayerPrefs::GetInt(K::WorldReached, 1) == 1 &&
         GamePlayerPrefs::GetInt(std::string(K::WorldLevelReached) + "1", 1) < 3;
}

// The challenge reward table of a stage and result (any stage outside 1 to 3 pays stage 1's
// smaller reward).
const BoosterAmounts* ChallengeRewards(const GameConfig& config, int stage, bool threeStars) {
  // The result points into `config`, so a caller that needs the table later has to copy it.
  if (const BoosterAmounts* table = config.DailyChallengeReward(stage, threeStars)) return table;
  return &config.DailyChallengeReward11;
}

// Credits a reward table: coins to the balance, Lives as seconds of unlimited lives, the rest to
// the booster stock.
void CreditRewards(engine::Engine& engine, const BoosterAmounts& table) {
  GameManager* gm = GameManager::Instance;
  for (const auto& [kind, amount] : table) {
    switch (kind) {
      case BoosterType::Coin:
        // A missing system costs only its own entry: the error is logged and the loop goes on to
        // credit the rest of the table.
        if (gm && gm->coinsSystem)
          gm->coinsSystem->BuyCoins(amount);
        else
          engine.log().Error("challenge reward: no coins system; coins not credited");
        break;
      case BoosterType::Lives:
        if (gm && gm->livesSystem)
          gm->livesSystem->AddInfiniteLife(amount);
        else
          engine.log().Error("challenge reward: no lives system; unlimited lives not credited");
        break;
      default:
        // The stock is addressed by the text of the kind's name, so a different name would address
        // a different entry.
        PlayerInfoManager::UpdateBoosterNumber(amount, std::string(engine::EnumName(kind)));
        break;
    }
  }
}

}  // namespace

// World 2, level 13 gives "2_13". The separator keeps 1_11 and 11_1 apart.
std::string GameScene::LevelKey(int world, int level) {
  return std::to_string(world) + "_" + std::to_string(level);
}

// Start and every frame -----------------------------------------------------------------------

void GameScene::Start() {
  if (GameManager* gm = GameManager::Instance) {
    // Loading comes first because the boss check below asks the level's own LevelManager, and the
    // zoom needs the follow camera that LoadLevel finds.
    gm->LoadLevel();
    // A boss arena keeps its framing: the running zoom is for the levels one runs through.
    if (LevelManager::Instance && LevelManager::Instance->isBossLevel) inDollyZoomZone = false;
  } else {
    log().Error("game scene: no game manager; the start-up scene makes it");
  }
  AdapterNotchScreen();
  if (GameManager* gm = GameManager::Instance) gm->ShowFps();
  // Requested at the start of the level because the ads at its end are shown only if they are
  // loaded by then.
  if (VelzoGame::instance) VelzoGame::instance->LoadAllAds();
}

void GameScene::Update() {
  ReadKeys();
  if (inDollyZoomZone) UpdateDollyZoom();
}

void GameScene::ReadKeys() {
  // A true result ends key handling for this frame, so a press used by a dialog cannot also open
  // the pause dialog.
  if (ReadDialogKeys()) return;
  const engine::Input* input = engine().Module<engine::Input>();
  const GameManager* gm = GameManager::Instance;
  if (!input || !gm) return;
  // Pause while playing; a tutorial page or the double jump's held moment are not play.
  if (gm->gameState != GameState::Playing || gm->isPauseGame || gm->showUserGuide) return;
  if (input->GetActionDown(engine::InputAction::Pause) ||
      input->GetActionDown(engine::InputAction::Back))
    OnPauseButtonPressed();
}

// Moves the camera size in one of two ways: a smooth return to the level's normal size once the
// player has stood still long enough, or a constant-speed approach to the size wanted by running.
void GameScene::UpdateDollyZoom() {
  GameManager* gm = GameManager::Instance;
  if (!gm || !gm->followCamera) return;
  engine::FollowCamera& camera = *gm->followCamera;
  const float dt = time().deltaTime;
  const float s0 = camera.orthographicSize;
  if (time().time - gm->lastMoveTime > kStillTimeBeforeSettle) {
    targetOrtho = gm->originalOrtho;
    // The clamp keeps a long frame from overshooting. The smoothstep curve then softens small
    // factors: 0.1 becomes 0.01 * 2.8 = 0.028, so a size of 7 heading for 5 becomes 6.944 in that
    // frame. Each frame blends from the current size, so the approach slows as the gap shrinks.
    float k = std::clamp(dollySmoothSpeed * dt, 0.0f, 1.0f);
    k = k * k * (3 - 2 * k);
    camera.orthographicSize = targetOrtho * k + s0 * (1 - k);
    // Resets the wanted size too; otherwise the next move would steer straight back to the zoom of
    // the previous run.
    gm->cameraOrtho = gm->originalOrtho;
    return;
  }
  // The wanted size may lie outside the bounds, so it is limited here: with bounds 5 and 7, 7.4
  // gives 7.
  targetOrtho = std::clamp(gm->cameraOrtho, gm->minOrtho, gm->maxOrtho);
  const float step = dollySpeed * dt;
  const float gap = targetOrtho - s0;
  // Landing exactly on the target when the gap is within one step prevents jitter around it. With
  // a step of 0.1 and a target of 7, 5 becomes 5.1 and 6.95 becomes 7.
  camera.orthographicSize = std::abs(gap) <= step ? targetOrtho : s0 + (gap > 0 ? step : -step);
}

// Backgrounds ---------------------------------------------------------------------------------

void GameScene::UpdateWorldBg(int world, bool isBoss) {
  // The arrays hold pointers to the handles, so a background is picked by its slot and not by the
  // object in it.
  const std::array<engine::Handle<engine::GameObject>*, 5> worlds{&World1Bg, &World2Bg, &World3Bg,
                                                                  &World4Bg, &World5Bg};
  const std::array<engine::Handle<engine::GameObject>*, 5> bosses{
      &BossWorld1Bg, &BossWorld2Bg, &BossWorld3Bg, &BossWorld4Bg, &BossWorld5Bg};
  const bool known = world >= 1 && world <= 5;
  if (isBoss) {
    for (auto* bg : worlds) SetShown(*bg, false);
    // A world outside 1 to 5, or one whose boss background is unset, falls back to the first boss
    // background. World 3 without its own therefore shows BossWorld1Bg.
    engine::Handle<engine::GameObject>* own =
        known ? bosses[static_cast<std::size_t>(world - 1)] : &BossWorld1Bg;
    if (!*own) own = &BossWorld1Bg;
    for (auto* bg : bosses) SetShown(*bg, bg == own);
    return;
  }
  for (auto* bg : bosses) SetShown(*bg, false);
  // Worlds outside 2 to 5 show the first background. Unlike the boss branch, an unset slot has no
  // fallback here: if World4Bg is unset, world 4 shows none of the five.
  const int shown = world >= 2 && world <= 5 ? world : 1;
  for (int w = 1; w <= 5; ++w) SetShown(*worlds[static_cast<std::size_t>(w - 1)], w == shown);
}

// Pause, restart, next --------------------------------------------------------------------------

void GameScene::OnPauseButtonPressed() {
  // The flag also stops ReadKeys from opening a second pause dialog while this one is up.
  if (GameManager* gm = GameManager::Instance) gm->isPauseGame = true;
  OpenDialog<BaseDialog>(kPauseDialog, {}, true, BaseScene::kDialogBackdrop);
}

void GameScene::RestartGame() {
  // The game never changes the engine's time scale, so there is none to put back.
  if (GameManager* gm = GameManager::Instance) gm->gameState = GameState::Playing;
  PlaySoundFx(engine(), "Button", 1);
  // The selected world and level are left alone, so the same level is played again.
  ShowStartGameDialog();
}

void GameScene::NextLevel() {
  GameManager* gm = GameManager::Instance;
  if (!gm) {
    log().Error("game scene: no game manager; next level goes nowhere");
    return;
  }
  PlaySoundFx(engine(), "Button", 1);
  // Has to be asked before the state changes to Playing below, because the closing screen requires
  // the state Finish.
  if (ShowClosingScreen()) return;
  gm->gameState = GameState::Playing;
  // A new player goes on regardless of the other conditions. Everyone else goes on only from a
  // normal level that is not the world's last, and only when no return to the home page is due.
  const bool goOn =
      IsNewPlayer() || (!gm->IsLastWorldLevel() && GameManager::dailyChallengeStage <= 0 &&
                        !PlayerInfoManager::CanBackHomePage());
  if (goOn) {
    // Only the level number moves, for example from 1_4 to 1_5. The last level of a world normally
    // takes the way home below, so the number does not run past the world's end.
    gm->selectedLevel += 1;
    ShowStartGameDialog();
    return;
  }
  gm->gameState = GameState::Home;
  if (auto* transition = GetComponent<SceneTransition>())
    transition->PerformTransition();
  else
    log().Error("game scene: no scene transition on the controller; staying in the level");
  GameManager::levelWidgetAvailableTips = false;
}

// Returns true only on the call that opens the screen. Later calls in this scene return false, so
// a further NextLevel carries on with its normal routing instead of showing the screen again.
bool GameScene::ShowClosingScreen() {
  GameManager* gm = GameManager::Instance;
  if (!gm || closingScreenShown_ || GameManager::dailyChallengeStage > 0 ||
      gm->gameState != GameState::Finish ||
      !WinDialog::IsLastLevelOfGame(gm->selectedWorld, gm->selectedLevel))
    return false;
  closingScreenShown_ = true;
  gm->gameState = GameState::Home;
  GameManager::levelWidgetAvailableTips = false;
  OpenDialog<BaseDialog>(kClosingScreen, {}, true, kDialogBackdrop);
  return true;
}

void GameScene::ShowStartGameDialog() {
  // Cleared before the next attempt so that a booster earned for the previous one is not paid out
  // again.
  if (GameManager* gm = GameManager::Instance) gm->rewardBooster = false;
  engine().scenes().LoadSceneAsync(kLoadingScene);
}

// End of a level --------------------------------------------------------------------------------

bool GameScene::ShowEndOfLevelAd(bool lose, void (GameScene::*open)()) {
  // True means an ad has taken over and `open` is left to its callback; false means nothing was
  // shown and the caller must open the dialog itself. The interstitial is tried first, the house
  // ad second.
  const GameManager* gm = GameManager::Instance;
  VelzoGame* bridge = VelzoGame::instance;
  if (!gm || !bridge) return false;
  if (!gm->EndOfLevelAdAllowed() || (lose && !GameConfig::isLoseGameShowAd)) return false;

  const char* position =
      lose ? VelzoAdPosition::POSITION_LEVEL_FAIL : VelzoAdPosition::POSITION_LEVEL_FINISH;
  // The scene may be gone by the time the ad reports back, so the callbacks keep a handle instead
  // of `this`.
  const engine::Handle<GameScene> self(this);
  if (gm->ShowEndOfLevelInterstitial(position, lose ? "Lost" : "Win", [self, open] {
        if (GameScene* scene = self.Get()) (scene->*open)();
      }))
    return true;
  if (bridge->IsFullHouseAdLoaded()) {
    // The interstitial path sends its event and restarts the pause between ads itself, so this
    // callback does both for the house ad. They happen even if the scene no longer exists.
    bridge->ShowFullHouseAd(position, [self, open](bool, const std::string&) {
      if (VelzoGame::instance) VelzoGame::instance->Event("WatchInterstitialAds", "House");
      if (GameScene* scene = self.Get()) (scene->*open)();
      PlayerInfoManager::UpdateShowFullAdsAtEndGame();
    });
    return true;
  }
  return false;
}

void GameScene::OpenWinDialogWithAds() {
  if (!ShowEndOfLevelAd(false, &GameScene::OpenWinDialog)) OpenWinDialog();
}

void GameScene::OpenLoseDialogWithAds() {
  if (!ShowEndOfLevelAd(true, &GameScene::OpenLoseDialog)) OpenLoseDialog();
}

void GameScene::OpenWinDialog() {
  SetShown(gameUi, false);
  // The stars are taken once here and passed on by value, so the reward and the recorded result
  // rest on the same number.
  const int stars = WinDialog::CurrentStars();
  if (GameManager::dailyChallengeStage <= 0)
    OpenWinDailogByDelay(kWinDialogDelay, stars);
  else
    RewardChallengeBoosters(stars);
}

void GameScene::OpenWinDailogByDelay(float delay, int currentStars) {
  Invoke(delay, [this, currentStars] {
    OpenDialog<WinDialog>(
        WinDialog::kPath,
        [currentStars](WinDialog& dialog) { dialog.RecordLevelResult(currentStars, true); }, true,
        BaseScene::kDialogBackdrop);
  });
}

void GameScene::OpenLoseDialog() {
  SetShown(gameUi, false);
  // The life is taken together with the opening of the dialog, after the delay. Without a lives
  // system the dialog still opens.
  Invoke(kLoseDialogDelay, [this] {
    GameManager* gm = GameManager::Instance;
    if (gm && gm->livesSystem)
      gm->livesSystem->RemoveLife();
    else
      log().Error("game scene: no lives system; the lost level costs no life");
    const std::string key = gm ? LevelKey(gm->selectedWorld, gm->selectedLevel) : LevelKey(1, 1);
    OpenDialog<BaseDialog>(
        kLoseDialog,
        [key](BaseDialog& dialog) {
          std::string error;
          // The level key is sent by message name because the dialog is known here only as a
          // BaseDialog. A failed message is logged and the dialog stays open.
          if (!dialog.engine().types().SendMessage(dialog.gameObject(), "SetLevel", {key}, {},
                                                   error))
            dialog.log().Error("lose dialog: " + error);
        },
        true, BaseScene::kDialogBackdrop);
  });
}

void GameScene::RewardChallengeBoosters(int currentStars) {
  GameManager* gm = GameManager::Instance;
  const GameConfig* config = gm ? gm->gameConfig.Get() : nullptr;
  if (!config) {
    log().Error("game scene: no game configuration; the challenge pays nothing");
    // The win dialog must still follow, or the finished level would have no way on.
    OpenWinDailogByDelay(0, currentStars);
    return;
  }
  // Copied, because the callbacks below use the table after this method has returned. Three stars
  // or more select the larger reward.
  const BoosterAmounts table =
      *ChallengeRewards(*config, GameManager::dailyChallengeStage, currentStars >= 3);

  if (!engine().templates().Has(kEarnItemsDialog)) {
    // Without the reward dialog the rewards are still the player's, and the win dialog follows.
    log().Error(std::string("game scene: no reward dialog \"") + kEarnItemsDialog +
                "\"; crediting the challenge rewards at once");
    CreditRewards(engine(), table);
    OpenWinDailogByDelay(0, currentStars);
    return;
  }

  // Credited once: 1.5 s after the dialog opens, or when it closes sooner (the win dialog that
  // follows may leave the scene before the 1.5 s are up).
  auto credited = std::make_shared<bool>(false);
  // Copies of this lambda go to both the close listener and the timer. They share one flag through
  // the shared pointer; a plain captured bool would give each copy its own and pay twice.
  auto credit = [credited, table](engine::Engine& e) {
    if (*credited) return;
    *credited = true;
    CreditRewards(e, table);
  };
  const engine::Handle<GameScene> self(this);
  OpenDialog<BaseDialog>(
      kEarnItemsDialog,
      [self, table, credit, currentStars](BaseDialog& dialog) {
        std::string error;
        if (!dialog.engine().types().SendMessage(
                dialog.gameObject(), "LoadEarnItems",
                {engine::FieldCodec<BoosterAmounts>::Encode(table), false}, {}, error))
          dialog.log().Error("reward dialog: " + error);
        // Closing after 0.4 s credits here, and the later timer finds the flag set. Closing after
        // 3 s finds the rewards already credited at 1.5 s and only opens the win dialog.
        dialog.onClose.AddListener([self, credit, currentStars] {
          GameScene* scene = self.Get();
          if (!scene) return;
          credit(scene->engine());
          scene->OpenWinDailogByDelay(0, currentStars);
        });
        // The timer is started on the scene and not on the dialog, since the dialog may close
        // before the delay is over.
        if (GameScene* scene = self.Get())
          scene->Invoke(kRewardCreditDelay, [self, credit] {
            if (GameScene* s = self.Get()) credit(s->engine());
          });
      },
      true, kRewardDialogAlpha);
}

// Fields and operations are looked up by these strings, so a renamed C++ member should keep its
// string, spelling included. The closing-screen flag is not registered because it is state of the
// running scene only.
void GameScene::RegisterType(engine::TypeRegistry& types) {
  types.Register<GameScene>("GameScene")
      .Base<BaseScene>()
      .Field("gameUi", &GameScene::gameUi)
      .Field("World1Bg", &GameScene::World1Bg)
      .Field("World2Bg", &GameScene::World2Bg)
      .Field("World3Bg", &GameScene::World3Bg)
      .Field("World4Bg", &GameScene::World4Bg)
      .Field("World5Bg", &GameScene::World5Bg)
      .Field("BossWorld1Bg", &GameScene::BossWorld1Bg)
      .Field("BossWorld2Bg", &GameScene::BossWorld2Bg)
      .Field("BossWorld3Bg", &GameScene::BossWorld3Bg)
      .Field("BossWorld4Bg", &GameScene::BossWorld4Bg)
      .Field("BossWorld5Bg", &GameScene::BossWorld5Bg)
      .Field("inDollyZoomZone", &GameScene::inDollyZoomZone)
      .Field("dollySpeed", &GameScene::dollySpeed)
      .Field("dollySmoothSpeed", &GameScene::dollySmoothSpeed)
      .Field("targetOrtho", &GameScene::targetOrtho)
      .Op("UpdateWorldBg", &GameScene::UpdateWorldBg)
      .Op("OnPauseButtonPressed", &GameScene::OnPauseButtonPressed)
      .Op("NextLevel", &GameScene::NextLevel)
      .Op("ShowClosingScreen", &GameScene::ShowClosingScreen)
      .Op("RestartGame", &GameScene::RestartGame)
      .Op("ShowStartGameDialog", &GameScene::ShowStartGameDialog)
      .Op("OpenWinDialogWithAds", &GameScene::OpenWinDialogWithAds)
      .Op("OpenLoseDialogWithAds", &GameScene::OpenLoseDialogWithAds)
      .Op("OpenWinDialog", &GameScene::OpenWinDialog)
      .Op("OpenLoseDialog", &GameScene::OpenLoseDialog)
      .Op("OpenWinDailogByDelay", &GameScene::OpenWinDailogByDelay)
      .Op("RewardChallengeBoosters", &GameScene::RewardChallengeBoosters);
}

}  // namespace game
