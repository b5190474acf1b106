/*
 * Resizes an element, on each axis set to PreferredSize, to what its layout group reports for the
 * given children; without a group the size stays as it is.
 */
#include "engine/ui/content_size_fitter.hpp"

#include "engine/ui/layout_group.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

void ContentSizeFitter::Fit(RectTransform& self, const LayoutGroup* group,
                            const std::vector<RectTransform*>& children) {
  if (!group) return;
  const Vec2 wanted = group->PreferredSize(children);
  if (horizontalFit == FitMode::PreferredSize) self.SetSizeWithCurrentAnchors(0, wanted.x);
  if (verticalFit == FitMode::PreferredSize) self.SetSizeWithCurrentAnchors(1, wanted.y);
}

}  // namespace engine
