#pragma once

#include <SDL2/SDL.h>

#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

// A line through points, its width and colour running from the start values to the end
// values along its length. Points are world positions, or local to the object when
// `useWorldSpace` is off.
class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> positions;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Color startColor = Color::White();
  Color endColor = Color::White();
  bool useWorldSpace = true;
  bool loop = false;

  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count);
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;

  bool WorldBounds(Rect& out) const override;
  void Draw(DrawContext& dc, const CameraView& view) override;

 private:
  Vec2 WorldPoint(int index) const;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
