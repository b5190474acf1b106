/*
 * Drives the level map's button for the check-in calendar. Awake hides it below the unlock level
 * and sets the red dot; a press opens the dialog or explains the lock. The widget keeps no claim
 * state of its own: UpdateWidget reads the stored check-ins, and the dialog calls it after a
 * claim.
 */
#include "game/rewards/daily_check_in_widget.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/game_config.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/level_scene.hpp"
#include "game/rewards/check_in_calendar.hpp"
#include "game/rewards/daily_check_in_dialog.hpp"
#include "game/rewards/daily_widget_look.hpp"
#include "game/rewards/level_map_gate.hpp"
#include "game/rewards/reward_look.hpp"

namespace game {

void DailyCheckInWidget::Awake() {
  if (LevelMapGate::Progress() < GameConfig::openDailyCheckInLevel) gameObject().SetActive(false);
  // Runs even when the button was just hidden, so the dot already matches the record.
  UpdateWidget();
}

void DailyCheckInWidget::UpdateWidget() {
  const engine::LocalDateTime today = CheckInCalendar::Today();
  reward_look::Show(redDot,
                    !PlayerInfoManager::HasCheckIn(CheckInCalendar::DayKey(today, today.day)));
}

void DailyCheckInWidget::OnButtonPressed() {
  LevelScene* scene = LevelMapGate::ClickableScene(engine());
  // No clickable scene means the press is dropped without a message.
  if (!scene) return;
  // Progress is read again at the press, since Awake tested it only once.
  if (LevelMapGate::Progress() < GameConfig::openDailyCheckInLevel) {
    LevelMapGate::ToastLocked(engine(), GameConfig::openDailyCheckInLevel);
    return;
  }
  scene->OpenDialog<BaseDialog>(DailyCheckInDialog::kPath, {}, true, BaseScene::kDialogBackdrop);
}

void DailyCheckInWidget::RegisterType(engine::TypeRegistry& types) {
  types.Register<DailyCheckInWidget>("DailyCheckInWidget")
      .Field("labelText", &DailyCheckInWidget::labelText)
      .Field("redDot", &DailyCheckInWidget::redDot)
      .Op("UpdateWidget", &DailyCheckInWidget::UpdateWidget)
      .Op("OnButtonPressed", &DailyCheckInWidget::OnButtonPressed);
}

void DailyCheckInWidget::BuildTemplate(engine::GameObject& root) {
  auto& widget = root.AddComponent<DailyCheckInWidget>();
  const DailyWidgetLook look = DailyWidgetLook::Build(root, "checkin", "Check-in");
  widget.labelText = look.label;
  widget.redDot = look.redDot;
  // The listener is attached here in code, so the look builder needs to know nothing about this
  // widget.
  look.button->onClick.AddListener(
      InterfacePieces::Calling(widget, &DailyCheckInWidget::OnButtonPressed));
}

}  // namespace game
