/*
 * Turns neighbouring points into separate two-sided Box2D edges, so n points give at most n - 1
 * fixtures.
 */
#include "engine/physics/edge_collider_2d.hpp"

#include <box2d/b2_edge_shape.h>

#include <cmath>

namespace engine {

namespace {
constexpr float kMinSegment = 0.004f;
}  // namespace

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  GeometryChanged();
}

void EdgeCollider2D::BuildShapes(Vec2 scale) {
  auto place = [&](Vec2 p) {
    // The offset is added before scaling: x 1 with offset 0.5 at scale 2 lands at 3.
    return Vec2{(p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y};
  };
  bool any = false;
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const Vec2 a = place(points_[i - 1]), b = place(points_[i]);
    if (!std::isfinite(a.x + a.y + b.x + b.y) || (b - a).SqrLength() < kMinSegment * kMinSegment)
      continue;  // a repeated point: the line goes on from the next one
    b2EdgeShape edge;
    edge.SetTwoSided({a.x, a.y}, {b.x, b.y});
    AddShape(edge);
    any = true;
  }
  // With fewer than two points the loop never runs, so that case warns here too.
  if (!any) WarnBadShape("its line needs two distinct points");
}

}  // namespace engine
