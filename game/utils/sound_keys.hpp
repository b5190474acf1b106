#pragma once

namespace game {

// The names of the sounds the game's own code plays: the clip names under assets/Audio
// (docs/sound-catalogue.md). Sounds that level objects and enemies play come from their editor
// fields and are played by name the same way.
class SoundKeys {
 public:
  // Music (looped).
  static constexpr const char* MenuMain = "MainMenu";
  static constexpr const char* WorldBg1 = "WorldBg1";
  static constexpr const char* WorldBg2 = "WorldBg2";
  static constexpr const char* WorldBg3 = "WorldBg3";
  static constexpr const char* WorldBg4 = "WorldBg4";
  static constexpr const char* WorldBg5 = "WorldBg5";
  static constexpr const char* BossBg1 = "BossBg1";

  // Effects.
  static constexpr const char* ReachCheckPoint = "ReachCheckPoint";
  static constexpr const char* TimeRemaining = "TimeRemaining";
  static constexpr const char* GameOver = "GameOver";
  static constexpr const char* GameFinish = "GameFinish";
  static constexpr const char* SpawnItem = "SpawnItem";
  static constexpr const char* CollectCoin = "CollectCoin";
  static constexpr const char* CollectLife = "CollectLife";
  static constexpr const char* CollectApple = "CollectApple";
  static constexpr const char* EatItem = "EatItem";
  static constexpr const char* ExchangeCoin = "ExchangeCoin";
  static constexpr const char* DestroyNormalBlock = "DestroyNormalBlock";
  static constexpr const char* DestroyAwardBlock = "DestroyAwardBlock";
  static constexpr const char* GetItem = "GetItem";
  static constexpr const char* LuckyWheel = "LuckyWheel";
  static constexpr const char* DialogOpen = "DialogOpen";
  static constexpr const char* DialogClose = "DialogClose";
  static constexpr const char* Button = "Button";
  static constexpr const char* WinStar1 = "WinStar1";
  static constexpr const char* WinStar2 = "WinStar2";
  static constexpr const char* WinStar3 = "WinStar3";
  static constexpr const char* ShootEnemy = "ShootEnemy";  // played at volume 0.5
  static constexpr const char* ShowShield = "ShowShield";
};

}  // namespace game
