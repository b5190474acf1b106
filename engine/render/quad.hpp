#pragma once

#include <cmath>

#include "engine/core/math.hpp"

namespace engine {

// Where a picture lands on screen: its own corners top-left, top-right, bottom-right and
// bottom-left, in pixels of the game screen with the origin at the top left and y down.
// A mirrored picture simply has its corners swapped; a turned one has them turned.
struct Quad {
  Vec2 p[4];

  static constexpr Quad FromRect(float x, float y, float w, float h) {
    return Quad{{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}};
  }
  // The point at fractions u (left to right) and v (top to bottom) of the picture.
  constexpr Vec2 At(float u, float v) const { return p[0] + (p[1] - p[0]) * u + (p[3] - p[0]) * v; }
  // The part of the quad that shows fractions u0..u1 and v0..v1 of the picture.
  constexpr Quad Sub(float u0, float v0, float u1, float v1) const {
    return Quad{{At(u0, v0), At(u1, v0), At(u1, v1), At(u0, v1)}};
  }
  // Unturned: its edges run along the screen's axes (to a hundredth of a pixel), mirrored or not.
  bool AxisAligned() const {
    constexpr float kEpsilon = 0.01f;
    return std::fabs(p[0].y - p[1].y) < kEpsilon && std::fabs(p[3].y - p[2].y) < kEpsilon &&
           std::fabs(p[0].x - p[3].x) < kEpsilon && std::fabs(p[1].x - p[2].x) < kEpsilon;
  }
};

}  // namespace engine
