/*
 * Shared arithmetic for layout groups: where a block of children starts along an axis, and how one
 * child is pinned at a given spot.
 */
#include "engine/ui/layout_group.hpp"

#include "engine/ui/rect_transform.hpp"

namespace engine {

void LayoutGroup::Place(RectTransform& child, float x, float y, float w, float h) {
  child.anchorMin = child.anchorMax = Vec2{0, 1};
  child.sizeDelta = Vec2{w, h};
  // Anchored positions grow upwards, so y is negated: a child 100 high with its pivot at the
  // centre, placed at y 10, gets -60.
  child.SetAnchoredPosition({x + w * child.pivot.x, -y - h * (1 - child.pivot.y)});
}

float LayoutGroup::StartOffset(int axis, float required, const RectTransform& self) const {
  const Vec2 size = self.size();
  const float padStart = static_cast<float>(axis == 0 ? paddingLeft : paddingTop);
  const float padTotal =
      static_cast<float>(axis == 0 ? paddingLeft + paddingRight : paddingTop + paddingBottom);
  const float available = axis == 0 ? size.x : size.y;
  // Negative when the children overflow; a non-zero alignment then moves the start back.
  const float surplus = available - (required + padTotal);
  const float alignment = axis == 0 ? AnchorColumn(childAlignment) : AnchorRow(childAlignment);
  return padStart + surplus * alignment;
}

}  // namespace engine
