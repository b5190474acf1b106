/*
 * Composes world position, rotation and scale by walking up the parent chain on each request; no
 * world value is cached. World setters work the other way, turning the value into parent space,
 * storing it as local and then notifying listeners down the subtree. The hierarchy is stored
 * twice, as parent_ and as the parent's children_, so code that changes one must change the other.
 */
#include "engine/core/transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"

namespace engine {

namespace {
// Positive angles turn counter-clockwise with y up: (1, 0) by 90 gives (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

// The order is scale, rotate, move, then the parent's turn. With scale 2, rotation 90 and position
// (5, 0), local (1, 0) becomes (2, 0), (0, 2), then (5, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
  Vec3 p{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
  const Vec2 r = Rotate(p.xy(), localRotation_);
  Vec3 result{r.x + localPosition_.x, r.y + localPosition_.y, p.z + localPosition_.z};
  return parent_ ? parent_->TransformPoint(result) : result;
}

// Undoes TransformPoint in reverse, outermost ancestor first. An axis with zero scale can't be
// inverted and answers 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec3 d = inParent - localPosition_;
  const Vec2 r = Rotate(d.xy(), -localRotation_);
  auto div = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
  return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(d.z, localScale_.z)};
}

Vec2 Transform::TransformDirection(Vec2 local) const { return Rotate(local, rotation()); }

Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
  NotifyChanged();
}

// Angles are summed without wrapping, so the result can lie outside 0..360.
float Transform::rotation() const {
  return parent_ ? parent_->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
  localRotation_ = parent_ ? worldDegrees - parent_->rotation() : worldDegrees;
  NotifyChanged();
}

// Multiplies axis by axis and ignores rotation, so it is only approximate for a turned child of an
// unevenly scaled parent.
Vec3 Transform::lossyScale() const {
  if (!parent_) return localScale_;
  const Vec3 p = parent_->lossyScale();
  return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

// Leaves the local values alone and notifies nobody; SetParent does both afterwards.
void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(*this)) return;  // would make a loop
  // Read before detaching, because these values are composed through the old parent.
  const Vec3 worldPos = position();
  const float worldRot = rotation();
  const Vec3 worldScale = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // World scale 2 under a parent of scale 4 gives local 0.5; under a zero scale the world value
    // is kept.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  // The setters above notified before the scale was final, and without worldPositionStays nothing
  // has notified yet.
  NotifyChanged();
  owner_.OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view name) const {
  const auto slash = name.find('/');
  const std::string_view head = name.substr(0, slash);
  for (Transform* child : children_) {
    if (child->owner_.name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // For "a/b", a child "a" lacking "b" doesn't end the search: a later sibling also named "a" is
    // tried.
    if (Transform* deeper = child->Find(name.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal, so the index refers to the list without this transform: moving A to
  // 1 in A, B, C gives B, A, C. SetAsLastSibling relies on the clamp.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

}  // namespace engine
