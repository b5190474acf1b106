#pragma once

#include <vector>

#include "engine/physics/collider_2d.hpp"

namespace engine {

// A closed outline (slopes, odd-shaped ground), its points relative to the object. Any simple
// outline works: a concave one is split into convex pieces, which act as one collider. An
// outline that cannot be used (too few points, no area, crossing edges) is logged once and the
// collider stays out of the world.
class PolygonCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildShapes(Vec2 scale) override;

 private:
  std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
