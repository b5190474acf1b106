#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class DrawContext;
class Graphic;
class RectTransform;
class Transform;
struct UiDrawState;

// The root of a screen-space interface. Its rectangle covers the screen, scaled from the
// 1280x720 reference by height: at 1280x720 one interface unit is one pixel, and a wider screen
// gives a wider canvas of the same height. Canvases draw over the world in `sortingOrder`
// (then in the order they were enabled); a canvas inside another draws as part of it.
//
// Interface objects live in screen space: world positions are screen pixels with the origin at
// the bottom left.
class Canvas : public Component {
 public:
  int sortingOrder = 0;

  void SetSortingOrder(int order);
  float scaleFactor() const;
  bool isRootCanvas() const;

  // Places every element under the canvas for the screen now: the canvas rectangle, content
  // sizes, layout groups and anchors, top down.
  void UpdateLayout();
  void Draw(DrawContext& dc);
  // The graphics that take pointers at a screen point (origin bottom left), top-most first.
  // Elements under a group that blocks no pointers, and parts clipped by a mask, are left out.
  void Raycast(Vec2 screenPoint, std::vector<Graphic*>& hits);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  std::uint64_t registrationSequence() const { return sequence_; }
  void SetRegistrationSequence(std::uint64_t s) { sequence_ = s; }

 private:
  void FitContent(Transform& t);
  void LayoutChildren(Transform& t);
  void DrawNode(DrawContext& dc, Transform& t, float alpha, const UiDrawState& base);
  void RaycastNode(Transform& t, Vec2 point, bool blocked, bool clipped,
                   std::vector<Graphic*>& hits);

  std::uint64_t sequence_ = 0;
  std::vector<RectTransform*> children_;  // reused by the layout pass
};

}  // namespace engine
