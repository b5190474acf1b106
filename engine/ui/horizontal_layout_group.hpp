#pragma once

#include "engine/ui/layout_group.hpp"

namespace engine {

// Children side by side, left to right (or right to left with `reverseArrangement`), `spacing`
// apart. With `childForceExpandWidth` the spare width is shared out between them (each child
// sits in the middle of its share unless `childControlWidth` makes it fill it). With
// `childControlHeight` a child gets the group's inner height; otherwise it keeps its height and
// is placed by the child alignment.
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool reverseArrangement = false;

  void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;
  Vec2 PreferredSize(const std::vector<RectTransform*>& children) const override;
};

}  // namespace engine
