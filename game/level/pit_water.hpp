#pragma once

#include "engine/core/math.hpp"
#include "engine/render/renderer.hpp"

namespace game {

// The dark water filling one pit: a deep colour up to a lighter line at its surface, drawn as
// plain fills (a stretched picture would cost the software renderer a scaled copy per frame).
class PitWater : public engine::Renderer {
 public:
  engine::Color water{0.06f, 0.1f, 0.2f, 1};
  engine::Color surface{0.22f, 0.4f, 0.62f, 1};
  float surfaceThickness = 0.18f;
  // The water's world rectangle: x, y its bottom-left corner; its top is the surface.
  engine::Rect area{};

  bool WorldBounds(engine::Rect& out) const override;
  void Draw(engine::DrawContext& dc, const engine::CameraView& view) override;
};

}  // namespace game
