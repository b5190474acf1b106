#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class Canvas;
class GameObject;
class Transform;

// The rectangle of an interface element, placed in its parent's rectangle.
//
// The anchors (fractions of the parent's rectangle) give a reference box; the element's size
// is the box's size plus `sizeDelta`; its pivot (a fraction of its own rectangle) sits at the
// point of the box given by the pivot, moved by the anchored position. Units are interface
// units of the 1280x720 reference screen; the canvas scales them to pixels.
//
// The object's Transform stays the element's place: its local position is the pivot relative
// to the parent's pivot, so moving or tweening the transform moves the element, and the
// anchored position follows. When the parent's rectangle changes (a wider screen), the layout
// pass keeps the anchored position and moves the transform.
class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  // The element's RectTransform, added when it has none.
  static RectTransform& Of(GameObject& object);

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  // The lower-left corner relative to the lower-left anchor, and the upper-right corner
  // relative to the upper-right anchor.
  Vec2 offsetMin() const;
  Vec2 offsetMax() const;
  void SetOffsetMin(Vec2 value);
  void SetOffsetMax(Vec2 value);
  // Makes the size along an axis (0: x, 1: y) `size`, whatever the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);
  void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min, anchorMax = max; }
  // Stretches over the whole parent.
  void Stretch();

  // Width and height now.
  Vec2 size() const;
  // The rectangle in its own space: x, y the lower-left corner relative to the pivot.
  Rect rect() const;
  // Corners in world space (for interface objects: screen pixels, origin bottom left), in the
  // order lower-left, upper-left, upper-right, lower-right.
  void GetWorldCorners(Vec3 out[4]) const;
  Vec2 WorldCenter() const;
  // True when the screen point (origin bottom left) lies in the rectangle.
  bool ContainsScreenPoint(Vec2 point) const;

  RectTransform* parentRect() const;
  // The canvas this element is drawn by (the root canvas above it), if any.
  Canvas* canvas() const;

  // Keeps the transform where the anchored position says, for the parent's rectangle now
  // (the layout pass calls it top down; `parentRect` spares working it out again).
  void Sync(const Rect* parentRectangle = nullptr);

  void Awake() override;

 private:
  Vec2 AnchorReference(const Rect* parentRectangle) const;
  Rect ParentRectangle() const;
  Vec2 ParentSize() const;

  Vec2 anchoredPosition_{};
  Vec2 lastAnchorReference_{};
  Vec2 lastLocal_{};
  const Transform* lastParent_ = nullptr;
  bool synced_ = false;
};

}  // namespace engine
