#pragma once

#include <vector>

#include "engine/physics/collider_2d.hpp"

namespace engine {

// An open line through `points` (relative to the object), solid from both sides. It has no
// inside: a ray never starts in it and a point never overlaps it.
class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildShapes(Vec2 scale) override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace engine
