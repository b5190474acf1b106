/*
 * Makes the player wait after a video by comparing the time since the last one with a fixed
 * interval. Claiming records the video before re-evaluating, so WaitSeconds works from the updated
 * record.
 */
#include "game/core/daily_watch_video_system.hpp"

#include "engine/core/type_registry.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/player_info_manager.hpp"

namespace game {

void DailyWatchVideoSystem::ClaimDailyBounsVideo() {
  PlayerInfoManager::UpdateDaliyWatchVideoTime();
  UpdateCountdownInfo();
}

std::optional<int> DailyWatchVideoSystem::WaitSeconds() const {
  const auto elapsed =
      PlayerInfoManager::ElapsedSince(GamePlayerPrefsKeys::LastDailyWatchVideoTime);
  if (!elapsed || *elapsed >= GameConfig::timeToNextFreeDailyWatchVideo) return std::nullopt;
  // With 300.5 of the 1200 seconds gone, 899.5 are left and the answer is 900.
  return RemainingOf(GameConfig::timeToNextFreeDailyWatchVideo, *elapsed);
}

bool DailyWatchVideoSystem::IsWaitingForSubscriber() const {
  // Both conditions are needed, so a new subscriber can be told "finished" while the countdown
  // itself is still running.
  return WaitSeconds().has_value() &&
         PlayerInfoManager::TodayCount(GamePlayerPrefsKeys::DailyWatchVideoNumber) >=
             GameConfig::maxDailyWatchVideoNumber;
}

void DailyWatchVideoSystem::RegisterType(engine::TypeRegistry& types) {
  types.Register<DailyWatchVideoSystem>("DailyWatchVideoSystem")
      .Base<DailyCountdownSystem>()
      .Op("ClaimDailyBounsVideo", &DailyWatchVideoSystem::ClaimDailyBounsVideo);
}

}  // namespace game
