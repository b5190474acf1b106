/*
 * Converts a map's pixel geometry to world units and finds the pixel point where each shape is
 * anchored. InRange applies the InWorld bound to the object's own numbers.
 */
#include "engine/resources/tiled_map_space.hpp"

#include <cmath>

namespace engine {

bool TiledMapSpace::InWorld(double units) {
  return std::isfinite(units) && std::fabs(units) <= kMaxWorldUnits;
}

// Only y's sign flips, without the map's height, because vertices are relative to their object.
// With 16-pixel tiles (32, -16) becomes (2, 1).
Value TiledMapSpace::Vertices(const std::vector<TiledObject::Point>& points) const {
  Value out = Value::array();
  for (const auto& p : points) out.push_back(Value::array({p.x / tileWidth_, -p.y / tileHeight_}));
  return out;
}

bool TiledMapSpace::InRange(const TiledObject& o) const {
  if (!InWorld(o.x / tileWidth_) || !InWorld(o.y / tileHeight_) || !InWorld(o.width / tileWidth_) ||
      !InWorld(o.height / tileHeight_) || !InWorld(o.rotation))
    return false;
  for (const auto& p : o.points)
    if (!InWorld(p.x / tileWidth_) || !InWorld(p.y / tileHeight_)) return false;
  return true;
}

std::pair<double, double> TiledMapSpace::AnchorPixels(const TiledObject& o, bool corner,
                                                      TiledOffset offset) const {
  // The way from (x, y) to the anchor before turning, y down. A 32 by 16 rectangle gives (16, 8),
  // or (0, 16) as a corner class.
  double dx = 0, dy = 0;
  switch (o.shape) {
    case TiledObject::Shape::Rectangle:
    case TiledObject::Shape::Ellipse:
    case TiledObject::Shape::Text:
      dx = corner ? 0 : o.width / 2;
      dy = corner ? o.height : o.height / 2;
      break;
    case TiledObject::Shape::Tile:  // (x, y) is the bottom-left corner of the drawn tile
      dx = corner ? 0 : o.width / 2;
      dy = corner ? 0 : -o.height / 2;
      break;
    case TiledObject::Shape::Point:
    case TiledObject::Shape::Polygon:
    case TiledObject::Shape::Polyline:
      break;
  }
  // Tiled turns the object clockwise (on a y-down screen) about (x, y).
  const double radians = o.rotation * std::acos(-1.0) / 180.0;
  const double c = std::cos(radians), s = std::sin(radians);
  // The layer's offset is added after the turn, so it isn't rotated. At 90 degrees (16, 8) turns
  // into (-8, 16).
  return {o.x + dx * c - dy * s + offset.x, o.y + dx * s + dy * c + offset.y};
}

}  // namespace engine
