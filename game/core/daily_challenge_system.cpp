/*
 * Works out when the daily challenge is free again and gives that answer to the countdown
 * inherited from the base class. A play is recorded first, because the re-evaluation after it goes
 * through WaitSeconds, which asks PlayerInfoManager again.
 */
#include "game/core/daily_challenge_system.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/platform/local_time.hpp"
#include "game/core/platform_access.hpp"
#include "game/core/player_info_manager.hpp"

namespace game {

void DailyChallengeSystem::StartDailyChallengeLevel() {
  PlayerInfoManager::UpdateDailyChallengeTime();
  UpdateCountdownInfo();
}

std::optional<int> DailyChallengeSystem::WaitSeconds() const {
  if (PlayerInfoManager::CanFreeDailyChallenge()) return std::nullopt;
  const auto now = PlatformAccess::Now(engine());
  engine::LocalDateTime midnight = engine::ToLocal(now);
  midnight.day += 1;  // FromLocal carries into the next month and year
  midnight.hour = midnight.minute = midnight.second = midnight.millisecond = 0;
  // A local day lasts at most 25 hours (the autumn clock change).
  constexpr int kLongestDay = 25 * 3600;
  const double left = PlatformAccess::SecondsBetween(now, engine::FromLocal(midnight));
  // RemainingOf expects the time already spent, so the time left is turned round: 7200.5 seconds
  // to midnight become 90000 - 7200.5 = 82799.5 elapsed, and the answer is 7201.
  return RemainingOf(kLongestDay, kLongestDay - left);
}

void DailyChallengeSystem::RegisterType(engine::TypeRegistry& types) {
  types.Register<DailyChallengeSystem>("DailyChallengeSystem")
      .Base<DailyCountdownSystem>()
      .Op("StartDailyChallengeLevel", &DailyChallengeSystem::StartDailyChallengeLevel);
}

}  // namespace game
