/*
 * Drives the dialog of a won level. RecordLevelResult is the hub: it starts the star display,
 * stores better stars and scores, then sets the labels and sends the reports. Awake has to hide
 * the buttons and freeze the stars before that, because SetStars and SetStarsWithOutAni bring them
 * up through delayed calls. The static challenge stage switches between normal and challenge
 * behaviour throughout. A visit to the coin shop closes this dialog, and a fresh one is filled
 * from the game manager's counters when the shop closes.
 */
#include "game/screens/win_dialog.hpp"

#include <algorithm>
#include <string>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/i_sdk_bridge.hpp"
#include "game/core/platform_access.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/common_utils.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_scene.hpp"
#include "game/flow/level_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/screens/level_labels.hpp"
#include "game/utils/scene_transition.hpp"

namespace game {

namespace {

using K = GamePlayerPrefsKeys;

constexpr const char* kShow = "show";
constexpr const char* kIdle = "idle";
// Indexed by star together with kStarSoundAt, so both must keep the same order and length.
constexpr std::array<const char*, 3> kStarSounds{"WinStar1", "WinStar2", "WinStar3"};

// Without a bridge the player counts as not paying, so the remove-ads offer stays available.
bool IsPayUser(const engine::Engine& engine) {
  ISdkBridge* bridge = PlatformAccess::Bridge(engine);
  return bridge && bridge->IsPayUser();
}

bool InDailyChallenge() {
  return GameManager::dailyChallengeStage > 0;
}

// The number reported for the level in play: world x 1000 + level, or for a daily challenge
// weekday (Monday 1 ... Sunday 7) x 10000 + stage.
int LevelCode(const engine::Engine& engine, const GameManager& gm) {
  // On a Wednesday, stage 2 gives 3 x 10000 + 2 = 30002.
  if (InDailyChallenge())
    return CommonUtils::GetDayIndexOfWeek(PlatformAccess::Now(engine)) * 10000 +
           GameManager::dailyChallengeStage;
  // World 2, level 5 gives 2005.
  return gm.selectedWorld * 1000 + gm.selectedLevel;
}

void SetShown(const engine::Handle<engine::GameObject>& o, bool shown) {
  if (o) o->SetActive(shown);
}

}  // namespace

// With worldNumber 4 this holds only for world 3, level 30.
bool WinDialog::IsLastLevelOfGame(int world, int level) {
  return GameConfig::worldNumber == world + 1 && level == kLevelsPerWorld;
}

// The star rule -------------------------------------------------------------------------------

int WinDialog::CalculateStars(int scored, int total) {
  const double s = scored;
  const double t = total;
  // The comparisons are strict and run from the highest threshold down: of 100, a score of 40
  // gives 1 star and 41 gives 2.
  if (s > 0.7 * t) return 3;
  if (s > 0.4 * t) return 2;
  if (s > 0.2 * t) return 1;
  return 0;
}

int WinDialog::CurrentStars() {
  const GameManager* gm = GameManager::Instance;
  return gm ? CalculateStars(gm->currentGameScores, gm->currentGameTotalScores) : 0;
}

// Life ----------------------------------------------------------------------------------------

void WinDialog::Awake() {
  BaseDialog::Awake();
  if (GameManager* gm = GameManager::Instance) gm->finishedGameCount += 1;
  // Only hides the offer; for other players it keeps the state the template gave it.
  if (IsPayUser(engine())) SetShown(NoAds, false);
  const bool challenge = InDailyChallenge();
  SetShown(ContinueBtn, challenge);
  SetShown(RetryBtn, !challenge);
  SetShown(NextBtn, !challenge);
  // Hidden and frozen from the start rather than on the first frame: the opener starts the star
  // timeline right after the dialog is made, and a timeline that shows the buttons at once (no
  // stars) must not be undone.
  SetShown(buttonsPanel, false);
  for (engine::SkeletonAnimation* star : Stars())
    if (star) star->Freeze(kShow, 0);
}

void WinDialog::Start() {
  BaseDialog::Start();
  PauseMusic(engine());
}

// Entries can be null when a handle is empty, so callers test each pointer before using it.
std::array<engine::SkeletonAnimation*, 3> WinDialog::Stars() const {
  return {star1.Get(), star2.Get(), star3.Get()};
}

// Null when the parent is missing or is another kind of scene. Replay and Next then do nothing,
// and Close falls back to the scene transition.
GameScene* WinDialog::ParentGameScene() const {
  return dynamic_cast<GameScene*>(parentScene.Get());
}

void WinDialog::ShowButtons() {
  SetShown(buttonsPanel, true);
}

// Stars -------------------------------------------------------------------------------------

void WinDialog::SetStars(int stars) {
  // A count outside 1 to 3 is treated as no stars, which also keeps the table lookups below in
  // range.
  const int shown = stars >= 1 && stars <= 3 ? stars : 0;
  for (int i = 0; i < shown; ++i) {
    const auto index = static_cast<std::size_t>(i);
    // The delayed calls capture this handle by value and test it when they fire, not when they are
    // scheduled.
    engine::Handle<engine::SkeletonAnimation> star = Stars()[index];
    Invoke(kStarShowAt[index], [star] {
      if (star) star->Play(kShow, 1);
    });
    Invoke(kStarIdleAt[index], [star] {
      if (star) star->Play(kIdle, -1);
    });
    Invoke(kStarSoundAt[index], [this, index] { PlaySoundFx(engine(), kStarSounds[index], 1); });
  }
  // The wait grows with the stars so that the last one has begun to idle first: two stars idle by
  // 1.9 s and the buttons follow at 2.0 s. With no stars the entry is 0 and the buttons show
  // within this call.
  const float buttonsAt = kButtonsAt[static_cast<std::size_t>(shown)];
  if (buttonsAt <= 0)
    ShowButtons();
  else
    Invoke(buttonsAt, [this] { ShowButtons(); });
}

void WinDialog::SetStarsWithOutAni(int stars) {
  Invoke(kWithoutAnimationDelay, [this, stars] {
    const auto all = Stars();
    // Counts above 3 are cut to 3 and negative ones to 0, which keeps the index inside the array.
    for (int i = 0; i < std::clamp(stars, 0, 3); ++i)
      if (engine::SkeletonAnimation* star = all[static_cast<std::size_t>(i)]) star->Play(kIdle, -1);
    SetShown(NoAds, false);
    ShowButtons();
    // Nested in the first delay, so the offer returns about 0.6 s after the call. Whether the
    // player pays is asked at that moment, so a purchase completed by then keeps it hidden.
    Invoke(kNoAdsBackDelay, [this] {
      if (!IsPayUser(engine())) SetShown(NoAds, true);
    });
  });
}

// Labels and reports --------------------------------------------------------------------------

void WinDialog::SetLevel(const std::string& /*level*/) {
  const GameManager* gm = GameManager::Instance;
  if (!gm) {
    log().Error("win dialog: no game manager; the level is not reported");
    return;
  }
  const std::string code = std::to_string(LevelCode(engine(), *gm));
  VelzoGame* bridge = VelzoGame::instance;
  // Returns before the world label and the last-level check, since the selected world and level do
  // not describe a challenge.
  if (InDailyChallenge()) {
    if (levelText) levelText->SetText("Challenge");
    if (bridge) {
      bridge->FinishLevel(code);
      bridge->Event("FinishLevel", code);
    }
    return;
  }
  if (levelText)
    levelText->SetText("World " + LevelLabels::Digits(gm->selectedWorld, 2) + " - " +
                       LevelLabels::Digits(gm->selectedLevel, 2));
  if (!bridge) return;
  bridge->FinishLevel(code);
  bridge->Event("FinishLevel", code);
  // Sent in addition to the ordinary event, not in place of it.
  if (IsLastLevelOfGame(gm->selectedWorld, gm->selectedLevel))
    bridge->Event("FinishLastLevel", code);
}

void WinDialog::SetScore(int score) {
  if (scoreText) scoreText->SetText("Score: " + std::to_string(score));
}

// Recording -----------------------------------------------------------------------------------

void WinDialog::RecordLevelResult(int stars, bool firstShow) {
  const GameManager* gm = GameManager::Instance;
  if (!gm) {
    log().Error("win dialog: no game manager; nothing recorded");
    // The stars are still displayed without a manager, because these two calls are what bring up
    // the buttons; without them the player would have no way on.
    if (firstShow)
      SetStars(stars);
    else
      SetStarsWithOutAni(stars);
    return;
  }
  const bool challenge = InDailyChallenge();
  const std::string key = GameScene::LevelKey(gm->selectedWorld, gm->selectedLevel);
  const std::string starsKey = K::LevelStars + key;
  // Read before anything is stored: both the first-win report and the star gain below depend on
  // the old value.
  const int previous = GamePlayerPrefs::GetInt(starsKey, 0);

  if (firstShow) {
    if (previous <= 0 && VelzoGame::instance) {
      const int timeLeft = LevelManager::Instance ? LevelManager::Instance->currentTimer : 0;
      const std::string text = challenge ? "challengeLevel TimeLeft:" : "normalLevel TimeLeft: ";
      VelzoGame::instance->LevelUp(LevelCode(engine(), *gm), text + std::to_string(timeLeft));
    }
    SetStars(stars);
  } else {
    SetStarsWithOutAni(stars);
  }

  // A challenge level has no keys of its own: the selected world and level belong to a normal
  // level the player did not play now.
  if (!challenge && stars > previous) {
    // Only the gain is added: with 1 star stored, 3 won now and 4 waiting, the new count is 4 + 3
    // - 1 = 6. A dialog reopened after the shop finds its stars already stored and adds nothing. A
    // negative stored count is taken as 0.
    const int waiting = std::max(GamePlayerPrefs::GetInt(K::WaitingCollectStarsNumber, 0), 0);
    GamePlayerPrefs::SetInt(K::WaitingCollectStarsNumber, waiting + stars - previous);
    GamePlayerPrefs::SetInt(starsKey, stars);
  }
  SetLevel(key);
  const std::string scoreKey = K::LevelScore + key;
  // A missing entry reads as 0, so only a positive score that beats the stored one is written.
  if (!challenge && GamePlayerPrefs::GetInt(scoreKey, 0) < gm->totalScores)
    GamePlayerPrefs::SetInt(scoreKey, gm->totalScores);
  // Shows totalScores even when the stored best is higher. The stars come from other counters,
  // currentGameScores and currentGameTotalScores.
  SetScore(gm->totalScores);
}

// Buttons -----------------------------------------------------------------------------------

void WinDialog::OnReplayButtonPressed() {
  GameScene* scene = ParentGameScene();
  if (!scene) return;
  if (const GameManager* gm = GameManager::Instance; gm && VelzoGame::instance)
    VelzoGame::instance->Event("WinRetryGame",
                               LevelLabels::TwoDigitLabel(gm->selectedWorld, gm->selectedLevel));
  scene->RestartGame();
  Close();
}

void WinDialog::OnNextButtonPressed() {
  GameScene* scene = ParentGameScene();
  if (!scene) return;
  // Reported before NextLevel runs, so the label names the level just won whatever that call does
  // to the selection.
  if (const GameManager* gm = GameManager::Instance; gm && VelzoGame::instance)
    VelzoGame::instance->Event("NextGame",
                               LevelLabels::TwoDigitLabel(gm->selectedWorld, gm->selectedLevel));
  scene->NextLevel();
  Close();
}

void WinDialog::OnCloseButtonPressed() {
  // After the last level the way home passes the closing screen, which then leads there.
  if (GameScene* scene = ParentGameScene(); scene && scene->ShowClosingScreen()) {
    Close();
    return;
  }
  // The transition must sit on the same object as this dialog. This path does not call Close.
  if (auto* transition = GetComponent<SceneTransition>())
    transition->PerformTransition();
  else
    log().Error("win dialog: no scene transition on the dialog; it cannot leave the level");
}

void WinDialog::OpenCoinsDialog() {
  BaseScene* scene = parentScene.Get();
  if (!scene) return;
  // Checked before the current dialog is closed, as there would be no way back after that.
  if (!engine().templates().Has(kBuyCoinsDialog)) {
    // Without the shop the player would be left with no dialog at all: this one stays.
    if (!reportedMissingShop_)
      log().Error(std::string("win dialog: no coin shop \"") + kBuyCoinsDialog + "\"; staying");
    reportedMissingShop_ = true;
    return;
  }
  // This dialog is closed on the next line, so the callbacks capture a handle to the scene and not
  // this object.
  engine::Handle<BaseScene> owner(scene);
  scene->CloseCurrentDialog();
  scene->OpenDialog<BaseDialog>(
      kBuyCoinsDialog,
      [owner](BaseDialog& shop) {
        // Runs when the shop closes, and does nothing if the scene is gone by then. Passing false
        // for firstShow skips the first-win report and the star timeline, and the stars are
        // calculated again from the manager's counters.
        shop.onClose.AddListener([owner] {
          if (BaseScene* s = owner.Get())
            s->OpenDialog<WinDialog>(
                kPath, [](WinDialog& again) { again.RecordLevelResult(CurrentStars(), false); },
                true, BaseScene::kDialogBackdrop);
        });
      },
      true, BaseScene::kDialogBackdrop);
}

void WinDialog::RegisterType(engine::TypeRegistry& types) {
  types.Register<WinDialog>("WinDialog")
      .Base<BaseDialog>()
      .Field("star1", &WinDialog::star1)
      .Field("star2", &WinDialog::star2)
      .Field("star3", &WinDialog::star3)
      .Field("scoreText", &WinDialog::scoreText)
      .Field("levelText", &WinDialog::levelText)
      .Field("buttonsPanel", &WinDialog::buttonsPanel)
      .Field("NoAds", &WinDialog::NoAds)
      .Field("ContinueBtn", &WinDialog::ContinueBtn)
      .Field("RetryBtn", &WinDialog::RetryBtn)
      .Field("NextBtn", &WinDialog::NextBtn)
      .Op("SetStars", &WinDialog::SetStars)
      .Op("SetStarsWithOutAni", &WinDialog::SetStarsWithOutAni)
      .Op("SetLevel", &WinDialog::SetLevel)
      .Op("SetScore", &WinDialog::SetScore)
      .Op("OnReplayButtonPressed", &WinDialog::OnReplayButtonPressed)
      .Op("OnNextButtonPressed", &WinDialog::OnNextButtonPressed)
      .Op("OnCloseButtonPressed", &WinDialog::OnCloseButtonPressed)
      .Op("OpenCoinsDialog", &WinDialog::OpenCoinsDialog);
}

}  // namespace game
