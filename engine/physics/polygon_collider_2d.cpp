/*
 * Builds a collider's Box2D polygons from its outline: the points are offset and scaled, split
 * into convex pieces, and each piece is added as one shape.
 */
#include "engine/physics/polygon_collider_2d.hpp"

#include <box2d/b2_polygon_shape.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/physics/polygon_decomposition.hpp"

namespace engine {

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  GeometryChanged();
}

void PolygonCollider2D::BuildShapes(Vec2 scale) {
  std::vector<Vec2> outline;
  outline.reserve(points_.size());
  for (Vec2 p : points_) {
    // Scaled before the split, whose weld distance and least area are absolute sizes. The offset
    // scales too: x 0.5, offset 1, scale 2 gives 3.
    const Vec2 q{(p.x + offset().x) * scale.x, (p.y + offset().y) * scale.y};
    if (!std::isfinite(q.x) || !std::isfinite(q.y)) {
      WarnBadShape("its outline has a point that is not a number");
      return;
    }
    outline.push_back(q);
  }
  std::string error;
  const std::vector<std::vector<Vec2>> pieces = DecomposeIntoConvexPieces(outline, error);
  if (pieces.empty()) {
    WarnBadShape(error);
    return;
  }
  for (const auto& piece : pieces) {
    // The split keeps each piece within kMaxConvexVertices, so this array cannot overflow; entries
    // past piece.size() stay unset and unread.
    std::array<b2Vec2, kMaxConvexVertices> vertices;
    for (std::size_t i = 0; i < piece.size(); ++i) vertices[i] = {piece[i].x, piece[i].y};
    b2PolygonShape shape;
    shape.Set(vertices.data(), static_cast<int32>(piece.size()));
    AddShape(shape);
  }
}

}  // namespace engine
