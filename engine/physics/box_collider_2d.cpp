/*
 * Builds one Box2D box from size, offset and object scale, and asks for a rebuild through
 * GeometryChanged whenever the size really changes.
 */
#include "engine/physics/box_collider_2d.hpp"

#include <box2d/b2_polygon_shape.h>

#include <cmath>

namespace engine {

namespace {
// Smaller boxes have corners Box2D would weld into one point.
constexpr float kMinHalfExtent = 0.0025f;
}  // namespace

void BoxCollider2D::SetSize(Vec2 size) {
  if (size_ == size) return;
  size_ = size;
  GeometryChanged();
}

// Size 2 by 1 at scale (-3, 1) gives half extents 3 and 0.5; the negative scale only mirrors the
// centre.
void BoxCollider2D::BuildShapes(Vec2 scale) {
  const float hx = std::fabs(size_.x * scale.x) * 0.5f;
  const float hy = std::fabs(size_.y * scale.y) * 0.5f;
  const Vec2 center{offset().x * scale.x, offset().y * scale.y};
  // Negated so that a NaN extent is rejected too.
  if (!(hx >= kMinHalfExtent && hy >= kMinHalfExtent) || !std::isfinite(hx + hy) ||
      !std::isfinite(center.x + center.y)) {
    WarnBadShape("its box has no usable size");
    return;
  }
  b2PolygonShape box;
  box.SetAsBox(hx, hy, {center.x, center.y}, 0);
  AddShape(box);
}

}  // namespace engine
