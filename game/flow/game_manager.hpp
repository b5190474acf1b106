#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/core/game_state.hpp"

namespace game {

class CoinsSystem;
class DailyChallengeSystem;
class DailyWatchVideoSystem;
class GameConfig;
class LivesSystem;
class LuckyWheelSystem;

// The controller of the whole run, on the long-lived object that also carries the
// configuration, the lives and coins systems and the three daily systems. Everyone reaches it
// through Instance. A second manager (the start-up scene opened again) removes its object.
class GameManager : public engine::Component {
 public:
  // Seconds of unlimited lives given once, on the very first start.
  static constexpr int kNewUserInfiniteLifeSeconds = 900;

  // The live manager; null while there is none.
  static GameManager* Instance;
  // Routing switch of the preference store (encrypting path when true); nothing changes it.
  static bool canCryptoInfo;
  // Debug aids; cleared whenever a manager is created.
  static bool isDebugMode;
  // A daily feature of the level map has something to claim.
  static bool levelWidgetAvailableTips;

  GameState gameState = GameState::Home;

  // The sibling components, found at creation.
  engine::Handle<GameConfig> gameConfig;
  engine::Handle<LivesSystem> livesSystem;
  engine::Handle<CoinsSystem> coinsSystem;
  engine::Handle<LuckyWheelSystem> luckyWheelSystem;
  engine::Handle<DailyChallengeSystem> dailyChallengeSystem;
  engine::Handle<DailyWatchVideoSystem> dailyWatchVideoSystem;

  // Becomes Instance (or schedules its object's removal when another manager is), finds its
  // siblings, keeps its object across scene loads and gives the first-start gift once.
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
