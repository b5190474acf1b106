/*
 * Gathers the RegisterType functions of eleven player-data classes into one table for a caller to
 * walk. DailyCountdownSystem stands ahead of the three systems built on it.
 */
#include "game/core/core_kinds.hpp"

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

std::span<const engine::ObjectKind> CoreKinds() {
  // The table is static, so the span stays valid after the return; a plain local array would leave
  // it pointing at dead memory.
  static constexpr engine::ObjectKind kKinds[] = {
      {&GameConfig::RegisterType},           {&LivesSystem::RegisterType},
      {&CoinsSystem::RegisterType},          {&DailyCountdownSystem::RegisterType},
      {&DailyChallengeSystem::RegisterType}, {&DailyWatchVideoSystem::RegisterType},
      {&LuckyWheelSystem::RegisterType},     {&GamePlayerPrefs::RegisterType},
      {&CryptoPlayerPrefs::RegisterType},    {&FileUtils::RegisterType},
      {&PlayerInfoManager::RegisterType},
  };
  return kKinds;
}

}  // namespace game
