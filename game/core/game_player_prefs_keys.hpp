#pragma once

namespace game {

// Every key under which the game keeps player data. A key ending in "_" is a prefix the caller
// completes with plain decimal numbers (no leading zeros), a local date or a booster kind name:
// "level_stars_" + 2 + "_" + 15, "checkIn_" + "20261222", "number_boosters_" + "Shield".
//
// Encodings: "date" values are the decimal text of the packed local date-time (StoredDate);
// "daily counter" values are "yyyyMMdd:count" (PlayerInfoManager).
class GamePlayerPrefsKeys {
 public:
  // Progress (int): highest unlocked world; highest unlocked level of a world ("_" + world).
  static constexpr const char* WorldReached = "WorldReached";
  static constexpr const char* WorldLevelReached = "WorldLevelReached_";

  // Carried between levels (int).
  static constexpr const char* BulletsNumber = "bullets_number";
  static constexpr const char* CoinsNumber = "coins_number";
  static constexpr const char* GoldsNumber = "golds_number";
  static constexpr const char* LivesNumber = "lives_number";
  static constexpr const char* WorldHeartsNumber = "world_heart_number";

  // Lives refill: when the next life is due or unlimited lives end (date); 1 while unlimited
  // lives run, deleted when they end (int); the first-start gift was given (flag).
  static constexpr const char* NextRewardLifeTime = "next_reward_life_time";
  static constexpr const char* InfiniteLifeEnabled = "infinited_life_enabled";
  static constexpr const char* NewUserRewardInfinitedLife = "new_user_reward_infinited_life";

  // Settings (int 1 on, 0 off; joystick 1 = on-screen joystick, 0 = direction buttons).
  static constexpr const char* SoundEnabled = "sound_enabled";
  static constexpr const char* MusicEnabled = "music_enabled";
  static constexpr const char* JoystickMode = "joystick_mode";

  // Best results of a level ("_" + world + "_" + level, int).
  static constexpr const char* LevelStars = "level_stars_";
  static constexpr const char* LevelScore = "level_score_";

  // Check-in calendar (flags): a claimed day ("yyyyMMdd"); an opened gift box ("yyyyMM_box").
  static constexpr const char* CheckInPrefix = "checkIn_";
  static constexpr const char* CheckInGiftBoxPrefix = "checkInGiftBox_";

  // Daily features: last-time stamps (date) and today's counts (daily counter).
  static constexpr const char* LastFreeDailyChallengeTime = "last_free_daily_challenge_time";
  static constexpr const char* DailyChallengeNumber = "daily_challenge_number";
  static constexpr const char* LastWatchLuckyWheelVideoTime = "last_watch_lucky_wheel_video_time";
  static constexpr const char* SpinLuckyWheelByVideoNumber = "spin_lucky_wheel_by_video_number";
  static constexpr const char* LastDailyWatchVideoTime = "last_daily_watch_video_time";
  static constexpr const char* DailyWatchVideoNumber = "daily_watch_video_number";

  // Running total of stars gained (int).
  static constexpr const char* WaitingCollectStarsNumber = "waiting_collect_stars_number";

  // Booster stock ("number_boosters_" + BoosterType name, int, never below 0).
  static constexpr const char* NumberBoosterPrefix = "number_boosters_";

  // Rewards given and not yet credited (text "id=Kind:amount" entries joined by ";"): a reward
  // on its way when the game stopped is paid at the next start.
  static constexpr const char* RewardsOwed = "rewards_owed";

  // Videos, prompts and ads: last-time stamps (date), counters.
  static constexpr const char* LastWatchReviveVideoTime = "last_watch_revive_video_time";
  static constexpr const char* ReviveByVideoNumber = "revive_by_video_number";
  static constexpr const char* LastWatchAddLivesVideoTime = "last_watch_add_lives_video_time";
  static constexpr const char* AddLivesByVideoNumber = "add_lives_by_video_number";
  static constexpr const char* LastShowRateDialogTime = "last_show_rate_dialog_time";
  static constexpr const char* ShowRateDialogNumber = "show_rate_dialog_number";  // int
  static constexpr const char* LastShowFullAdsAtEndGameTime = "last_show_full_ads_at_end_game_time";
  static constexpr const char* LastBackHomePageTime = "last_back_home_page_time";
};

}  // namespace game
