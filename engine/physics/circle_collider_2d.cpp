/*
 * Builds one Box2D circle from radius, offset and object scale, and asks for a rebuild when the
 * radius changes.
 */
#include "engine/physics/circle_collider_2d.hpp"

#include <box2d/b2_circle_shape.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kMinRadius = 0.0025f;
}  // namespace

void CircleCollider2D::SetRadius(float radius) {
  if (radius_ == radius) return;
  radius_ = radius;
  GeometryChanged();
}

void CircleCollider2D::BuildShapes(Vec2 scale) {
  // A circle cannot become an ellipse, so radius 0.5 at scale (-3, 2) gives 1.5.
  const float r = std::fabs(radius_) * std::max(std::fabs(scale.x), std::fabs(scale.y));
  const Vec2 center{offset().x * scale.x, offset().y * scale.y};
  // The negated test also catches NaN.
  if (!(r >= kMinRadius) || !std::isfinite(r) || !std::isfinite(center.x + center.y)) {
    WarnBadShape("its circle has no usable radius");
    return;
  }
  b2CircleShape circle;
  circle.m_p = {center.x, center.y};
  circle.m_radius = r;
  AddShape(circle);
}

}  // namespace engine
