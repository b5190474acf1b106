/*
 * Each video spin leaves a daily count and a time stamp, and the wait is worked out afresh from
 * those two stored values.
 */
#include "game/core/lucky_wheel_system.hpp"

#include "engine/core/type_registry.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/player_info_manager.hpp"

namespace game {

void LuckyWheelSystem::SpinLuckyWheelByVideo() {
  PlayerInfoManager::UpdateWatchLuckyWheelVideoTime();
  UpdateCountdownInfo();
}

// An empty result means no wait. Below the daily limit the stamp is not even read; once the limit
// is reached, a missing stamp or a fully elapsed wait also gives no wait.
std::optional<int> LuckyWheelSystem::WaitSeconds() const {
  using K = GamePlayerPrefsKeys;
  if (PlayerInfoManager::TodayCount(K::SpinLuckyWheelByVideoNumber) <
      GameConfig::maxSpinLuckyWheelByVideoNumber)
    return std::nullopt;
  const auto elapsed = PlayerInfoManager::ElapsedSince(K::LastWatchLuckyWheelVideoTime);
  if (!elapsed || *elapsed >= GameConfig::timeToNextFreeLuckyWheel) return std::nullopt;
  return RemainingOf(GameConfig::timeToNextFreeLuckyWheel, *elapsed);
}

void LuckyWheelSystem::RegisterType(engine::TypeRegistry& types) {
  types.Register<LuckyWheelSystem>("LuckyWheelSystem")
      .Base<DailyCountdownSystem>()
      .Op("SpinLuckyWheelByVideo", &LuckyWheelSystem::SpinLuckyWheelByVideo);
}

}  // namespace game
