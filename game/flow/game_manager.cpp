/*
 * Carries a level from loading through play to its win or loss, and keeps the counters and stored
 * totals that go with it. LoadLevel resets the counters, creates the level and leaves the
 * background and camera bounds to AfterLevelLoaded a moment later; StartGame then sets play going.
 * GameFinish and GameOver both turn golds into coins, store what is left and open the scene's
 * dialog after a delay. GotoCheckPoint resumes play with the counters that SaveCheckPoint kept.
 */
#include "game/flow/game_manager.hpp"

#include <algorithm>
#include <string>

#include "engine/anim/tween.hpp"
#include "engine/anim/tween_runner.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/platform/local_time.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/follow_camera.hpp"
#include "engine/render/follow_camera_driver.hpp"
#include "engine/resources/tiled_map_loader.hpp"
#include "game/core/coins_system.hpp"
#include "game/core/daily_challenge_system.hpp"
#include "game/core/daily_watch_video_system.hpp"
#include "game/core/file_utils.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/lives_system.hpp"
#include "game/core/lucky_wheel_system.hpp"
#include "game/core/platform_access.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/confirm_dialog.hpp"
#include "game/flow/i_game_scene.hpp"
#include "game/flow/level_manager.hpp"
#include "game/flow/named_components.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/hud/floating_text.hpp"
#include "game/hud/game_menu_manager.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/player/game_player.hpp"
#include "game/rewards/reward_claim.hpp"
#include "game/rewards/shared_image_library.hpp"
#include "game/utils/confirm_dialog_template.hpp"
#include "game/utils/fps_on_gui_text.hpp"
#include "game/utils/screen_fade_in_effect.hpp"

namespace game {

GameManager* GameManager::Instance = nullptr;
// LevelPath and LoadLevel treat a stage above 0 as a daily challenge; -1 means a normal level.
int GameManager::dailyChallengeStage = -1;
bool GameManager::canCryptoInfo = false;
bool GameManager::isDebugMode = false;
bool GameManager::levelWidgetAvailableTips = false;

namespace {
using K = GamePlayerPrefsKeys;

// The resource path of a normal level.
std::string WorldLevelPath(int world, int level) {
  // World 2, level 7 gives "Levels/World2/2_7".
  return "Levels/World" + std::to_string(world) + "/" + std::to_string(world) + "_" +
         std::to_string(level);
}

// Seconds from the level's objects being made to the background, camera and bounds set-up (the
// level's components have woken by then), and from a win (a loss) to the game scene's ads and
// dialog.
constexpr double kAfterLevelLoadedDelay = 0.1;
constexpr double kWinSceneDelay = 0.8;
constexpr double kLoseSceneDelay = 0.5;

// Where the player waits, out of sight, until the first check point shows it.
constexpr engine::Vec3 kPlayerWaitingPosition{-15, 0, 0};
// The follow camera's framing in levels where the player sits near the left edge.
constexpr float kLeftScreenX = 0.1f;
constexpr float kLeftScreenDeadZoneWidth = 0.1f;

// Monday 1 ... Sunday 7, on the device's local clock.
int DayIndexOfWeek(const engine::Engine& engine) {
  const int weekday = engine::ToLocal(PlatformAccess::Now(engine)).weekday;  // 0 = Sunday
  // Sunday moves from 0 to 7, so the result fits the 1 to 7 range that ChallengeWeekday accepts.
  return weekday == 0 ? 7 : weekday;
}

// The world rectangle of a level's bounds: the "MapBounds" object sits at the bottom-left
// corner and its (disabled) box gives the size.
bool BoundsRect(const engine::GameObject& bounds, engine::Rect& out) {
  const auto* box = bounds.GetComponent<engine::BoxCollider2D>();
  if (!box) return false;
  const engine::Vec3 p = bounds.transform().position();
  const engine::Vec3 scale = bounds.transform().lossyScale();
  // The size takes the scale without its sign, so a mirrored object still has a positive width and
  // height. The offset below keeps the sign, because mirroring moves the box to the other side of
  // the object.
  const engine::Vec2 size{box->size().x * std::abs(scale.x), box->size().y * std::abs(scale.y)};
  const engine::Vec2 centre{p.x + box->offset().x * scale.x, p.y + box->offset().y * scale.y};
  // From the centre back to the lower-left corner: an object at (0, 0) with scale 1, box size (40,
  // 20) and offset (20, 10) has its centre at (20, 10) and gives the rectangle from (0, 0), 40
  // wide and 20 high.
  out = engine::Rect{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
  // A box without area is refused. `out` has been written by then, so callers must go by the
  // result.
  return size.x > 0 && size.y > 0;
}
}  // namespace

void GameManager::Awake() {
  // Noted before Instance is set, because the settling of owed rewards further down depends on it.
  const bool first = Instance == nullptr;
  if (first)
    Instance = this;
  else if (Instance != this)
    engine().Destroy(gameObject());  // a second manager; it still finishes its own set-up

  gameState = GameState::Home;
  // The systems are components of the manager's own object. A missing one leaves its handle empty,
  // which is why the lives and coins systems are tested before use.
  gameConfig = GetComponent<GameConfig>();
  livesSystem = GetComponent<LivesSystem>();
  coinsSystem = GetComponent<CoinsSystem>();
  luckyWheelSystem = GetComponent<LuckyWheelSystem>();
  dailyChallengeSystem = GetComponent<DailyChallengeSystem>();
  dailyWatchVideoSystem = GetComponent<DailyWatchVideoSystem>();
  sharedImageLibrary = GetComponent<SharedImageLibrary>();
  // The selected level and the counters are members of this object, so it has to survive the
  // change from one scene to the next.
  engine().DontDestroyOnLoad(gameObject());

  if (!GamePlayerPrefs::HasKey(K::NewUserRewardInfinitedLife)) {
    if (livesSystem) {
      livesSystem->AddInfiniteLife(kNewUserInfiniteLifeSeconds);
      // Written only after the gift has been given, so that a start without a lives system does
      // not use it up.
      GamePlayerPrefs::SetInt(K::NewUserRewardInfinitedLife, 1);
    } else {
      log().Error("game manager: no lives system; the first-start gift waits for the next start");
    }
  }

  // Rewards that were on their way when the game last stopped (a wheel still turning, a
  // reward still flying): the player's all the same. Only the run's first manager does it,
  // before any reward of this run is made.
  if (first) RewardClaim::SettleOwed(log());

  // The flag is static, so any manager that wakes, a second one included, switches debug mode off.
  isDebugMode = false;
}

void GameManager::OnDestroy() {
  // A second manager being destroyed must not clear the pointer to the first.
  if (Instance == this) Instance = nullptr;
}

// Stored values ----------------------------------------------------------------------------------

int GameManager::SavedGolds() {
  return GamePlayerPrefs::GetInt(K::GoldsNumber, 0);
}
void GameManager::SetSavedGolds(int golds) {
  GamePlayerPrefs::SetInt(K::GoldsNumber, golds);
}
int GameManager::SavedBullets() {
  // The default counts only until a number has been stored; a stored 0 stays 0.
  return GamePlayerPrefs::GetInt(K::BulletsNumber, GameConfig::defaultBullet);
}
void GameManager::SetSavedBullets(int bullets) {
  GamePlayerPrefs::SetInt(K::BulletsNumber, bullets);
}
int GameManager::SavedWorldHearts() {
  return GamePlayerPrefs::GetInt(K::WorldHeartsNumber, GameConfig::defaultWorldHearts);
}
void GameManager::SetSavedWorldHearts(int hearts) {
  GamePlayerPrefs::SetInt(K::WorldHeartsNumber, hearts);
}

// Counters ---------------------------------------------------------------------------------------

void GameManager::AddScore(int addScore) {
  // Both counters grow together but part at a check point: ResetCheckPoint puts totalScores back
  // and leaves currentGameScores as it is.
  totalScores += addScore;
  currentGameScores += addScore;
}

void GameManager::PayScore(int score, engine::Vec2 at, engine::Color color) {
  AddScore(score);
  // A score of 0 is still passed to AddScore but shows no text.
  if (score != 0) ShowFloatingText(std::to_string(score), at, color);
}

void GameManager::AddGolds(int addGold) {
  // Held in memory only; ExchangeGoldsAndStore writes it to the preferences.
  totalGolds += addGold;
}

void GameManager::AddBullet(int addBullet) {
  // Single pick-ups stop at the pick limit, while larger gains may go up to the pack limit. With
  // limits of, say, 10 and 50, 10 + 1 = 11 is cut to 10, but 10 + 5 = 15 stays 15. A player
  // already at 15 goes on to 16 with one more, and nothing passes 50.
  const int total = totalBullets + addBullet;
  if (total <= GameConfig::maxPickBulletNumber + 1)
    totalBullets = std::min(total, GameConfig::maxPickBulletNumber);
  else
    totalBullets = std::min(total, GameConfig::maxPackBulletNumber);
}

void GameManager::EatBulletPackBooster() {
  // Fills up to the pack limit whatever the player had. It is stored at once, unlike AddBullet's
  // changes, which wait for ExchangeGoldsAndStore.
  totalBullets = GameConfig::maxPackBulletNumber;
  SetSavedBullets(totalBullets);
}

void GameManager::SaveCheckPoint() {
  // These four values belong together: ResetCheckPoint restores them as a set, and uses the score
  // to tell whether there is anything to restore.
  saveScoreCheckPoint = totalScores;
  saveGoldCheckPoint = totalGolds;
  saveBulletCheckPoint = totalBullets;
  saveExchangeCoinsPoint = totalExchangeCoins;
}

void GameManager::ResetCheckPoint() {
  // A saved score of 0 counts as having no check point to return to.
  if (saveScoreCheckPoint != 0) {
    gameState = GameState::Playing;
    totalScores = saveScoreCheckPoint;
    totalGolds = saveGoldCheckPoint;
    totalBullets = saveBulletCheckPoint;
    totalExchangeCoins = saveExchangeCoinsPoint;
  } else {
    // Golds and bullets go back to their stored values, as at the start of a level. The saved
    // score is 0 on this branch, so the score restarts from 0 too.
    totalGolds = SavedGolds();
    totalBullets = SavedBullets();
    totalExchangeCoins = 0;
    totalScores = saveScoreCheckPoint;
  }
}

void GameManager::ExchangeGoldsAndStore() {
  // Only whole coins are bought and the remainder stays as golds. At a rate of, say, 100 golds a
  // coin, 250 golds buy 2 coins and leave 50. The division has to come before the remainder
  // overwrites totalGolds.
  const int coins = totalGolds / GameConfig::goldToCoinNumber;
  if (coinsSystem)
    coinsSystem->BuyCoins(coins);
  else if (coins > 0)
    log().Error("game manager: no coins system; " + std::to_string(coins) + " coins not credited");
  totalGolds %= GameConfig::goldToCoinNumber;
  SetSavedGolds(totalGolds);
  SetSavedBullets(totalBullets);
}

// Levels -----------------------------------------------------------------------------------------

bool GameManager::IsLastWorldLevel() const {
  // By the numbering, never by which files load: a broken or missing next level is an error
  // to see when it is loaded, not a reason to open the next world.
  return selectedLevel >= kLevelsPerWorld;
}

int GameManager::ChallengeWeekday() const {
  // A chosen weekday from 1 to 7 is kept; any other value, such as 0, means today.
  return challengeWeekday >= 1 && challengeWeekday <= 7 ? challengeWeekday
                                                        : DayIndexOfWeek(engine());
}

// Stage 3 on a Sunday gives "Levels/Challenge/7_3". With a stage of 0 or less, the selected world
// and level decide.
std::string GameManager::LevelPath() const {
  if (dailyChallengeStage > 0)
    return "Levels/Challenge/" + std::to_string(ChallengeWeekday()) + "_" +
           std::to_string(dailyChallengeStage);
  return WorldLevelPath(selectedWorld, selectedLevel);
}

engine::GameObject* GameManager::CreateLevel(const std::string& path) {
  // The level goes where the manager's object is: at the top of the game scene.
  engine::Transform* parent = transform().parent();
  // A level registered as a template under this path is used before any level file.
  if (engine().templates().Has(path)) {
    log().Info("Load Level Path: " + path);
    return engine().Instantiate(path, parent);
  }
  // A level file is loaded even when it looks absent or broken: the loader logs why it is
  // refused (no file, a parse error and where, a level that cannot be played), which is what
  // a level's author needs to see.
  if (FileUtils::FileExists(path)) log().Info("Load Level Path: " + path);
  const auto* services = engine().Module<engine::PlatformServices>();
  const engine::TiledMapLoader loader(services ? services->resources : nullptr,
                                      LevelManager::PlayableLevelRules());
  return loader.Load(engine(), path, parent, nullptr);
}

void GameManager::LoadLevel() {
  if (followCamera) originalOrtho = followCamera->orthographicSize;

  // The stored totals are the starting point; what is won in the level is added to these copies.
  totalGolds = SavedGolds();
  totalBullets = SavedBullets();
  totalScores = 0;
  isPauseGame = false;
  watchStartBoosterAd = false;

  // A handle tests false once its object is gone, so a newly loaded game scene has its player
  // looked up again. The waiting position is set only for a player found here.
  if (!gamePlayer) {
    gamePlayer = engine().FindObjectOfType<GamePlayer>(true);
    if (gamePlayer) gamePlayer->transform().SetPosition(kPlayerWaitingPosition);
  }
  if (!followCamera) followCamera = engine().FindObjectOfType<engine::FollowCamera>(true);
  // Hidden until a check point's SpawnPlayer shows the player.
  if (gamePlayer)
    gamePlayer->gameObject().SetActive(false);
  else
    log().Error("game manager: the game scene has no player");

  currentGameTotalScores = 0;
  totalExchangeCoins = 0;
  currentGameScores = 0;
  costReviveTimes = 0;
  videoReviveTimes = 0;

  const std::string path = LevelPath();
  engine::GameObject* level = CreateLevel(path);
  if (level) {
    if (VelzoGame::instance) {
      // Wednesday's stage 2 becomes 3 * 10000 + 2 = 30002, and world 2, level 7 becomes 2 * 1000 +
      // 7 = 2007. Challenge ids start at 10001, so the two kinds stay apart while worlds are
      // numbered below 10. Only the level that was asked for is reported, not the fallback.
      const int id = dailyChallengeStage > 0 ? ChallengeWeekday() * 10000 + dailyChallengeStage
                                             : selectedWorld * 1000 + selectedLevel;
      VelzoGame::instance->StartLevel(std::to_string(id));
    }
  } else {
    const std::string fallback = WorldLevelPath(1, 1);
    // When the first level itself was asked for and failed, trying it again would only fail the
    // same way.
    if (path != fallback) {
      log().Error("game manager: no level can be loaded from " + path + "; loading " + fallback);
      level = CreateLevel(fallback);
    }
    if (!level) log().Error("game manager: the first level " + fallback + " cannot be loaded");
  }
  // Null when the fallback could not be loaded either.
  currentLevel_ = level;

  if (followCamera && gamePlayer) followCamera->Follow(&gamePlayer->gameObject());

  Invoke(kAfterLevelLoadedDelay, [this] { AfterLevelLoaded(); });

  if (leftScreenMove && followCamera) {
    followCamera->screenX = kLeftScreenX;
    followCamera->deadZoneWidth = kLeftScreenDeadZoneWidth;
  }
}

void GameManager::AfterLevelLoaded() {
  // Null when no level was created; the background and the camera's bounds are then left as they
  // are.
  LevelManager* level = LevelManager::Instance;
  if (IGameScene* scene = IGameScene::Find(engine()); scene && level)
    scene->UpdateWorldBg(level->worldScene, level->isBossLevel);
  // Kept because GameOver disables this driver and GotoCheckPoint enables it again.
  if (engine::Camera* main = engine::Camera::main(engine()))
    followCameraDriver = main->GetComponent<engine::FollowCameraDriver>();
  if (followCamera && level && level->mapBounds) {
    engine::Rect bounds;
    // A "MapBounds" object without a box, or with one of zero width or height, sets no confiner.
    if (BoundsRect(*level->mapBounds, bounds))
      followCamera->SetConfiner(bounds);
    else
      log().Error("game manager: the level's bounds have no usable box; the camera roams free");
  }
}

void GameManager::StartGame() {
  gameState = GameState::Playing;
  if (LevelManager::Instance) LevelManager::Instance->StartGame();
}

void GameManager::GameFinish() {
  // A loss that has been declared stands: reaching the goal afterwards pays nothing and unlocks
  // nothing.
  if (gameState == GameState::Dead) return;
  // A player killed this very moment (the game over follows) cannot win any more.
  if (gamePlayer && !gamePlayer->isPlaying && gamePlayer->health <= 0) return;

  gameState = GameState::Finish;
  if (gamePlayer) gamePlayer->GameFinish();
  if (IGameScene::Find(engine()))
    Invoke(kWinSceneDelay, [this] {
      // Looked up again when the delay ends, because the scene found above may be gone by then.
      if (IGameScene* scene = IGameScene::Find(engine())) scene->OpenWinDialogWithAds();
    });
  StopMusic(engine());
  PlaySoundFx(engine(), "GameFinish", 1);

  ExchangeGoldsAndStore();

  const int world = selectedWorld;
  const int level = selectedLevel;
  // Winning a world's last level opens the next world: after world 2 the stored value becomes 3,
  // unless it is already 3 or more, so replaying an old world takes nothing back.
  if (IsLastWorldLevel()) {
    if (GamePlayerPrefs::GetInt(K::WorldReached, 1) < world + 1)
      GamePlayerPrefs::SetInt(K::WorldReached, world + 1);
  } else {
    const std::string key = K::WorldLevelReached + std::to_string(world);
    // Only a win on the furthest level reached moves progress on. With 7 stored, winning level 7
    // stores 8, while winning level 3 again changes nothing. An absent key counts as level 1.
    if (GamePlayerPrefs::GetInt(key, 1) == level) GamePlayerPrefs::SetInt(key, level + 1);
  }
}

bool GameManager::EndOfLevelAdAllowed() const {
  // In world 1 the ads start after level openGameFinishAdLevel; from world 2 on, the level does
  // not matter.
  return PlayerInfoManager::CanShowFullAdsAtEndGame() &&
         (selectedLevel > GameConfig::openGameFinishAdLevel || selectedWorld > 1);
}

bool GameManager::ShowEndOfLevelInterstitial(const char* position, const std::string& label,
                                             std::function<void()> then) const {
  VelzoGame* bridge = VelzoGame::instance;
  // False means that no ad was started and `then` will not be called, so the caller has to carry
  // on by itself. After true, `then` runs from the ad's callback.
  if (!bridge || !EndOfLevelAdAllowed() || !bridge->IsInterstitialLoaded()) return false;
  // The callback holds its own copies of the label and `then`, and not the manager, because it may
  // run after this call has returned.
  bridge->ShowInterstitial(position, [label, then = std::move(then)](bool, const std::string&) {
    if (VelzoGame::instance) VelzoGame::instance->Event("WatchInterstitialAds", label);
    // Called without a test, so callers must not pass an empty function.
    then();
    PlayerInfoManager::UpdateShowFullAdsAtEndGame();
  });
  return true;
}

void GameManager::GameOver() {
  // The view stays where the player died; GotoCheckPoint lets it follow again.
  if (followCameraDriver) followCameraDriver->SetEnabled(false);
  // Also what makes GameFinish refuse a win from now on.
  gameState = GameState::Dead;
  // The heart is taken from the stored number, which the last line of this method reads again: 1
  // heart becomes 0 and sets isNoLives.
  SetSavedWorldHearts(SavedWorldHearts() - 1);
  ExchangeGoldsAndStore();
  if (IGameScene::Find(engine()))
    Invoke(kLoseSceneDelay, [this] {
      if (IGameScene* scene = IGameScene::Find(engine())) scene->OpenLoseDialogWithAds();
    });
  PlaySoundFx(engine(), "GameOver", 1);
  if (SavedWorldHearts() <= 0) isNoLives = true;
}

void GameManager::GotoCheckPoint() {
  // ResetCheckPoint sets this state only when a score was saved, so it is set here for both cases.
  gameState = GameState::Playing;
  ResetCheckPoint();
  if (followCameraDriver) followCameraDriver->SetEnabled(true);
  // Back at the check point the view starts framed on the player, not gliding back.
  if (followCamera) followCamera->SnapNextUpdate();
  if (LevelManager::Instance) LevelManager::Instance->GotoCheckPoint();
  ScreenFadeIn();
}

// Presentation -----------------------------------------------------------------------------------

void GameManager::ShowFloatingText(const std::string& text, engine::Vec2 positon,
                                   engine::Color color) {
  // The text rises this far (world units) over its second on screen.
  static constexpr float kRise = 5;
  // Without the template no text is shown, and nothing is logged.
  if (!engine().templates().Has(FloatingText::kPath)) return;
  // The menu's object lies on the screen's canvas (any component registered as the menu will
  // do: the text is only shown there).
  engine::Component* menu = NamedComponents::Find(engine(), "GameMenuManager");
  engine::GameObject* floating =
      engine().Instantiate(FloatingText::kPath, menu ? &menu->transform() : nullptr);
  if (!floating) return;
  // Both ends are first worked out in world units: a text at (3, 2) rises to (3, 7).
  engine::Vec3 from{positon.x, positon.y, 0};
  engine::Vec3 to{positon.x, positon.y + kRise, 0};
  // The menu lies on the screen's canvas, where positions are screen points: the text shows
  // where the world point is seen.
  if (const engine::Camera* camera = menu ? engine::Camera::main(engine()) : nullptr) {
    // Each end is converted on its own, so the 5 units of rise cover the same part of the view as
    // they would in the world, whatever the camera's zoom. Without a menu or a main camera both
    // ends stay world positions.
    from = camera->WorldToScreenPoint(from);
    to = camera->WorldToScreenPoint(to);
    from.z = to.z = 0;
  }
  floating->transform().SetPosition(from);
  if (FloatingText* label = floating->GetComponent<FloatingText>())
    label->SetText(text, color);
  else
    log().Error("floating text: its template has no FloatingText");
  // Position and text are set before the move starts, which then takes one second to reach `to`.
  engine().ModuleOrCreate<engine::TweenRunner>().Move(floating->transform(), to, 1);
}

void GameManager::ShowUserGuide(UserGuideType guideType) {
  // Set even when there is no menu to show the guide.
  showUserGuide = true;
  if (GameMenuManager* menu = GameMenuManager::Instance) menu->ShowUserGuide(guideType);
}

void GameManager::ScreenFadeIn() {
  // The effect is optional; the music resumes with or without it.
  if (engine().templates().Has(kScreenFadeInEffectPath))
    engine().Instantiate(kScreenFadeInEffectPath, nullptr);
  ResumeMusic(engine());
}

void GameManager::ShowRateDialog() {
  if (BaseScene* scene = engine().FindObjectOfType<BaseScene>()) {
    scene->OpenDialog<ConfirmDialog>(
        kRateDialogPath,
        [](ConfirmDialog& dialog) {
          // Counted inside the callback, so a dialog whose template is missing does not add to the
          // number.
          GamePlayerPrefs::SetInt(K::ShowRateDialogNumber,
                                  GamePlayerPrefs::GetInt(K::ShowRateDialogNumber, 0) + 1);
          // The button is pressed later, so the action keeps a handle and tests it before it
          // closes the dialog.
          engine::Handle<ConfirmDialog> opened(&dialog);
          // The cancel action at the end is left empty, which makes ConfirmDialog's cancel button
          // simply close the dialog.
          dialog.SetInfo("Rate Us", "Would you please give us five stars to show your love",
                         [opened] {
                           if (VelzoGame::instance) VelzoGame::instance->RateUs();
                           if (opened) opened->Close();
                         },
                         {});
        },
        true, BaseScene::kDialogBackdrop);
  }
  // Updated on every call, even when no scene was there to open the dialog.
  PlayerInfoManager::UpdateShowRateDialogTime();
}

void GameManager::ShowFps() {
  if (!isDebugMode) return;
  // One display is enough: a further call finds the existing one and adds nothing.
  if (engine().FindObjectOfType<FPSOnGUIText>(true)) return;
  engine::GameObject& object = engine().CreateGameObject("ShowFps", transform().parent());
  object.AddComponent<FPSOnGUIText>();
}

void GameManager::RegisterType(engine::TypeRegistry& types) {
  // Static values have no member pointer to register, so they go through small get and set
  // functions. Setting SavedGolds, SavedBullets or SavedWorldHearts here writes straight to the
  // preferences and leaves the running totals alone. canCryptoInfo has no setter and can only be
  // read.
  types.Register<GameManager>("GameManager")
      .Field("gameState", &GameManager::gameState)
      .Field("finishedGameCount", &GameManager::finishedGameCount)
      .Field("selectedWorld", &GameManager::selectedWorld)
      .Field("selectedLevel", &GameManager::selectedLevel)
      .Field("challengeWeekday", &GameManager::challengeWeekday)
      .Field("costReviveTimes", &GameManager::costReviveTimes)
      .Field("videoReviveTimes", &GameManager::videoReviveTimes)
      .Field("rewardBooster", &GameManager::rewardBooster)
      .Field("showUserGuide", &GameManager::showUserGuide)
      .Field("isNoLives", &GameManager::isNoLives)
      .Field("lastBrokenBlockTime", &GameManager::lastBrokenBlockTime)
      .Field("leftScreenMove", &GameManager::leftScreenMove)
      .Field("lastMoveTime", &GameManager::lastMoveTime)
      .Field("minOrtho", &GameManager::minOrtho)
      .Field("maxOrtho", &GameManager::maxOrtho)
      .Field("cameraOrtho", &GameManager::cameraOrtho)
      .Field("zoomSpeed", &GameManager::zoomSpeed)
      .Field("originalOrtho", &GameManager::originalOrtho)
      .Field("totalGolds", &GameManager::totalGolds)
      .Field("totalBullets", &GameManager::totalBullets)
      .Field("totalScores", &GameManager::totalScores)
      .Field("totalExchangeCoins", &GameManager::totalExchangeCoins)
      .Field("currentGameScores", &GameManager::currentGameScores)
      .Field("currentGameTotalScores", &GameManager::currentGameTotalScores)
      .Field("isPauseGame", &GameManager::isPauseGame)
      .Field("watchStartBoosterAd", &GameManager::watchStartBoosterAd)
      .Field("saveScoreCheckPoint", &GameManager::saveScoreCheckPoint)
      .Field("saveGoldCheckPoint", &GameManager::saveGoldCheckPoint)
      .Field("saveBulletCheckPoint", &GameManager::saveBulletCheckPoint)
      .Field("saveExchangeCoinsPoint", &GameManager::saveExchangeCoinsPoint)
      .Property<int>(
          "dailyChallengeStage",
          [](const GameManager&) { return GameManager::dailyChallengeStage; },
          [](GameManager&, int stage) { GameManager::dailyChallengeStage = stage; })
      .Property<int>(
          "SavedGolds", [](const GameManager&) { return GameManager::SavedGolds(); },
          [](GameManager&, int v) { GameManager::SetSavedGolds(v); })
      .Property<int>(
          "SavedBullets", [](const GameManager&) { return GameManager::SavedBullets(); },
          [](GameManager&, int v) { GameManager::SetSavedBullets(v); })
      .Property<int>(
          "SavedWorldHearts", [](const GameManager&) { return GameManager::SavedWorldHearts(); },
          [](GameManager&, int v) { GameManager::SetSavedWorldHearts(v); })
      .Op("AddScore", &GameManager::AddScore)
      .Op("AddGolds", &GameManager::AddGolds)
      .Op("AddBullet", &GameManager::AddBullet)
      .Op("EatBulletPackBooster", &GameManager::EatBulletPackBooster)
      .Op("SaveCheckPoint", &GameManager::SaveCheckPoint)
      .Op("ResetCheckPoint", &GameManager::ResetCheckPoint)
      .Op("IsLastWorldLevel", &GameManager::IsLastWorldLevel)
      .Field("gamePlayer", &GameManager::gamePlayer)
      .Field("followCamera", &GameManager::followCamera)
      .Field("followCameraDriver", &GameManager::followCameraDriver)
      .Op("LevelPath", &GameManager::LevelPath)
      .Op("LoadLevel", &GameManager::LoadLevel)
      .Op("StartGame", &GameManager::StartGame)
      .Op("GameFinish", &GameManager::GameFinish)
      .Op("GameOver", &GameManager::GameOver)
      .Op("GotoCheckPoint", &GameManager::GotoCheckPoint)
      .Op("ShowFloatingText", &GameManager::ShowFloatingText)
      .Op("ShowUserGuide", &GameManager::ShowUserGuide)
      .Op("ScreenFadeIn", &GameManager::ScreenFadeIn)
      .Op("ShowFps", &GameManager::ShowFps)
      .Op("ShowRateDialog", &GameManager::ShowRateDialog)
      .Property<bool>("canCryptoInfo",
                      [](const GameManager&) { return GameManager::canCryptoInfo; })
      .Property<bool>(
          "isDebugMode", [](const GameManager&) { return GameManager::isDebugMode; },
          [](GameManager&, bool on) { GameManager::isDebugMode = on; })
      .Property<bool>(
          "levelWidgetAvailableTips",
          [](const GameManager&) { return GameManager::levelWidgetAvailableTips; },
          [](GameManager&, bool on) { GameManager::levelWidgetAvailableTips = on; });
}

}  // namespace game
