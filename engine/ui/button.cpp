/*
 * Turns a pointer click into onClick, ignoring other buttons and non-interactable states.
 */
#include "engine/ui/button.hpp"

namespace engine {

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::Button::Left || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
