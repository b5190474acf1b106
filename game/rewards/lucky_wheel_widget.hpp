#pragma once

#include "game/rewards/daily_feature_widget.hpp"

namespace game {

// The lucky wheel's button on the level map: shown from level 9 of world 1; "Free" while the
// wheel may be spun for an ad, else the six hours after the day's last ad spin. When that wait
// is over the day's ad spins start again.
class LuckyWheelWidget : public DailyFeatureWidget {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  static constexpr const char* kPath = "Prefabs/Widgets/LuckyWheelWidget";
  static constexpr const char* kAvailableLabel = "Free";

 protected:
  int UnlockLevel() const override;
  DailyCountdownSystem* System() const override;
  const char* AvailableLabel() const override { return kAvailableLabel; }
  const char* DialogPath() const override;
  bool RedDotWhenAvailable() const override;
  void OnAvailable() override;
};

}  // namespace game
