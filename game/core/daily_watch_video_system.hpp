#pragma once

#include "game/core/daily_countdown_system.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// The daily reward video: 20 minutes to wait after every video. A widget that subscribes
// during that wait is told "available" until the day's third video.
class DailyWatchVideoSystem : public DailyCountdownSystem {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // The daily video widget's reward: records the video, then re-evaluates.
  void ClaimDailyBounsVideo();

 protected:
  std::optional<int> WaitSeconds() const override;
  bool IsWaitingForSubscriber() const override;
};

}  // namespace game
