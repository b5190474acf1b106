/*
 * Fills in what the shared daily widget leaves open for the daily challenge: the unlock level, the
 * countdown to follow, the dialog to open and the test for a free play. The label switching, red
 * dot and press handling run in DailyFeatureWidget, which calls these overrides.
 */
#include "game/rewards/daily_challenge_widget.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "game/core/daily_challenge_system.hpp"
#include "game/core/game_config.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/rewards/daily_challenge_dialog.hpp"
#include "game/rewards/daily_widget_look.hpp"

namespace game {

int DailyChallengeWidget::UnlockLevel() const {
  return GameConfig::openDailyChallengeLevel;
}

DailyCountdownSystem* DailyChallengeWidget::System() const {
  // Null before a game manager exists; the base Awake then logs an error and subscribes to
  // nothing.
  return GameManager::Instance ? GameManager::Instance->dailyChallengeSystem.Get() : nullptr;
}

const char* DailyChallengeWidget::DialogPath() const {
  return DailyChallengeDialog::kPath;
}

bool DailyChallengeWidget::IsAvailable() const {
  // Asks the player's record instead of comparing the label's text, as the base version does.
  return PlayerInfoManager::CanFreeDailyChallenge();
}

void DailyChallengeWidget::RegisterType(engine::TypeRegistry& types) {
  types.Register<DailyChallengeWidget>("DailyChallengeWidget").Base<DailyFeatureWidget>();
}

void DailyChallengeWidget::BuildTemplate(engine::GameObject& root) {
  auto& widget = root.AddComponent<DailyChallengeWidget>();
  const DailyWidgetLook look = DailyWidgetLook::Build(root, "challenge", kAvailableLabel);
  widget.labelText = look.label;
  widget.redDot = look.redDot;
  look.button->onClick.AddListener(
      InterfacePieces::Calling<DailyFeatureWidget>(widget, &DailyFeatureWidget::OnButtonPressed));
}

}  // namespace game
