/*
 * Describes the player-data classes to the type registry, so that their fields, constants and
 * operations can be reached by text name. RegisterCoreTypes is the only entry and runs five
 * helpers in turn, each covering one group of classes. Components are registered with their C++
 * type and may expose fields, while the static classes are registered by name alone and offer
 * operations and read-only values. The name strings are what a by-name lookup matches, so renaming
 * one breaks whatever asks for it, even though the C++ still compiles.
 */
#include "game/core/core_types.hpp"

#include <chrono>
#include <functional>

#include "engine/core/type_registry.hpp"
#include "game/core/coins_system.hpp"
#include "game/core/crypto_player_prefs.hpp"
#include "game/core/daily_challenge_system.hpp"
#include "game/core/daily_countdown_system.hpp"
#include "game/core/daily_watch_video_system.hpp"
#include "game/core/file_utils.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/lives_system.hpp"
#include "game/core/lucky_wheel_system.hpp"
#include "game/core/player_info_manager.hpp"

namespace game {

namespace {

// Lets a system's timeSpan be read as a plain int. count() gives the ticks of the member's own
// unit with no conversion, so the result is in seconds only while timeSpan is itself kept in
// seconds.
template <class T>
int SecondsOf(const T& system) {
  return static_cast<int>(system.timeSpan.count());
}
// The setter that pairs with SecondsOf: writing 90 stores a span of 90 seconds. It changes
// timeSpan alone and neither starts nor stops a countdown.
template <class T>
void SetSeconds(T& system, int seconds) {
  system.timeSpan = std::chrono::seconds(seconds);
}

// The constants read by name ("GameConfig.maxLives" through any config component).
void RegisterGameConfig(engine::TypeRegistry& types) {
  // The two helper lambdas below hold this builder by reference, which is sound because they are
  // used only inside this function.
  auto b = types.Register<GameConfig>("GameConfig");
  using C = GameConfig;
  // Publishes one int constant under a name. The getter captures the number by copy, since the
  // parameter is gone by the time anyone reads the property, and it ignores the component it is
  // given, so every GameConfig object answers alike. No setter is passed.
  const auto constant = [&b](const char* name, int value) {
    b.Property<int>(name, [value](const C&) { return value; });
  };
  // Each name is written as text next to the member it stands for, and nothing checks that the two
  // agree, so change both together.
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
  // Float constants need their own helper: passed through `constant`, they would be converted to
  // int and lose their fraction, as 2.5 would become 2.
  const auto floatConstant = [&b](const char* name, float value) {
    b.Property<float>(name, [value](const C&) { return value; });
  };
  floatConstant("magneticTime", C::magneticTime);
  floatConstant("runShoesTime", C::runShoesTime);
  floatConstant("shieldTime", C::shieldTime);
  floatConstant("magneticRange", C::magneticRange);
  // Read from the class whenever it is asked for, not captured as a number like the constants
  // above.
  b.Property<bool>("isLoseGameShowAd", [](const C&) { return C::isLoseGameShowAd; });
  b.Op("InitGameDate", &C::InitGameDate);
}

void RegisterLivesAndCoins(engine::TypeRegistry& types) {
  // timeSpan goes through the SecondsOf and SetSeconds pair because it is a duration, which
  // by-name users see as an int; the other three are exposed as the members they are.
  types.Register<LivesSystem>("LivesSystem")
      .Field("isRunningCountdown", &LivesSystem::isRunningCountdown)
      .Field("accTime", &LivesSystem::accTime)
      .Property<int>("timeSpan", SecondsOf<LivesSystem>, SetSeconds<LivesSystem>)
      .Field("needUpdateCountDownTime", &LivesSystem::needUpdateCountDownTime)
      .Op("AddLife", &LivesSystem::AddLife)
      .Op("RemoveLife", &LivesSystem::RemoveLife)
      .Op("RefillLives", &LivesSystem::RefillLives)
      .Op("AddInfiniteLife", &LivesSystem::AddInfiniteLife)
      .Op("StartCountdown", &LivesSystem::StartCountdown)
      .Op("StopCountdown", &LivesSystem::StopCountdown)
      .Op("SetTimeToNextLife", &LivesSystem::SetTimeToNextLife)
      .Op("UpdateCountdownInfo", &LivesSystem::UpdateCountdownInfo);

  // The same two operations as in CoinsSystem::RegisterType. The balance itself is not exposed as
  // a field, so a by-name change goes through BuyCoins or SpendCoins and with them through the
  // clamp and the listeners.
  types.Register<CoinsSystem>("CoinsSystem")
      .Op("BuyCoins", &CoinsSystem::BuyCoins)
      .Op("SpendCoins", &CoinsSystem::SpendCoins);
}

void RegisterDailySystems(engine::TypeRegistry& types) {
  using D = DailyCountdownSystem;
  // The shared countdown type is registered before the three systems that name it as their base.
  types.Register<D>("DailyCountdownSystem")
      .Field("isRunningCountdown", &D::isRunningCountdown)
      .Field("accTime", &D::accTime)
      .Property<int>("timeSpan", SecondsOf<D>, SetSeconds<D>)
      .Field("needUpdateCountDownTime", &D::needUpdateCountDownTime)
      .Op("UpdateCountdownInfo", &D::UpdateCountdownInfo)
      .Op("StartCountdown", &D::StartCountdown)
      .Op("StopCountdown", &D::StopCountdown);
  // This type and the two after it list only the operation each one adds; the countdown fields and
  // operations are described once, on the base.
  types.Register<DailyChallengeSystem>("DailyChallengeSystem")
      .Base<D>()
      .Op("StartDailyChallengeLevel", &DailyChallengeSystem::StartDailyChallengeLevel);
  types.Register<DailyWatchVideoSystem>("DailyWatchVideoSystem")
      .Base<D>()
      .Op("ClaimDailyBounsVideo", &DailyWatchVideoSystem::ClaimDailyBounsVideo);
  types.Register<LuckyWheelSystem>("LuckyWheelSystem")
      .Base<D>()
      .Op("SpinLuckyWheelByVideo", &LuckyWheelSystem::SpinLuckyWheelByVideo);
}

void RegisterPrefs(engine::TypeRegistry& types) {
  using P = GamePlayerPrefs;
  // Static classes have no object to act on, so plain function pointers are registered.
  // needCryptoInfo is wrapped in a lambda, which asks for the current value on each read.
  types.RegisterStatic("GamePlayerPrefs")
      .Op("SetString", &P::SetString)
      .Op("SetInt", &P::SetInt)
      .Op("SetFloat", &P::SetFloat)
      .Op("GetString", &P::GetString)
      .Op("GetInt", &P::GetInt)
      .Op("GetFloat", &P::GetFloat)
      .Op("HasKey", &P::HasKey)
      .Op("DeleteKey", &P::DeleteKey)
      .Op("DeleteAll", &P::DeleteAll)
      .Op("Save", &P::Save)
      .Property<bool>("needCryptoInfo", [] { return P::needCryptoInfo(); });

  using C = CryptoPlayerPrefs;
  // Offers the same calls as GamePlayerPrefs plus two helpers. GetHash and Encrypt are wrapped
  // because they take string views and Encrypt returns an optional; the leading + turns each
  // lambda into a plain function pointer. A failed Encrypt comes back as an empty string, so read
  // isConfigured to learn whether secrets are set. Decrypt, Configure and ClearSecrets are not
  // offered by name.
  types.RegisterStatic("CryptoPlayerPrefs")
      .Op("SetString", &C::SetString)
      .Op("SetInt", &C::SetInt)
      .Op("SetFloat", &C::SetFloat)
      .Op("GetString", &C::GetString)
      .Op("GetInt", &C::GetInt)
      .Op("GetFloat", &C::GetFloat)
      .Op("HasKey", &C::HasKey)
      .Op("DeleteKey", &C::DeleteKey)
      .Op("DeleteAll", &C::DeleteAll)
      .Op("Save", &C::Save)
      .Op(
          "GetHash", +[](const std::string& key) { return C::GetHash(key); })
      .Op(
          "Encrypt", +[](const std::string& raw) { return C::Encrypt(raw).value_or(""); })
      .Property<bool>("isConfigured", [] { return C::IsConfigured(); });

  types.RegisterStatic("FileUtils").Op("FileExists", &FileUtils::FileExists);
}

void RegisterPlayerInfoManager(engine::TypeRegistry& types) {
  using M = PlayerInfoManager;
  // These operations are static too and work for whichever engine was last bound, which
  // CoreServicesBinding::Rebind decides. Nothing but operations is listed, so by-name users see no
  // fields or properties here.
  types.RegisterStatic("PlayerInfoManager")
      .Op("UpdateDailyFreeChallengeNumber", &M::UpdateDailyFreeChallengeNumber)
      .Op("UpdateReviveByVideoNumber", &M::UpdateReviveByVideoNumber)
      .Op("UpdateAddLivesByVideoNumber", &M::UpdateAddLivesByVideoNumber)
      .Op("UpdateSpinLuckyWheelByVideoNumber", &M::UpdateSpinLuckyWheelByVideoNumber)
      .Op("UpdateDailyWatchVideoNumber", &M::UpdateDailyWatchVideoNumber)
      .Op("UpdateDailyChallengeTime", &M::UpdateDailyChallengeTime)
      .Op("UpdateWatchReviveVideoTime", &M::UpdateWatchReviveVideoTime)
      .Op("UpdateWatchAddLivesVideoTime", &M::UpdateWatchAddLivesVideoTime)
      .Op("UpdateWatchLuckyWheelVideoTime", &M::UpdateWatchLuckyWheelVideoTime)
      .Op("UpdateDaliyWatchVideoTime", &M::UpdateDaliyWatchVideoTime)
      .Op("UpdateShowRateDialogTime", &M::UpdateShowRateDialogTime)
      .Op("UpdateShowFullAdsAtEndGame", &M::UpdateShowFullAdsAtEndGame)
      .Op("UpdateBackHomePageTime", &M::UpdateBackHomePageTime)
      .Op("CanFreeDailyChallenge", &M::CanFreeDailyChallenge)
      .Op("CanWatchReviveVideo", &M::CanWatchReviveVideo)
      .Op("CanWatchAddLivesVideo", &M::CanWatchAddLivesVideo)
      .Op("CanShowRateDialog", &M::CanShowRateDialog)
      .Op("CanShowFullAdsAtEndGame", &M::CanShowFullAdsAtEndGame)
      .Op("CanBackHomePage", &M::CanBackHomePage)
      .Op("UpdateBoosterNumber", &M::UpdateBoosterNumber)
      .Op("CheckInToday", &M::CheckInToday)
      .Op("HasCheckIn", &M::HasCheckIn)
      .Op("GetTotalCheckInDays", &M::GetTotalCheckInDays)
      .Op("HasReceiveCheckInGiftBox", &M::HasReceiveCheckInGiftBox)
      .Op("ReceiveCheckInGiftBox", &M::ReceiveCheckInGiftBox)
      .Op("DeleteLastMonthCheckInInfo", &M::DeleteLastMonthCheckInInfo);
}

}  // namespace

// Covers the same eleven classes as the CoreKinds table, which reaches them through each class's
// own RegisterType. A class added to the player data needs a line in one of these helpers to be
// found by this route.
void RegisterCoreTypes(engine::TypeRegistry& types) {
  RegisterGameConfig(types);
  RegisterLivesAndCoins(types);
  RegisterDailySystems(types);
  RegisterPrefs(types);
  RegisterPlayerInfoManager(types);
}

}  // namespace game
