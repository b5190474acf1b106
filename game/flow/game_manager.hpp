#pragma once

#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/core/game_state.hpp"
#include "game/core/user_guide_type.hpp"

namespace engine {
class FollowCamera;
class FollowCameraDriver;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

class CoinsSystem;
class DailyChallengeSystem;
class DailyWatchVideoSystem;
class GameConfig;
class GamePlayer;
class LivesSystem;
class LuckyWheelSystem;
class SharedImageLibrary;

// The controller of the whole run, on the long-lived object that also carries the
// configuration, the lives and coins systems and the three daily systems. It keeps what the
// player chose, the game state, the counters of the level in play and the check-point
// snapshot, loads the chosen level into the game scene and ends a level on finish and on game
// over. Everyone reaches it through Instance. A second manager (the start-up scene opened
// again) removes its object.
class GameManager : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // Seconds of unlimited lives given once, on the very first start.
  static constexpr int kNewUserInfiniteLifeSeconds = 900;

  // Class-wide ---------------------------------------------------------------------------------
  // The live manager; null while there is none.
  static GameManager* Instance;
  // -1 (or 0) while normal levels are played; 1 to 3 while a daily-challenge stage is chosen.
  static int dailyChallengeStage;
  // Routing switch of the preference store (encrypting path when true); nothing changes it.
  static bool canCryptoInfo;
  // Debug aids; cleared whenever a manager is created.
  static bool isDebugMode;
  // A daily feature of the level map has something to claim.
  static bool levelWidgetAvailableTips;

  // What the player chose ----------------------------------------------------------------------
  // Levels ended since the home scene last started (each win or lose dialog opened).
  int finishedGameCount = 0;
  // The normal level chosen on the level map.
  int selectedWorld = 1;
  int selectedLevel = 1;
  // The day of the week (Monday 1 .. Sunday 7) whose daily challenge is played; 0 plays
  // today's. Only a launch option (--challenge) or a replay (through the driver) picks another
  // day.
  int challengeWeekday = 0;
  // Revives bought with coins / with a video in the current level.
  int costReviveTimes = 0;
  int videoReviveTimes = 0;
  // The player took the start-of-level booster video; the HUD pays it out.
  bool rewardBooster = false;
  // A tutorial panel is showing (the player ignores input meanwhile).
  bool showUserGuide = false;

  // The sibling components, found at creation.
  engine::Handle<GameConfig> gameConfig;
  engine::Handle<LivesSystem> livesSystem;
  engine::Handle<CoinsSystem> coinsSystem;
  engine::Handle<LuckyWheelSystem> luckyWheelSystem;
  engine::Handle<DailyChallengeSystem> dailyChallengeSystem;
  engine::Handle<DailyWatchVideoSystem> dailyWatchVideoSystem;
  // The icon of every reward kind, for the shop and reward dialogs.
  engine::Handle<SharedImageLibrary> sharedImageLibrary;

  // The run ------------------------------------------------------------------------------------
  GameState gameState = GameState::Home;
  // The player character of the game scene (found by LoadLevel).
  engine::Handle<GamePlayer> gamePlayer;
  // The world hearts reached 0 at a game over; read by the game-over panel.
  bool isNoLives = false;
  // The follow camera of the game scene, confined to the level's bounds.
  engine::Handle<engine::FollowCamera> followCamera;
  // The main camera's driver of the follow camera (taken 0.1 s after loading).
  engine::Handle<engine::FollowCameraDriver> followCameraDriver;
  // Game time of the last broken block (one block hit per 0.1 s across the level).
  float lastBrokenBlockTime = 0;
  // Levels where the player should sit near the left edge of the screen.
  bool leftScreenMove = false;
  // Game time of the player's last move.
  float lastMoveTime = 0;
  // Camera zoom: bounds, the wanted size (grown by running), growth per unit of run speed and
  // the level's normal size.
  float minOrtho = 5;
  float maxOrtho = 7;
  float cameraOrtho = 5;
  float zoomSpeed = 0.002f;
  float originalOrtho = 5;

  // Counters of the level in play --------------------------------------------------------------
  // Golds held, bullets held and the score of this attempt.
  int totalGolds = 0;
  int totalBullets = 0;
  int totalScores = 0;
  // Coins the held golds are worth, shown by the HUD.
  int totalExchangeCoins = 0;
  // Score taken in this level, for the stars.
  int currentGameScores = 0;
  // Score the level offers: every scoring object adds its value when it first becomes active.
  int currentGameTotalScores = 0;
  // The game is paused (dialogs, menus); updates of actors stop while set.
  bool isPauseGame = false;
  // The free start booster is active: golds count double, the shield lasts twice as long.
  bool watchStartBoosterAd = false;
  // The check-point snapshot of totalScores, totalGolds, totalBullets and totalExchangeCoins.
  int saveScoreCheckPoint = 0;
  int saveGoldCheckPoint = 0;
  int saveBulletCheckPoint = 0;
  int saveExchangeCoinsPoint = 0;

  // Stored values ------------------------------------------------------------------------------
  // Golds kept between levels ("golds_number", default 0).
  static int SavedGolds();
  static void SetSavedGolds(int golds);
  // Bullets kept between levels ("bullets_number", default GameConfig::defaultBullet).
  static int SavedBullets();
  static void SetSavedBullets(int bullets);
  // Hearts of the game-over panel ("world_heart_number", default GameConfig::defaultWorldHearts).
  static int SavedWorldHearts();
  static void SetSavedWorldHearts(int hearts);

  // Counters -----------------------------------------------------------------------------------
  // Adds to the score of this attempt and to the score taken in this level.
  void AddScore(int addScore);
  // A reward paid where it was earned: AddScore(score) and, unless it is 0, the score as a
  // floating text in `color` at the world point `at`.
  void PayScore(int score, engine::Vec2 at, engine::Color color = engine::Color::White());
  // The colour of scores paid by the player's own deeds (a monster killed, a shot shot down).
  static constexpr engine::Color kScoreYellow{1, 0.92156863f, 0.015686275f, 1};
  // Adds to the golds held.
  void AddGolds(int addGold);
  // Adds picked bullets: they fill the stock up to 20, and a stock already above 21 (from a
  // bullet pack) keeps growing up to 50.
  void AddBullet(int addBullet);
  // The bullet pack booster: the stock becomes 50, stored at once.
  void EatBulletPackBooster();
  // Takes the check-point snapshot of the score, golds, bullets and exchanged coins.
  void SaveCheckPoint();
  // Restores the counters from the snapshot (or from the stored values when no check point
  // with a score was passed); the score taken in this level is kept.
  void ResetCheckPoint();

  // Levels -------------------------------------------------------------------------------------
  // Levels of a world; the last one's finish opens the next world.
  static constexpr int kLevelsPerWorld = 30;
  // True when the selected level is the last of its world (level 30).
  bool IsLastWorldLevel() const;

  // The end-of-level ad rule: a full-screen ad may show as a level ends (won, lost or left) once
  // the player is past world 1's first openGameFinishAdLevel levels and the pause between such
  // ads is over (PlayerInfoManager::CanShowFullAdsAtEndGame).
  bool EndOfLevelAdAllowed() const;
  // Shows the loaded interstitial at `position` when the rule allows it; after it, the event
  // "WatchInterstitialAds" with `label`, `then`, and the pause between ads starts again. False
  // (nothing shown) when the rule or the bridge says no.
  bool ShowEndOfLevelInterstitial(const char* position, const std::string& label,
                                  std::function<void()> then) const;
  // The day of the week whose daily challenge is played: `challengeWeekday`, or today's.
  int ChallengeWeekday() const;
  // The resource path of the chosen level: "Levels/World" + w + "/" + w + "_" + l, or
  // "Levels/Challenge/" + weekday (Monday 1 .. Sunday 7) + "_" + stage for a daily challenge.
  std::string LevelPath() const;
  // At the start of the game scene: resets the level's counters from the stored values, finds
  // and hides the player and the follow camera, creates the chosen level (world 1, level 1
  // when it is missing), makes the camera follow the player and, 0.1 s later, shows the
  // level's world background and confines the camera to the level's bounds.
  void LoadLevel();
  // The level that LoadLevel created, while it lives.
  engine::GameObject* currentLevel() const { return currentLevel_.Get(); }
  // Play starts: state Playing and the level timer runs.
  void StartGame();
  // The level is won (the castle, a boss's death): ignored once the player is dead. Stops the
  // player, exchanges and stores golds and bullets, unlocks the next level or world, and 0.8 s
  // later the game scene opens its win dialog.
  void GameFinish();
  // The level is lost: the camera stops following, state Dead, one world heart less, golds
  // exchanged and stored, and 0.5 s later the game scene opens its lose dialog.
  void GameOver();
  // Back to the current check point: state Playing, counters from the snapshot, the camera
  // follows again, the level puts the player there, and the screen fades in.
  void GotoCheckPoint();

  // Presentation -------------------------------------------------------------------------------
  // Shows `text` in `color` at the world point `positon` (a score, a hit), rising 5 units in
  // 1 s, when the floating-text effect exists.
  void ShowFloatingText(const std::string& text, engine::Vec2 positon, engine::Color color);
  // A tutorial page opens in the in-game menu; the player ignores input while it shows.
  void ShowUserGuide(UserGuideType guideType);
  // The screen fades in (when the effect exists) and the music resumes.
  void ScreenFadeIn();
  // In debug mode, adds the frame-rate display (an object "ShowFps") when there is none.
  void ShowFps();
  // Asks for a rating in the scene's rate dialog (when the scene can open dialogs) and records
  // that it was asked now.
  void ShowRateDialog();

  // Becomes Instance (or schedules its object's removal when another manager is), finds its
  // siblings, keeps its object across scene loads and gives the first-start gift once.
  void Awake() override;
  void OnDestroy() override;

 private:
  // Golds become coins (20 a coin), the rest is kept; golds and bullets are stored.
  void ExchangeGoldsAndStore();
  // Creates the level at `path` (a registered template or a Tiled file); null when it fails.
  engine::GameObject* CreateLevel(const std::string& path);
  // 0.1 s after loading: the world background, the camera driver and the camera's bounds.
  void AfterLevelLoaded();

  engine::Handle<engine::GameObject> currentLevel_;
};

}  // namespace game
