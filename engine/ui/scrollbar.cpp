/*
 * Turns presses and drags into a scroll bar value and anchors the handle to show it. Input goes
 * through SetValue, which snaps the value, moves the handle and then tells the listeners;
 * SetValueWithoutNotify leaves out the telling. OnBeginDrag records the grip that DragTo subtracts
 * on later moves, so it has to come first.
 */
#include "engine/ui/scrollbar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {
float Axis(Vec2 v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float Axis(Vec3 v, int axis) {
  return axis == 0 ? v.x : v.y;
}
}  // namespace

float Scrollbar::Snapped(float value) const {
  value = std::clamp(value, 0.0f, 1.0f);
  // Both ends count as steps: with 5 the values are 0, 0.25, 0.5, 0.75 and 1, so 0.6 becomes 0.5.
  // A count of 1 is left unsnapped, as it would divide by zero.
  if (numberOfSteps > 1) {
    const float steps = static_cast<float>(numberOfSteps - 1);
    value = std::round(value * steps) / steps;
  }
  return value;
}

void Scrollbar::SetValue(float value) {
  const float v = Snapped(value);
  // Compared after snapping, so a drag that stays within one step tells nobody.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float value) {
  value_ = Snapped(value);
  UpdateVisuals();
}

void Scrollbar::SetSize(float size) {
  size_ = std::clamp(size, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::Start() {
  UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.Get();
  if (!handle) return;
  // The handle travels only over what it does not cover: value 0.5 with size 0.2 spans 0.4 to 0.6.
  // Reversed, value 0 spans 0.8 to 1.
  const float movement = value_ * (1 - size_);
  const float lo = reversed() ? 1 - movement - size_ : movement;
  const float hi = reversed() ? 1 - movement : movement + size_;
  if (axis() == 0) {
    handle->anchorMin = {lo, 0};
    handle->anchorMax = {hi, 1};
  } else {
    handle->anchorMin = {0, lo};
    handle->anchorMax = {1, hi};
  }
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (eventData.button != PointerEventData::Button::Left || !IsInteractable()) return;
  RectTransform* handle = handleRect.Get();
  if (!handle || handle->ContainsScreenPoint(eventData.position)) return;
  // Pressed beside the handle: one page towards the pointer.
  const float handleCenter = Axis(handle->WorldCenter(), axis());
  const float pointer = Axis(eventData.position, axis());
  // A reversed bar grows the other way, so the comparison flips; SetValue clamps a page that
  // passes the end.
  const bool towardsEnd = (pointer > handleCenter) != reversed();
  SetValue(value_ + (towardsEnd ? size_ : -size_));
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData&) {}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
  // Stays zero when the drag began beside the handle, which then centres on the pointer.
  grabOffset_ = {};
  if (eventData.button != PointerEventData::Button::Left || !IsInteractable()) return;
  RectTransform* handle = handleRect.Get();
  if (handle && handle->ContainsScreenPoint(eventData.pressPosition)) {
    const Vec3 local = handle->transform().InverseTransformPoint(
        {eventData.pressPosition.x, eventData.pressPosition.y, 0});
    const Rect r = handle->rect();
    grabOffset_ = Vec2{local.x - (r.x + r.width * 0.5f), local.y - (r.y + r.height * 0.5f)};
  }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::Button::Left || !IsInteractable()) return;
  DragTo(eventData.position);
}

void Scrollbar::DragTo(Vec2 screenPoint) {
  RectTransform* handle = handleRect.Get();
  if (!handle) return;
  RectTransform* area = handle->parentRect();
  if (!area) return;
  const Vec3 local = area->transform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
  const Rect r = area->rect();
  const int a = axis();
  const float areaSize = a == 0 ? r.width : r.height;
  const float remaining = areaSize * (1 - size_);
  // A handle that fills the bar cannot move, and the division below needs a positive length.
  if (remaining <= 0) return;
  // Where the handle's lower corner would be, with the pointer keeping its grip on the handle.
  const float handleExtent = areaSize * size_;
  const float center = Axis(local, a) - Axis(grabOffset_, a) - (a == 0 ? r.x : r.y);
  const float corner = center - handleExtent * 0.5f;
  // With an area 200 long and size 0.2, 160 remain; a centre at 100 puts the corner at 80, value
  // 0.5.
  const float v = corner / remaining;
  SetValue(reversed() ? 1 - v : v);
}

}  // namespace engine
