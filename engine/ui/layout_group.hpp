#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/text_anchor.hpp"

namespace engine {

class RectTransform;

// Places the active children of its element (each layout pass, before they are drawn or hit).
// A child placed by a group is anchored at the group's top-left corner and given its size.
// `padding` is kept free inside the group's rectangle; `childAlignment` says where the block
// of children sits in what is left.
class LayoutGroup : public Component {
 public:
  int paddingLeft = 0;
  int paddingRight = 0;
  int paddingTop = 0;
  int paddingBottom = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  void SetPadding(int left, int right, int top, int bottom) {
    paddingLeft = left, paddingRight = right, paddingTop = top, paddingBottom = bottom;
  }

  virtual void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) = 0;
  // The size the children need, padding included (what a content size fitter gives the group).
  virtual Vec2 PreferredSize(const std::vector<RectTransform*>& children) const = 0;

 protected:
  // Puts `child` at (x, y) from the group's top-left corner, y downwards, with size (w, h).
  static void Place(RectTransform& child, float x, float y, float w, float h);
  // Where a block needing `required` (without padding) starts along an axis (0: x, 1: y
  // downwards), measured from the group's left or top edge.
  float StartOffset(int axis, float required, const RectTransform& self) const;
};

}  // namespace engine
