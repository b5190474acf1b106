/*
 * Lays children side by side in one row and reports the size that row needs. PreferredSize adds up
 * widths and takes the tallest height; Arrange starts from the same sizes, shares out spare width
 * when asked and passes each rectangle to Place.
 */
#include "engine/ui/horizontal_layout_group.hpp"

#include <algorithm>

#include "engine/ui/rect_transform.hpp"

namespace engine {

Vec2 HorizontalLayoutGroup::PreferredSize(const std::vector<RectTransform*>& children) const {
  float width = 0, height = 0;
  for (const RectTransform* c : children) {
    const Vec2 s = c->size();
    width += s.x;
    height = std::max(height, s.y);
  }
  // The size is unsigned, so subtracting 1 from an empty list would wrap to a huge number.
  if (!children.empty()) width += spacing * static_cast<float>(children.size() - 1);
  return {width + static_cast<float>(paddingLeft + paddingRight),
          height + static_cast<float>(paddingTop + paddingBottom)};
}

void HorizontalLayoutGroup::Arrange(RectTransform& self,
                                    const std::vector<RectTransform*>& children) {
  const std::size_t n = children.size();
  if (n == 0) return;
  const Vec2 box = self.size();
  const float innerW = box.x - static_cast<float>(paddingLeft + paddingRight);
  const float innerH = box.y - static_cast<float>(paddingTop + paddingBottom);
  float used = spacing * static_cast<float>(n - 1);
  for (const RectTransform* c : children) used += c->size().x;
  // An overfull row has no spare width and is not shrunk. With 400 inside, three children of 100
  // and gaps of 20 use 340, so each slot grows by 20.
  const float spare = std::max(0.0f, innerW - used);
  const float extraEach = childForceExpandWidth ? spare / static_cast<float>(n) : 0;
  // Without expansion the whole row is placed by the alignment; with it the row fills the width.
  float x = childForceExpandWidth ? static_cast<float>(paddingLeft) : StartOffset(0, used, self);
  for (std::size_t k = 0; k < n; ++k) {
    RectTransform& child = *children[reverseArrangement ? n - 1 - k : k];
    const Vec2 own = child.size();
    const float slot = own.x + extraEach;
    const float w = childControlWidth ? slot : own.x;
    // Force-expanding the height matters only when the group controls it; otherwise a child keeps
    // its own.
    const float h = childControlHeight && childForceExpandHeight ? innerH
                    : childControlHeight                         ? std::min(own.y, innerH)
                                                                 : own.y;
    // Zero when the child fills its slot.
    const float inSlot = (slot - w) * AnchorColumn(childAlignment);
    const float y = static_cast<float>(paddingTop) + (innerH - h) * AnchorRow(childAlignment);
    Place(child, x + inSlot, y, w, h);
    x += slot + spacing;
  }
}

}  // namespace engine
