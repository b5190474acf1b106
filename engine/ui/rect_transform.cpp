/*
 * Works out an element's rectangle from its parent's, and keeps the anchored position and the
 * transform's local position in step. Sizes are computed on demand up the chain of parents and are
 * not stored. What is stored is the local position, anchor reference and parent of the last write;
 * anchoredPosition() compares the transform with them to tell an element moved through its
 * transform from one whose parent's rectangle changed. Sync then writes the transform from that
 * answer.
 */
#include "engine/ui/rect_transform.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/canvas.hpp"

namespace engine {

namespace {

Vec2 Mul(Vec2 a, Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}

bool Near(Vec2 a, Vec2 b) {
  return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f;
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
  if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
  return object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
  // The transform's place when the element is made is kept.
  const Vec2 reference = AnchorReference(nullptr);
  lastLocal_ = transform().localPosition().xy();
  anchoredPosition_ = lastLocal_ - reference;
  lastAnchorReference_ = reference;
  lastParent_ = transform().parent();
  synced_ = true;
}

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::canvas() const {
  Canvas* found = nullptr;
  // The walk goes on past the first canvas found, so with nested canvases the outermost one is
  // returned.
  for (const Transform* t = &transform(); t; t = t->parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
  return found;
}

Vec2 RectTransform::ParentSize() const {
  const RectTransform* p = parentRect();
  return p ? p->size() : Vec2{};
}

Rect RectTransform::ParentRectangle() const {
  const RectTransform* p = parentRect();
  return p ? p->rect() : Rect{};
}

Vec2 RectTransform::size() const {
  // With equal anchors the size is just sizeDelta; with anchors 0 and 1 in a parent 1280 wide, a
  // sizeDelta.x of -40 gives 1240. Without a parent rectangle the parent counts as zero-sized.
  return Mul(ParentSize(), anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::rect() const {
  const Vec2 s = size();
  return Rect{-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference(const Rect* parentRectangle) const {
  // The result is relative to the parent's pivot: a parent 200 wide with a centred pivot starts at
  // -100, so anchors 0 and 1 with pivot 0.5 give 0.
  const Rect pr = parentRectangle ? *parentRectangle : ParentRectangle();
  const Vec2 lo{pr.x + pr.width * anchorMin.x, pr.y + pr.height * anchorMin.y};
  const Vec2 hi{pr.x + pr.width * anchorMax.x, pr.y + pr.height * anchorMax.y};
  return lo + Mul(hi - lo, pivot);
}

Vec2 RectTransform::anchoredPosition() const {
  const Vec2 local = transform().localPosition().xy();
  if (!synced_) return anchoredPosition_;
  // The stored reference belongs to the old parent, so the place is measured afresh against the
  // new one.
  if (transform().parent() != lastParent_) return local - AnchorReference(nullptr);
  // The reference of the last write is used so that a parent resized meanwhile does not count as
  // movement: a reference of 40 and a transform moved from 50 to 60 give 20.
  if (!Near(local, lastLocal_)) return local - lastAnchorReference_;  // moved by its transform
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  anchoredPosition_ = position;
  const Vec2 reference = AnchorReference(nullptr);
  const Vec3 local = transform().localPosition();
  transform().SetLocalPosition({reference + position, local.z});
  lastAnchorReference_ = reference;
  lastLocal_ = reference + position;
  lastParent_ = transform().parent();
  synced_ = true;
}

void RectTransform::Sync(const Rect* parentRectangle) {
  // Has to come before the last-write fields are replaced, since it reads them to pick up a move
  // made through the transform.
  anchoredPosition_ = anchoredPosition();
  const Vec2 reference = AnchorReference(parentRectangle);
  const Vec3 local = transform().localPosition();
  const Vec2 wanted = reference + anchoredPosition_;
  // The transform is left untouched when it is already in place within 1e-4.
  if (!Near(wanted, local.xy())) transform().SetLocalPosition({wanted, local.z});
  lastAnchorReference_ = reference;
  lastLocal_ = wanted;
  lastParent_ = transform().parent();
  synced_ = true;
}

Vec2 RectTransform::offsetMin() const {
  return anchoredPosition() - Mul(sizeDelta, pivot);
}

Vec2 RectTransform::offsetMax() const {
  return anchoredPosition() + Mul(sizeDelta, Vec2{1, 1} - pivot);
}

void RectTransform::SetOffsetMin(Vec2 value) {
  const Vec2 shift = value - offsetMin();
  const Vec2 position = anchoredPosition();
  sizeDelta -= shift;
  // Keeps the upper-right corner still: a shift of 10 with a centred pivot takes 10 off the size
  // and moves the position by 5, so offsetMax gains 5 and loses 5.
  SetAnchoredPosition(position + Mul(shift, Vec2{1, 1} - pivot));
}

void RectTransform::SetOffsetMax(Vec2 value) {
  const Vec2 shift = value - offsetMax();
  const Vec2 position = anchoredPosition();
  sizeDelta += shift;
  // The mirror case: growing by the shift and moving by its pivot share leaves offsetMin as it
  // was.
  SetAnchoredPosition(position + Mul(shift, pivot));
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float newSize) {
  // In a parent 200 wide with anchors 0 and 1, a wanted width of 150 stores a sizeDelta.x of -50.
  // The anchored position is not touched, so the element grows or shrinks around its pivot.
  const Vec2 parent = ParentSize();
  if (axis == 0)
    sizeDelta.x = newSize - parent.x * (anchorMax.x - anchorMin.x);
  else
    sizeDelta.y = newSize - parent.y * (anchorMax.y - anchorMin.y);
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  SetAnchoredPosition({0, 0});
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  const Rect r = rect();
  const Transform& t = transform();
  out[0] = t.TransformPoint({r.x, r.y, 0});
  out[1] = t.TransformPoint({r.x, r.y + r.height, 0});
  out[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
  out[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

Vec2 RectTransform::WorldCenter() const {
  const Rect r = rect();
  return transform().TransformPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0}).xy();
}

bool RectTransform::ContainsScreenPoint(Vec2 point) const {
  const Vec3 scale = transform().lossyScale();
  if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return false;  // shrunk to nothing
  // Tested in the element's own space, so its rotation and scale are accounted for; points on the
  // edge count as inside.
  const Vec3 local = transform().InverseTransformPoint({point.x, point.y, 0});
  const Rect r = rect();
  return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y && local.y <= r.y + r.height;
}

}  // namespace engine
