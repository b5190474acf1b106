#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "game/core/booster_type.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Booster kinds and amounts kept in the order they were listed; readers enumerate them so.
using BoosterAmounts = std::vector<std::pair<BoosterType, int>>;

// Every tuning constant of the game and the catalogue tables of the shop and the reward
// features; also writes the first-run defaults. Lives on the game manager's object; the
// constants are read as GameConfig::maxLives, the tables through GameManager::Instance's
// gameConfig. Nothing changes either after start-up.
//
// Times are seconds. "Level" thresholds compare with the highest level reached in world 1
// ("WorldLevelReached_1", default 1).
class GameConfig : public engine::Component {
 public:
  // Its constants are read by name ("GameConfig.maxLives" through any config component).
  static void RegisterType(engine::TypeRegistry& types);

  // Progress and carried stock.
  static constexpr int defaultWorldHearts = 10;
  static constexpr int defaultBullet = 10;
  static constexpr int worldNumber = 6;

  // Lives and the coin prices around them.
  static constexpr int maxLives = 15;
  static constexpr int watchAdAddLives = 2;
  static constexpr int timeToNextLife = 600;
  static constexpr int livesRefillCost = 60;
  static constexpr int reviveCost = 60;

  // Waits between videos, prompts and ads.
  static constexpr int timeToNextFreeLuckyWheel = 21600;
  static constexpr int timeToNextFreeDailyWatchVideo = 1200;
  static constexpr int timeToNextWatchReviveVideo = 60;
  static constexpr int timeToNextWatchAddLivesVideo = 600;  // no rule applies it
  static constexpr int openShowReteDialogLevel = 5;
  static constexpr int timeToShowRateDialog = 10800;
  static constexpr int maxNumberToShowRateDialog = 3;
  static constexpr int finishedGameCountToShowRateDialog = 3;
  static constexpr int timeToShowFullAdsAtEndGame = 120;
  static constexpr int timeToBackHomePage = 600;

  // Golds, bullets and booster durations inside a level.
  static constexpr int goldToCoinNumber = 20;
  static constexpr int maxPackBulletNumber = 50;
  static constexpr int maxPickBulletNumber = 20;
  static constexpr float magneticTime = 15.0f;
  static constexpr float runShoesTime = 12.0f;
  static constexpr float shieldTime = 10.0f;
  static constexpr float magneticRange = 7.0f;  // world units

  // Coins and the daily limits.
  static constexpr int initialCoins = 0;
  static constexpr int spinLuckyWheel = 50;
  static constexpr int maxSpinLuckyWheelByVideoNumber = 3;
  static constexpr int maxFreeDailyChallengeNumber = 3;
  static constexpr int maxDailyWatchVideoNumber = 3;
  static constexpr int maxAddLivesByVideoNumber = 5;
  static constexpr int maxReviveByVideoNumber = 60;

  // Ads and the levels that open the side features.
  static constexpr bool isLoseGameShowAd = true;
  static constexpr int openGameFinishAdLevel = 0;
  static constexpr int openLuckyWheelLevel = 9;
  static constexpr int openDailyChallengeLevel = 12;
  static constexpr int openDailyCheckInLevel = 6;
  static constexpr int openDailyVideoAwardLevel = 3;
  static constexpr int openStartBoosterAdLevel = 5;
  static constexpr int DailyChallengeCost = 50;

  // Coin packs 1 to 6: coins, price in US dollars (shown when the store gives no local price),
  // store product id.
  std::map<int, int> coinsItemAmount;
  std::map<int, float> coinsItemPrice;
  std::map<int, std::string> shopCoinsSKU;

  // Check-in rewards by day of the month, 1 to 31 (31 exists in every month).
  std::map<int, BoosterType> dailyBonusItemType;
  std::map<int, int> dailyBonusItemAmount;

  // The calendar's three gift boxes, entries 1 to 3 each.
  std::map<int, BoosterType> dailyBonusPack1Type;
  std::map<int, int> dailyBonusPack1Amount;
  std::map<int, BoosterType> dailyBonusPack2Type;
  std::map<int, int> dailyBonusPack2Amount;
  std::map<int, BoosterType> dailyBonusPack3Type;
  std::map<int, int> dailyBonusPack3Amount;

  // Lucky-wheel slots 1 to 10.
  std::map<int, BoosterType> luckyWheelItemType;
  std::map<int, int> luckyWheelItemAmount;

  // Booster packs 1 to 3 of the booster shop: count and base price in coins.
  std::map<int, int> buyBoosterAmount;
  std::map<int, int> buyBoosterCost;

  // Daily-challenge rewards: stage (first digit) and result (1 = fewer than three stars,
  // 2 = three stars), each HealthPack, Shield, Lives in that order.
  BoosterAmounts DailyChallengeReward11;
  BoosterAmounts DailyChallengeReward12;
  BoosterAmounts DailyChallengeReward21;
  BoosterAmounts DailyChallengeReward22;
  BoosterAmounts DailyChallengeReward31;
  BoosterAmounts DailyChallengeReward32;

  // The free start-of-level booster offer: Health, DoubleCoins, DoubleShield, Bullet.
  BoosterAmounts StartGameRewards;

  // Fills the daily-challenge rewards and the start rewards.
  GameConfig();

  // Fills the shop, check-in, gift-box, wheel and booster-pack tables, then InitGameDate().
  void Awake() override;

  // Writes the first-run defaults, each only when its key is absent: "lives_number" 15,
  // "coins_number" 0, "sound_enabled" 1, "music_enabled" 1, "joystick_mode" 1.
  void InitGameDate();

  // The challenge reward map of a stage (1 to 3) and result; null for any other pair.
  const BoosterAmounts* DailyChallengeReward(int stage, bool threeStars) const;

 private:
  void FillCatalogue();
};

}  // namespace game
