#pragma once

#include "game/rewards/daily_feature_widget.hpp"

namespace game {

// The daily video's button on the level map: shown from level 3 of world 1 (the level map
// shows it once an ad can be watched); "+10" gives 10 coins for an ad, then it counts down to
// the next one. The coins are paid even when the ad ends after the level map has gone.
class DailyAwardVideoWidget : public DailyFeatureWidget {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  static constexpr const char* kPath = "Prefabs/Widgets/DailyAwardVideoWidget";
  static constexpr const char* kAvailableLabel = "+10";
  static constexpr int kRewardCoins = 10;
  static constexpr int kCountdownFontSize = 25;
  static constexpr int kAvailableFontSize = 30;
  static constexpr const char* kNotReadyMessage = "Not ready yet!";
  static constexpr const char* kAdNotReadyMessage = "Ad not ready yet!";

  void OnButtonPressed() override;

 protected:
  int UnlockLevel() const override;
  DailyCountdownSystem* System() const override;
  const char* AvailableLabel() const override { return kAvailableLabel; }
  bool RedDotWhenAvailable() const override;
  void OnWaiting() override;
  void OnAvailable() override;

 private:
  // Records the video and hands out the coins.
  static void Claim(engine::Engine& engine);
};

}  // namespace game
