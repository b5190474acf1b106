#pragma once

#include "engine/core/math.hpp"

namespace engine {

class Collider2D;

// What a ray or a circle cast hit first. Empty (false) when nothing was hit. The collider
// pointer is good for the rest of the frame (destroyed objects go at its end).
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point{};        // where the ray met the surface (the cast's origin for a start inside)
  Vec2 normal{};       // surface normal there; the reverse direction for a start inside
  float distance = 0;  // from the origin along the direction
  float fraction = 0;  // distance / the cast's length

  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
