#pragma once

#include "game/core/daily_countdown_system.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Lucky-wheel spins paid with a video: after the day's third video spin the wheel waits six
// hours.
class LuckyWheelSystem : public DailyCountdownSystem {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // The lucky wheel after a video spin: records the spin, then re-evaluates.
  void SpinLuckyWheelByVideo();

 protected:
  std::optional<int> WaitSeconds() const override;
};

}  // namespace game
