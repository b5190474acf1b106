/*
 * Works out whether a control can be used and tints its graphic to match. A left press counts only
 * if the control is interactable at that moment. LateUpdate asks again, so the disabled colour
 * wins over the pressed one.
 */
#include "engine/ui/selectable.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  for (const Transform* t = &transform(); t; t = t->parent()) {
    const auto* group = t->gameObject().GetComponent<CanvasGroup>();
    // Disabled groups are passed over. An enabled one has its own say before ignoreParentGroups
    // ends the walk, so it can still block the control.
    if (!group || !group->enabled()) continue;
    if (!group->interactable) return false;
    if (group->ignoreParentGroups) break;
  }
  return true;
}

Graphic* Selectable::target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::Button::Left) return;
  pressed_ = IsInteractable();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::Button::Left) return;
  pressed_ = false;
}

void Selectable::LateUpdate() {
  if (Graphic* g = target())
    g->SetStateTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

void Selectable::OnDisable() {
  pressed_ = false;
  if (Graphic* g = target()) g->SetStateTint(normalColor);
}

}  // namespace engine
