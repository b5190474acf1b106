#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

// The most vertices one convex piece may have (Box2D's polygon limit).
inline constexpr std::size_t kMaxConvexVertices = 8;

// Splits a simple polygon outline (either winding, concave allowed) into convex pieces of at
// most kMaxConvexVertices counter-clockwise vertices each, whose union is the outline.
// Repeated and collinear points are dropped first. Pieces too small to simulate are left out.
// Answers an empty list and a reason in `error` when the outline cannot be split (fewer than
// three distinct points, no area, or self-crossing edges).
std::vector<std::vector<Vec2>> DecomposeIntoConvexPieces(std::span<const Vec2> outline,
                                                         std::string& error);

// True when every piece vertex is far enough from the others, and the piece has enough area,
// for a physics shape (tiny slivers make the solver unstable).
bool IsUsableConvexPiece(std::span<const Vec2> piece);

}  // namespace engine
