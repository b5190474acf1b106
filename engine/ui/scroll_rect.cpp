/*
 * Scrolls a content element inside a view by changing its anchored position. UpdateBounds measures
 * both rectangles in the view's own space, and CalculateOffset reads from them how far the content
 * must move to cover the view again, so the bounds must be fresh before an offset is taken.
 * Dragging moves the content directly. LateUpdate does the rest: it springs back, glides, tracks
 * the drag's speed, and tells scrollbars and listeners about changes. Scrollbars act on the
 * content through SetNormalizedPosition.
 */
#include "engine/ui/scroll_rect.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scrollbar.hpp"

namespace engine {

namespace {

float& At(Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float MinOf(const Rect& r, int axis) {
  return axis == 0 ? r.x : r.y;
}
float MaxOf(const Rect& r, int axis) {
  return axis == 0 ? r.x + r.width : r.y + r.height;
}
float SizeOf(const Rect& r, int axis) {
  return axis == 0 ? r.width : r.height;
}

// How far a view dragged `overStretching` past the content's edge goes: less and less.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // Tends towards viewSize as the pull grows: with a view of 100, a pull of 100 gives 1 - 1 /
  // 1.55, about 35.5.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

bool Same(const Rect& a, const Rect& b) {
  return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f &&
         std::fabs(a.width - b.width) < 1e-3f && std::fabs(a.height - b.height) < 1e-3f;
}

}  // namespace

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

// Called before measuring, so that the bounds are taken from laid-out rectangles; without a canvas
// above, it does nothing.
void ScrollRect::EnsureLayout() {
  if (RectTransform* rt = GetComponent<RectTransform>())
    if (Canvas* c = rt->canvas()) c->UpdateLayout();
}

void ScrollRect::UpdateBounds() const {
  RectTransform* view = View();
  RectTransform* c = content.Get();
  // The bounds of the last successful call stay in place when the view or the content is missing.
  if (!view || !c) return;
  viewBounds_ = view->rect();
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
  Vec2 hi{-lo.x, -lo.y};
  for (const Vec3& w : corners) {
    // Going through world space and boxing the corners covers content that is scaled or turned
    // relative to the view.
    const Vec3 p = view->transform().InverseTransformPoint(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  Vec2 size = hi - lo;
  Vec2 center = (lo + hi) * 0.5f;
  // Content smaller than the view is treated as the view's size, kept at its pivot's side.
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = SizeOf(viewBounds_, axis) - At(size, axis);
    if (excess > 0) {
      // With a view 100 high, content 60 high and its pivot at the top (1), the excess is 40: the
      // centre drops by 20 and the padded box keeps the same top edge.
      At(center, axis) -= excess * (At(c->pivot, axis) - 0.5f);
      At(size, axis) = SizeOf(viewBounds_, axis);
    }
  }
  contentBounds_ = Rect{center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

// Returns what must be added, after a move by delta, for the content to cover the view again. With
// the view at 0..100 and the content at 0..300, a delta.x of 20 leaves a gap on the left and gives
// -20. UpdateBounds makes the content at least as large as the view, so opposite edges cannot both
// be short.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset{};
  if (movementType == MovementType::Unrestricted) return offset;
  if (horizontal) {
    const float minOffset = MinOf(viewBounds_, 0) - (MinOf(contentBounds_, 0) + delta.x);
    const float maxOffset = MaxOf(viewBounds_, 0) - (MaxOf(contentBounds_, 0) + delta.x);
    if (minOffset < -0.001f)
      offset.x = minOffset;
    else if (maxOffset > 0.001f)
      offset.x = maxOffset;
  }
  if (vertical) {
    const float minOffset = MinOf(viewBounds_, 1) - (MinOf(contentBounds_, 1) + delta.y);
    const float maxOffset = MaxOf(viewBounds_, 1) - (MaxOf(contentBounds_, 1) + delta.y);
    if (maxOffset > 0.001f)
      offset.y = maxOffset;
    else if (minOffset < -0.001f)
      offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  RectTransform* c = content.Get();
  if (!c) return;
  const Vec2 current = c->anchoredPosition();
  // An axis that may not scroll keeps its present place, whatever the caller asks.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (std::fabs(position.x - current.x) < 1e-4f && std::fabs(position.y - current.y) < 1e-4f)
    return;
  c->SetAnchoredPosition(position);
  // Callers go on to use the bounds after the move, so they are measured again here.
  UpdateBounds();
}

Vec2 ScrollRect::LocalCursor(Vec2 screenPoint) const {
  RectTransform* view = View();
  if (!view) return {};
  return view->transform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0}).xy();
}

float ScrollRect::NormalizedPosition(int axis) const {
  UpdateBounds();
  const float contentSize = SizeOf(contentBounds_, axis);
  const float viewSize = SizeOf(viewBounds_, axis);
  // With nothing hidden the division below would be by about zero, so the answer is just one end
  // or the other.
  if (contentSize - viewSize <= 1e-4f)
    return MinOf(viewBounds_, axis) > MinOf(contentBounds_, axis) ? 1.0f : 0.0f;
  // 0 shows the content's left or bottom end and 1 its right or top end. With a view of 100 on
  // content of 300 and 50 hidden at the low end, this is 50 / 200 = 0.25.
  return (MinOf(viewBounds_, axis) - MinOf(contentBounds_, axis)) / (contentSize - viewSize);
}

Vec2 ScrollRect::normalizedPosition() const {
  return {NormalizedPosition(0), NormalizedPosition(1)};
}
float ScrollRect::horizontalNormalizedPosition() const {
  return NormalizedPosition(0);
}
float ScrollRect::verticalNormalizedPosition() const {
  return NormalizedPosition(1);
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  SetNormalizedPosition(position.x, 0);
  SetNormalizedPosition(position.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* c = content.Get();
  if (!c) return;
  EnsureLayout();
  UpdateBounds();
  const float hidden = SizeOf(contentBounds_, axis) - SizeOf(viewBounds_, axis);
  // The inverse of NormalizedPosition: a value of 0.25 with 200 hidden puts the content's low edge
  // 50 below the view's.
  const float wantedMin = MinOf(viewBounds_, axis) - value * hidden;
  Vec2 position = c->anchoredPosition();
  const float moved = At(position, axis) + wantedMin - MinOf(contentBounds_, axis);
  // Differences of 0.01 or less are dropped, and then the velocity is left alone as well.
  if (std::fabs(At(position, axis) - moved) > 0.01f) {
    At(position, axis) = moved;
    c->SetAnchoredPosition(position);
    // Otherwise a glide still under way would carry the content off from the place just set.
    At(velocity_, axis) = 0;
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::Button::Left) return;
  // A press stops a glide at once, even if no drag follows.
  velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  if (eventData.button != PointerEventData::Button::Left || !isActiveAndEnabled()) return;
  RectTransform* c = content.Get();
  if (!c) return;
  EnsureLayout();
  UpdateBounds();
  // From where the finger went down, so the content keeps under it from the first move.
  pointerStart_ = LocalCursor(eventData.pressPosition);
  contentStart_ = c->anchoredPosition();
  dragging_ = true;
  onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerEventData::Button::Left) return;
  RectTransform* c = content.Get();
  if (!c) return;
  UpdateBounds();
  // Worked out from the start of the drag, not from the last event, so corrections at the edges do
  // not add up and the content meets the finger again on the way back.
  Vec2 position = contentStart_ + (LocalCursor(eventData.position) - pointerStart_);
  const Vec2 offset = CalculateOffset(position - c->anchoredPosition());
  position += offset;
  // The offset has already brought the content back to its edge; this lets it out again by the
  // damped amount. Pulled 100 past the edge of a view of 100, it shows a gap of about 35.5.
  if (movementType == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (!dragging_ || eventData.button != PointerEventData::Button::Left) return;
  dragging_ = false;
  onEndDrag.Invoke();
}

void ScrollRect::OnEnable() {
  BindScrollbars();
}

void ScrollRect::OnDisable() {
  // The listeners capture this component, so they must come off before it can go away. Resetting
  // the bound handles makes BindScrollbars attach them again on the next enable.
  if (Scrollbar* h = boundHorizontal_.Get()) h->onValueChanged.RemoveListener(horizontalListener_);
  if (Scrollbar* v = boundVertical_.Get()) v->onValueChanged.RemoveListener(verticalListener_);
  boundHorizontal_.Reset();
  boundVertical_.Reset();
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::BindScrollbars() {
  // Compared with the public field on each LateUpdate, so a scrollbar swapped at run time loses
  // the old listener and gains a new one.
  if (!(boundHorizontal_ == horizontalScrollbar)) {
    if (Scrollbar* old = boundHorizontal_.Get())
      old->onValueChanged.RemoveListener(horizontalListener_);
    boundHorizontal_ = horizontalScrollbar;
    if (Scrollbar* bar = boundHorizontal_.Get())
      horizontalListener_ =
          bar->onValueChanged.AddListener([this](float v) { SetNormalizedPosition(v, 0); });
  }
  if (!(boundVertical_ == verticalScrollbar)) {
    if (Scrollbar* old = boundVertical_.Get())
      old->onValueChanged.RemoveListener(verticalListener_);
    boundVertical_ = verticalScrollbar;
    if (Scrollbar* bar = boundVertical_.Get())
      verticalListener_ =
          bar->onValueChanged.AddListener([this](float v) { SetNormalizedPosition(v, 1); });
  }
}

void ScrollRect::UpdateScrollbars(Vec2 offset) {
  if (Scrollbar* h = horizontalScrollbar.Get()) {
    // The handle shrinks while the content is past its edge: a view of 100 on content of 400 gives
    // 0.25, and with an overshoot of 20 it gives 0.2.
    h->SetSize(contentBounds_.width > 0
                   ? std::clamp((viewBounds_.width - std::fabs(offset.x)) / contentBounds_.width,
                                0.0f, 1.0f)
                   : 1);
    // Set without notifying, so that the bar's listener does not send the value back into
    // SetNormalizedPosition.
    h->SetValueWithoutNotify(NormalizedPosition(0));
  }
  if (Scrollbar* v = verticalScrollbar.Get()) {
    v->SetSize(contentBounds_.height > 0
                   ? std::clamp((viewBounds_.height - std::fabs(offset.y)) / contentBounds_.height,
                                0.0f, 1.0f)
                   : 1);
    v->SetValueWithoutNotify(NormalizedPosition(1));
  }
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content.Get();
  if (!c) return;
  BindScrollbars();
  EnsureLayout();
  UpdateBounds();
  const float dt = time().deltaTime;
  const Vec2 offset = CalculateOffset({});
  if (!dragging_ && dt > 0 &&
      (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
    Vec2 position = c->anchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      // Past its edge, elastic content is drawn to the place where the offset would be zero. The
      // spring starts from the glide's velocity and hands its own speed back, so the motion has no
      // jump between the two.
      if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
        float speed = At(velocity_, axis);
        At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis),
                                        speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        At(velocity_, axis) = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of the frame rate: a rate of 0.1
        // leaves a tenth of the speed after one second.
        At(velocity_, axis) *= std::pow(decelerationRate, dt);
        // The decay alone would not reach zero, so speeds below one unit a second are ended here.
        if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
        At(position, axis) += At(velocity_, axis) * dt;
      } else {
        At(velocity_, axis) = 0;
      }
    }
    // Measured again for the new position, because the glide may just have passed the edge.
    if (movementType == MovementType::Clamped)
      position += CalculateOffset(position - c->anchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia && dt > 0 && havePrevious_) {
    // The speed of the content during the drag, which becomes the glide's starting speed on
    // release. Blending by ten times dt smooths jerky moves: at 0.02 s a frame, a fifth of the
    // fresh value is taken.
    const Vec2 fresh = (c->anchoredPosition() - prevPosition_) / dt;
    velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
  }
  const Vec2 now = c->anchoredPosition();
  if (!havePrevious_ || !Same(viewBounds_, prevViewBounds_) ||
      !Same(contentBounds_, prevContentBounds_) || !(now == prevPosition_)) {
    UpdateScrollbars(offset);
    // The first pass only sets the scrollbars and records the state, so listeners hear of changes
    // but not of the starting position.
    if (havePrevious_) onValueChanged.Invoke(normalizedPosition());
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = now;
    havePrevious_ = true;
  }
}

}  // namespace engine
