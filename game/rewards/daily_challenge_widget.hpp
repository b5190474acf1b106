#pragma once

#include "game/rewards/daily_feature_widget.hpp"

namespace game {

// The daily challenge's button on the level map: shown from level 12 of world 1; "Challenge"
// while a free play is left today, else the time to midnight.
class DailyChallengeWidget : public DailyFeatureWidget {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  static constexpr const char* kPath = "Prefabs/Widgets/DailyChallengeWidget";
  static constexpr const char* kAvailableLabel = "Challenge";

 protected:
  int UnlockLevel() const override;
  DailyCountdownSystem* System() const override;
  const char* AvailableLabel() const override { return kAvailableLabel; }
  const char* DialogPath() const override;
  bool RedDotWhenAvailable() const override { return true; }
  bool IsAvailable() const override;
};

}  // namespace game
