/*
 * Turns one finger's pull into a direction kept in input_, measured from the background's centre
 * as a fraction of its radius. A press claims the finger and runs the drag code at once, so the
 * stick answers before the finger moves. Drags and lifts from other fingers are ignored. Release,
 * reached when the finger lifts or the component is disabled while held, zeroes the direction and
 * puts the handle and a moved background back.
 */
#include "engine/ui/joystick.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

float Joystick::Snap(float value, bool snap) const {
  // With snapping on, even 0.05 reads as 1, so only deadZone holds back small pulls.
  if (!snap || value == 0) return value;
  return value > 0 ? 1.0f : -1.0f;
}

float Joystick::Horizontal() const {
  return Snap(input_.x, snapX);
}
float Joystick::Vertical() const {
  return Snap(input_.y, snapY);
}

void Joystick::MoveBackgroundTo(Vec2 screenPoint) {
  RectTransform* bg = background.Get();
  if (!bg) return;
  Transform* parent = bg->transform().parent();
  const Vec3 local = parent ? parent->InverseTransformPoint({screenPoint.x, screenPoint.y, 0})
                            : Vec3{screenPoint.x, screenPoint.y, 0};
  // Moved through its transform; its rectangle follows (the pivot goes under the finger, so
  // the pivot should be the background's centre).
  bg->transform().SetLocalPosition({local.x, local.y, bg->transform().localPosition().z});
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
  if (held_ && eventData.pointerId != pointerId_) return;  // one finger steers
  held_ = true;
  pointerId_ = eventData.pointerId;
  if (joystickType != Type::Fixed) {
    if (RectTransform* bg = background.Get()) {
      // Recorded on the first such press only, before the background is moved; Release returns to
      // this place after each later press too.
      if (!haveRest_) {
        restPosition_ = bg->transform().localPosition();
        haveRest_ = true;
      }
      MoveBackgroundTo(eventData.position);
    }
  }
  OnDrag(eventData);
}

void Joystick::OnDrag(PointerEventData& eventData) {
  if (!held_ || eventData.pointerId != pointerId_) return;
  RectTransform* bg = background.Get();
  if (!bg) return;
  Vec3 corners[4];
  bg->GetWorldCorners(corners);
  const Vec2 center = bg->WorldCenter();
  // Corners 0 and 2 are lower-left and upper-right, so the radius is in screen pixels like the
  // event's position.
  const Vec2 radius{(corners[2].x - corners[0].x) * 0.5f, (corners[2].y - corners[0].y) * 0.5f};
  if (radius.x <= 0 || radius.y <= 0) return;
  Vec2 pull{(eventData.position.x - center.x) / radius.x,
            (eventData.position.y - center.y) / radius.y};
  if (axisOptions == AxisOptions::Horizontal) pull.y = 0;
  if (axisOptions == AxisOptions::Vertical) pull.x = 0;
  const float magnitude = pull.Length();
  if (joystickType == Type::Dynamic && magnitude > 1) {
    // The background is dragged along by the part of the pull beyond its rim.
    const Vec2 excess = pull.Normalized() * (magnitude - 1);
    // With a radius of 80 pixels, a pull of 1.5 to the right has an excess of 0.5 and moves the
    // background 40 pixels, which leaves the finger on the rim.
    MoveBackgroundTo({center.x + excess.x * radius.x, center.y + excess.y * radius.y});
  }
  if (magnitude <= deadZone)
    input_ = {};
  else
    input_ = magnitude > 1 ? pull / magnitude : pull;
  if (RectTransform* h = handle.Get()) {
    // Anchored positions are in interface units, so the unscaled size is used here and not the
    // pixel radius.
    const Vec2 bgSize = bg->size();
    h->SetAnchoredPosition(
        {input_.x * bgSize.x * 0.5f * handleRange, input_.y * bgSize.y * 0.5f * handleRange});
  }
}

void Joystick::Release() {
  held_ = false;
  input_ = {};
  if (RectTransform* h = handle.Get()) h->SetAnchoredPosition({0, 0});
  if (joystickType != Type::Fixed && haveRest_)
    if (RectTransform* bg = background.Get()) bg->transform().SetLocalPosition(restPosition_);
}

void Joystick::OnPointerUp(PointerEventData& eventData) {
  if (!held_ || eventData.pointerId != pointerId_) return;
  Release();
}

void Joystick::OnDisable() {
  if (held_) Release();
}

}  // namespace engine
