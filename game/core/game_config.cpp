/*
 * Holds the game's prices and reward tables and seeds the stored values of a new player. The
 * constructor sets the challenge and start rewards, so they are ready as soon as the object
 * exists; the numbered catalogue tables get their entries later, in Awake, which then writes the
 * missing starting preferences. RegisterType publishes the constants under their names through
 * getters that ignore the instance.
 */
#include "game/core/game_config.hpp"

#include <array>

#include "engine/core/type_registry.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"

namespace game {

// The first digit of a challenge reward's name is the stage, the second is 2 for three stars and 1
// otherwise. Each three-star list is twice its plain one, and the plain lists grow as one, two and
// three times stage 1. Lives amounts are seconds, so 1800 is half an hour; the other kinds are
// plain counts.
GameConfig::GameConfig() {
  using B = BoosterType;
  DailyChallengeReward11 = {{B::HealthPack, 1}, {B::Shield, 1}, {B::Lives, 1800}};
  DailyChallengeReward12 = {{B::HealthPack, 2}, {B::Shield, 2}, {B::Lives, 3600}};
  DailyChallengeReward21 = {{B::HealthPack, 2}, {B::Shield, 2}, {B::Lives, 3600}};
  DailyChallengeReward22 = {{B::HealthPack, 4}, {B::Shield, 4}, {B::Lives, 7200}};
  DailyChallengeReward31 = {{B::HealthPack, 3}, {B::Shield, 3}, {B::Lives, 5400}};
  DailyChallengeReward32 = {{B::HealthPack, 6}, {B::Shield, 6}, {B::Lives, 10800}};
  StartGameRewards = {{B::Health, 1}, {B::DoubleCoins, 1}, {B::DoubleShield, 1}, {B::Bullet, 10}};
}

void GameConfig::Awake() {
  FillCatalogue();
  InitGameDate();
}

// Entries are written by key, so running this again overwrites them and adds no duplicates. Keys
// start at 1 in every table here.
void GameConfig::FillCatalogue() {
  using B = BoosterType;

  struct CoinPack {
    int coins;
    float price;
    const char* sku;
  };
  // The array size is part of the type: a row added needs a larger number, and a row removed
  // without lowering it would leave a zero-filled pack with a null sku.
  static constexpr std::array<CoinPack, 6> kCoinPacks{{
      {60, 0.99f, "com.tallowfen.quillmoor.coins.99"},
      {300, 3.99f, "com.tallowfen.quillmoor.coins.399"},
      {600, 6.99f, "com.tallowfen.quillmoor.coins.699"},
      {1500, 14.99f, "com.tallowfen.quillmoor.coins.1499"},
      {4500, 29.99f, "com.tallowfen.quillmoor.coins.2999"},
      {12000, 69.99f, "com.tallowfen.quillmoor.coins.7999"},
  }};
  for (int i = 1; i <= static_cast<int>(kCoinPacks.size()); ++i) {
    // Key i takes row i - 1, and the same key in all three tables describes one pack: key 1 is the
    // first row, with 60 coins.
    const CoinPack& pack = kCoinPacks[static_cast<std::size_t>(i - 1)];
    coinsItemAmount[i] = pack.coins;
    coinsItemPrice[i] = pack.price;
    shopCoinsSKU[i] = pack.sku;
  }

  // The check-in month: a week of kinds repeated, the amounts growing week by week.
  static constexpr std::array<B, 7> kWeekKinds{B::Lives,      B::BulletPack, B::Shield, B::Magnetic,
                                               B::HealthPack, B::RunShoes,   B::Coin};
  struct Week {
    int livesSeconds;
    int boosters;
    int coins;
  };
  // The fifth week covers only days 29 to 31, which are Lives, BulletPack and Shield, so its coin
  // amount of 0 is not used.
  static constexpr std::array<Week, 5> kWeeks{
      {{1800, 1, 50}, {3600, 2, 100}, {3600, 2, 150}, {5400, 3, 200}, {5400, 3, 0}}};
  for (int day = 1; day <= 31; ++day) {
    // Counting days from 0 makes the remainder the weekday column and the quotient the week row.
    // Day 14 gives 13 % 7 = 6 (Coin) and 13 / 7 = 1 (second week), so 100 coins; day 31 gives 2
    // (Shield) and 4 (fifth week), so 3 shields.
    const B kind = kWeekKinds[static_cast<std::size_t>((day - 1) % 7)];
    const Week& week = kWeeks[static_cast<std::size_t>((day - 1) / 7)];
    dailyBonusItemType[day] = kind;
    dailyBonusItemAmount[day] = kind == B::Lives  ? week.livesSeconds
                                : kind == B::Coin ? week.coins
                                                  : week.boosters;
  }

  // Type and amount tables are matched by key, so both must change together. In pack 1, item 1 is
  // Lives for 10800 seconds (three hours), item 2 is 5 bullet packs and item 3 is 60 coins.
  dailyBonusPack1Type = {{1, B::Lives}, {2, B::BulletPack}, {3, B::Coin}};
  dailyBonusPack1Amount = {{1, 10800}, {2, 5}, {3, 60}};
  dailyBonusPack2Type = {{1, B::BulletPack}, {2, B::Shield}, {3, B::Coin}};
  dailyBonusPack2Amount = {{1, 5}, {2, 5}, {3, 120}};
  dailyBonusPack3Type = {{1, B::BulletPack}, {2, B::Shield}, {3, B::Coin}};
  dailyBonusPack3Amount = {{1, 10}, {2, 10}, {3, 180}};

  // Kind and amount share a row here so that the two tables filled below stay in step. Kinds
  // repeat (Coin is in slots 2, 7 and 10), so a prize is identified by its slot and not by its
  // kind.
  static constexpr std::array<std::pair<B, int>, 10> kWheel{{{B::HealthPack, 1},
                                                             {B::Coin, 20},
                                                             {B::Shield, 1},
                                                             {B::Magnetic, 1},
                                                             {B::BulletPack, 1},
                                                             {B::RunShoes, 1},
                                                             {B::Coin, 120},
                                                             {B::HealthPack, 1},
                                                             {B::Lives, 1800},
                                                             {B::Coin, 60}}};
  for (int slot = 1; slot <= static_cast<int>(kWheel.size()); ++slot) {
    luckyWheelItemType[slot] = kWheel[static_cast<std::size_t>(slot - 1)].first;
    luckyWheelItemAmount[slot] = kWheel[static_cast<std::size_t>(slot - 1)].second;
  }

  // The same key links amount and cost: option 1 is 3 boosters for 120, or 40 each, while option 3
  // is 18 for 480, or about 26.7 each.
  buyBoosterAmount = {{1, 3}, {2, 9}, {3, 18}};
  buyBoosterCost = {{1, 120}, {2, 320}, {3, 480}};
}

// Writes a default only where the key is absent, so it can run at each start. Without that test,
// lives, coins and the player's sound, music and joystick choices would be reset each time; a
// stored 0 counts as present and stays 0.
void GameConfig::InitGameDate() {
  using K = GamePlayerPrefsKeys;
  const std::array<std::pair<const char*, int>, 5> defaults{{{K::LivesNumber, maxLives},
                                                             {K::CoinsNumber, initialCoins},
                                                             {K::SoundEnabled, 1},
                                                             {K::MusicEnabled, 1},
                                                             {K::JoystickMode, 1}}};
  for (const auto& [key, value] : defaults)
    if (!GamePlayerPrefs::HasKey(key)) GamePlayerPrefs::SetInt(key, value);
}

// The result points into this object, so it must not be used after the object is gone. Callers
// must be ready for null, which is the answer for a stage other than 1 to 3.
const BoosterAmounts* GameConfig::DailyChallengeReward(int stage, bool threeStars) const {
  // Stage and stars become one two-digit number that matches the field names: stage 2 with three
  // stars is 2 * 10 + 2 = 22.
  switch (stage * 10 + (threeStars ? 2 : 1)) {
    case 11:
      return &DailyChallengeReward11;
    case 12:
      return &DailyChallengeReward12;
    case 21:
      return &DailyChallengeReward21;
    case 22:
      return &DailyChallengeReward22;
    case 31:
      return &DailyChallengeReward31;
    case 32:
      return &DailyChallengeReward32;
    default:
      return nullptr;
  }
}

void GameConfig::RegisterType(engine::TypeRegistry& types) {
  auto b = types.Register<GameConfig>("GameConfig");
  using C = GameConfig;
  const auto constant = [&b](const char* name, int value) {
    // The getter keeps its own copy of the value, because the parameter is gone once this helper
    // returns; b is captured by reference since it is used only during registration.
    b.Property<int>(name, [value](const C&) { return value; });
  };
  constant("defaultWorldHearts", C::defaultWorldHearts);
  constant("defaultBullet", C::defaultBullet);
  constant("worldNumber", C::worldNumber);
  constant("maxLives", C::maxLives);
  constant("watchAdAddLives", C::watchAdAddLives);
  constant("timeToNextLife", C::timeToNextLife);
  constant("livesRefillCost", C::livesRefillCost);
  constant("reviveCost", C::reviveCost);
  constant("timeToNextFreeLuckyWheel", C::timeToNextFreeLuckyWheel);
  constant("timeToNextFreeDailyWatchVideo", C::timeToNextFreeDailyWatchVideo);
  constant("timeToNextWatchReviveVideo", C::timeToNextWatchReviveVideo);
  constant("timeToNextWatchAddLivesVideo", C::timeToNextWatchAddLivesVideo);
  constant("openShowReteDialogLevel", C::openShowReteDialogLevel);
  constant("timeToShowRateDialog", C::timeToShowRateDialog);
  constant("maxNumberToShowRateDialog", C::maxNumberToShowRateDialog);
  constant("finishedGameCountToShowRateDialog", C::finishedGameCountToShowRateDialog);
  constant("timeToShowFullAdsAtEndGame", C::timeToShowFullAdsAtEndGame);
  constant("timeToBackHomePage", C::timeToBackHomePage);
  constant("goldToCoinNumber", C::goldToCoinNumber);
  constant("maxPackBulletNumber", C::maxPackBulletNumber);
  constant("maxPickBulletNumber", C::maxPickBulletNumber);
  constant("initialCoins", C::initialCoins);
  constant("spinLuckyWheel", C::spinLuckyWheel);
  constant("maxSpinLuckyWheelByVideoNumber", C::maxSpinLuckyWheelByVideoNumber);
  constant("maxFreeDailyChallengeNumber", C::maxFreeDailyChallengeNumber);
  constant("maxDailyWatchVideoNumber", C::maxDailyWatchVideoNumber);
  constant("maxAddLivesByVideoNumber", C::maxAddLivesByVideoNumber);
  constant("maxReviveByVideoNumber", C::maxReviveByVideoNumber);
  constant("openGameFinishAdLevel", C::openGameFinishAdLevel);
  constant("openLuckyWheelLevel", C::openLuckyWheelLevel);
  constant("openDailyChallengeLevel", C::openDailyChallengeLevel);
  constant("openDailyCheckInLevel", C::openDailyCheckInLevel);
  constant("openDailyVideoAwardLevel", C::openDailyVideoAwardLevel);
  constant("openStartBoosterAdLevel", C::openStartBoosterAdLevel);
  constant("DailyChallengeCost", C::DailyChallengeCost);
  const auto floatConstant = [&b](const char* name, float value) {
    b.Property<float>(name, [value](const C&) { return value; });
  };
  floatConstant("magneticTime", C::magneticTime);
  floatConstant("runShoesTime", C::runShoesTime);
  floatConstant("shieldTime", C::shieldTime);
  floatConstant("magneticRange", C::magneticRange);
  // This one is read when the getter runs, not copied at registration like the numbers above.
  b.Property<bool>("isLoseGameShowAd", [](const C&) { return C::isLoseGameShowAd; });
  b.Op("InitGameDate", &C::InitGameDate);
}

}  // namespace game
