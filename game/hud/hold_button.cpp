/*
 * Pairs onDown with onUp by remembering which pointer pressed the control; other pointers are
 * ignored until that one lifts or the control is disabled.
 */
#include "game/hud/hold_button.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/pointer_event_data.hpp"

namespace game {

void HoldButton::OnPointerDown(engine::PointerEventData& eventData) {
  if (held_) return;  // a second finger on the same control changes nothing
  held_ = true;
  pointerId_ = eventData.pointerId;
  ShowLook(true);
  onDown.Invoke();
}

void HoldButton::OnPointerUp(engine::PointerEventData& eventData) {
  // With finger 0 holding, finger 1 lifting here must not release the control.
  if (!held_ || eventData.pointerId != pointerId_) return;
  held_ = false;
  ShowLook(false);
  onUp.Invoke();
}

void HoldButton::OnDisable() {
  if (!held_) return;
  // Cleared before onUp, so a listener that disables the control cannot release it twice.
  held_ = false;
  ShowLook(false);
  onUp.Invoke();
}

void HoldButton::ShowLook(bool pressed) {
  engine::Image* picture = image.Get();
  if (!picture) return;
  const auto& look = pressed ? pressedSprite : normalSprite;
  if (look) picture->sprite = look;
}

void HoldButton::RegisterType(engine::TypeRegistry& types) {
  types.Register<HoldButton>("HoldButton").Property<bool>("isHeld", [](const HoldButton& b) {
    return b.isHeld();
  });
}

}  // namespace game
