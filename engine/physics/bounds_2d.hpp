#pragma once

#include "engine/core/math.hpp"

namespace engine {

// An axis-aligned box in world units: a collider's world bounds.
struct Bounds2D {
  Vec2 min{};
  Vec2 max{};

  constexpr Vec2 center() const { return {(min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f}; }
  constexpr Vec2 size() const { return max - min; }
  constexpr Vec2 extents() const { return size() * 0.5f; }
  // Grows the size by `amount` (each side by half of it); a negative amount shrinks.
  constexpr void Expand(float amount) {
    min -= Vec2{amount * 0.5f, amount * 0.5f};
    max += Vec2{amount * 0.5f, amount * 0.5f};
  }
  constexpr bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  constexpr bool Intersects(const Bounds2D& o) const {
    return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
  }
  constexpr bool operator==(const Bounds2D&) const = default;
};

}  // namespace engine
