/*
 * Supplies the lucky wheel's answers to DailyFeatureWidget, which runs the button: the unlock
 * level, the countdown, the dialog to open and when the red dot shows. BuildTemplate puts the
 * component on its object and connects the shared widget look to it.
 */
#include "game/rewards/lucky_wheel_widget.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/core/lucky_wheel_system.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/flow/game_manager.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/rewards/daily_widget_look.hpp"
#include "game/rewards/lucky_wheel_dialog.hpp"

namespace game {

int LuckyWheelWidget::UnlockLevel() const {
  return GameConfig::openLuckyWheelLevel;
}

// Null while there is no game manager, or when it holds no wheel system.
DailyCountdownSystem* LuckyWheelWidget::System() const {
  return GameManager::Instance ? GameManager::Instance->luckyWheelSystem.Get() : nullptr;
}

const char* LuckyWheelWidget::DialogPath() const {
  return LuckyWheelDialog::kPath;
}

// Outside debug mode the dot waits for a loaded rewarded video, as a free spin is paid for by
// watching one.
bool LuckyWheelWidget::RedDotWhenAvailable() const {
  return GameManager::isDebugMode ||
         (VelzoGame::instance && VelzoGame::instance->IsRewardedVideoLoaded());
}

void LuckyWheelWidget::OnAvailable() {
  // The day's ad spins were used up and their wait is over: the wheel may be spun for ads
  // again.
  using K = GamePlayerPrefsKeys;
  // Passing 0 reads the count without adding a spin. A count still below the maximum is kept, so
  // spins already used that day stay used.
  if (PlayerInfoManager::UpdateSpinLuckyWheelByVideoNumber(0) >=
      GameConfig::maxSpinLuckyWheelByVideoNumber)
    GamePlayerPrefs::DeleteKey(K::SpinLuckyWheelByVideoNumber);
}

void LuckyWheelWidget::RegisterType(engine::TypeRegistry& types) {
  types.Register<LuckyWheelWidget>("LuckyWheelWidget").Base<DailyFeatureWidget>();
}

void LuckyWheelWidget::BuildTemplate(engine::GameObject& root) {
  auto& widget = root.AddComponent<LuckyWheelWidget>();
  const DailyWidgetLook look = DailyWidgetLook::Build(root, "wheel", kAvailableLabel);
  widget.labelText = look.label;
  widget.redDot = look.redDot;
  // The base class is named explicitly because OnButtonPressed is a member of DailyFeatureWidget.
  look.button->onClick.AddListener(
      InterfacePieces::Calling<DailyFeatureWidget>(widget, &DailyFeatureWidget::OnButtonPressed));
}

}  // namespace game
