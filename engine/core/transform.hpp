#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class GameObject;
class Transform;

// Told when a transform's world pose may have changed: it or one of its ancestors moved, turned,
// was scaled or re-parented. The physics world listens to the objects that carry colliders, so a
// query right after a move sees the new place without scanning every collider.
class TransformListener {
 public:
  virtual void OnTransformChanged(Transform& changed) = 0;

 protected:
  ~TransformListener() = default;
};

// Position, rotation about z (degrees) and scale of an object, relative to its parent.
// World values are composed through the parent chain when asked, so a query right after a
// move always sees the new place.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return owner_; }

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    NotifyChanged();
  }
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    NotifyChanged();
  }
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) {
    localScale_ = s;
    NotifyChanged();
  }

  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;  // world rotation about z, degrees
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const;
  void Translate(Vec3 delta) { SetPosition(position() + delta); }

  // Point conversion between this transform's local space and the world.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec2 TransformDirection(Vec2 local) const;  // rotation only

  Transform* parent() const { return parent_; }
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view name) const;  // direct child by name, or a "a/b" path
  Transform* root();
  bool IsChildOf(const Transform& other) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }

  // One listener per transform (the physics body of the object); null to stop listening.
  void SetListener(TransformListener* listener) { listener_ = listener; }
  TransformListener* listener() const { return listener_; }

 private:
  friend class GameObject;
  friend class Engine;
  void DetachFromParent();
  // Tells the listeners of this transform and of every descendant.
  void NotifyChanged() {
    if (listener_) listener_->OnTransformChanged(*this);
    for (Transform* child : children_) child->NotifyChanged();
  }

  GameObject& owner_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  TransformListener* listener_ = nullptr;
};

}  // namespace engine
