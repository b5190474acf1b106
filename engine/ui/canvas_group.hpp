#pragma once

#include "engine/core/component.hpp"

namespace engine {

// Fades, locks or hides from pointers everything under its object: `alpha` multiplies the
// elements' alpha, `interactable` off makes the buttons below ignore pointers, and
// `blocksRaycasts` off lets pointers pass through to what lies behind. `ignoreParentGroups`
// stops the groups above from counting.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;
};

}  // namespace engine
