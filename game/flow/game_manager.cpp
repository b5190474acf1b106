#include "game/flow/game_manager.hpp"

#include <algorithm>
#include <string>

#include "engine/core/engine.hpp"
#include "game/core/coins_system.hpp"
#include "game/core/daily_challenge_system.hpp"
#include "game/core/daily_watch_video_system.hpp"
#include "game/core/file_utils.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/lives_system.hpp"
#include "game/core/lucky_wheel_system.hpp"

namespace game {

GameManager* GameManager::Instance = nullptr;
int GameManager::dailyChallengeStage = -1;
bool GameManager::canCryptoInfo = false;
bool GameManager::isDebugMode = false;
bool GameManager::levelWidgetAvailableTips = false;

namespace {
using K = GamePlayerPrefsKeys;

// The resource path of a normal level.
std::string WorldLevelPath(int world, int level) {
  return "Levels/World" + std::to_string(world) + "/" + std::to_string(world) + "_" +
         std::to_string(level);
}

}  // namespace

void GameManager::Awake() {
  if (Instance == nullptr)
    Instance = this;
  else if (Instance != this)
    engine().Destroy(gameObject());  // a second manager; it still finishes its own set-up

  gameState = GameState::Home;
  gameConfig = GetComponent<GameConfig>();
  livesSystem = GetComponent<LivesSystem>();
  coinsSystem = GetComponent<CoinsSystem>();
  luckyWheelSystem = GetComponent<LuckyWheelSystem>();
  dailyChallengeSystem = GetComponent<DailyChallengeSystem>();
  dailyWatchVideoSystem = GetComponent<DailyWatchVideoSystem>();
  engine().DontDestroyOnLoad(gameObject());

  if (!GamePlayerPrefs::HasKey(K::NewUserRewardInfinitedLife)) {
    if (livesSystem) {
      livesSystem->AddInfiniteLife(kNewUserInfiniteLifeSeconds);
      GamePlayerPrefs::SetInt(K::NewUserRewardInfinitedLife, 1);
    } else {
      log().Error("game manager: no lives system; the first-start gift waits for the next start");
    }
  }

  isDebugMode = false;
}

void GameManager::OnDestroy() {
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
  totalScores += addScore;
  currentGameScores += addScore;
}

void GameManager::AddGolds(int addGold) {
  totalGolds += addGold;
}

void GameManager::AddBullet(int addBullet) {
  const int total = totalBullets + addBullet;
  if (total <= GameConfig::maxPickBulletNumber + 1)
    totalBullets = std::min(total, GameConfig::maxPickBulletNumber);
  else
    totalBullets = std::min(total, GameConfig::maxPackBulletNumber);
}

void GameManager::EatBulletPackBooster() {
  totalBullets = GameConfig::maxPackBulletNumber;
  SetSavedBullets(totalBullets);
}

void GameManager::SaveCheckPoint() {
  saveScoreCheckPoint = totalScores;
  saveGoldCheckPoint = totalGolds;
  saveBulletCheckPoint = totalBullets;
  saveExchangeCoinsPoint = totalExchangeCoins;
}

void GameManager::ResetCheckPoint() {
  if (saveScoreCheckPoint != 0) {
    gameState = GameState::Playing;
    totalScores = saveScoreCheckPoint;
    totalGolds = saveGoldCheckPoint;
    totalBullets = saveBulletCheckPoint;
    totalExchangeCoins = saveExchangeCoinsPoint;
  } else {
    totalGolds = SavedGolds();
    totalBullets = SavedBullets();
    totalExchangeCoins = 0;
    totalScores = saveScoreCheckPoint;
  }
}

void GameManager::ExchangeGoldsAndStore() {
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
  return !FileUtils::FileExists(WorldLevelPath(selectedWorld, selectedLevel + 1));
}

}  // namespace game
