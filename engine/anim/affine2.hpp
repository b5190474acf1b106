#pragma once

#include <cmath>

#include "engine/core/math.hpp"

namespace engine {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. Bone and slot poses are these.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Translate, then rotate (degrees, counter-clockwise), then scale: the usual local pose.
  static Affine2 FromPose(Vec2 position, float degrees, Vec2 scale) {
    const float r = degrees * kDeg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
  }

  // This map after `inner`: (*this)(inner(p)).
  constexpr Affine2 operator*(const Affine2& m) const {
    return {a * m.a + c * m.b, b * m.a + d * m.b,        a * m.c + c * m.d,
            b * m.c + d * m.d, a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
  }
  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 Origin() const { return {tx, ty}; }
  // Rotation of the x axis, degrees.
  float Rotation() const { return std::atan2(b, a) * kRad2Deg; }
  constexpr bool operator==(const Affine2&) const = default;
};

}  // namespace engine
