#include "game/flow/game_manager.hpp"

#include "engine/core/engine.hpp"
#include "game/core/coins_system.hpp"
#include "game/core/daily_challenge_system.hpp"
#include "game/core/daily_watch_video_system.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/lives_system.hpp"
#include "game/core/lucky_wheel_system.hpp"

namespace game {

GameManager* GameManager::Instance = nullptr;
bool GameManager::canCryptoInfo = false;
bool GameManager::isDebugMode = false;
bool GameManager::levelWidgetAvailableTips = false;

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

  using K = GamePlayerPrefsKeys;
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

}  // namespace game
