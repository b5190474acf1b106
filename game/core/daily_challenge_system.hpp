#pragma once

#include "game/core/daily_countdown_system.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Free daily-challenge plays: after the day's third free play the widget waits for the next
// local midnight.
class DailyChallengeSystem : public DailyCountdownSystem {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // The challenge dialog's play button: records the play, then re-evaluates.
  void StartDailyChallengeLevel();

 protected:
  std::optional<int> WaitSeconds() const override;
};

}  // namespace game
