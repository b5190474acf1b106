#pragma once

#include <memory>

#include "engine/core/math.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

// Draws a sprite at its object: tinted by `color` and the material's colour, mirrored by a
// negative scale (or the flip flags, about the pivot), turned with the object, and scrolled
// by the material's texture offset, which wraps the picture round (parallax layers).
class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  // Shared with other renderers; null draws plainly.
  std::shared_ptr<Material> sharedMaterial;

  // A material of this renderer's own, copied from the shared one the first time it is asked
  // for: changing it (a texture offset) changes this renderer only.
  Material& material();

  bool WorldBounds(Rect& out) const override;
  void Draw(DrawContext& dc, const CameraView& view) override;

 private:
  // The sprite's corners in world space: top-left, top-right, bottom-right, bottom-left.
  bool WorldCorners(Vec2 out[4]) const;
  bool ownMaterial_ = false;
};

}  // namespace engine
