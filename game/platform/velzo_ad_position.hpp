#pragma once

namespace game {

// The ad placement names: the first argument of every ad request, so the publisher can tell
// where in the game an ad was asked for.
struct VelzoAdPosition {
  static constexpr const char* POSITION_LEVEL_START = "LevelStart";  // booster video before a level
  static constexpr const char* POSITION_LEVEL_FINISH = "LevelFinish";  // before the win dialog
  static constexpr const char* POSITION_LEVEL_FAIL = "LevelFail";      // before the lose dialog
  static constexpr const char* POSITION_LEVEL_QUIT = "LevelQuit";      // quitting from the menu
  static constexpr const char* POSITION_LEVEL_PAUSE = "LevelPAUSE";    // asked for by nobody
  static constexpr const char* POSITION_IN_GAME = "InGame";  // in-level ad gift, pause-dialog exit
  static constexpr const char* POSITION_LEVEL_REVIVE = "LevelRevive";
  static constexpr const char* POSITION_FREE_LIFE = "FreeLife";
  static constexpr const char* POSITION_FREE_COINS = "FreeCoins";  // daily video reward
  static constexpr const char* POSITION_LUCKY_WHEEL = "LuckyWheel";
  static constexpr const char* POSITION_DAILY_CHECKIN = "DailyCheckIn";
};

}  // namespace game
