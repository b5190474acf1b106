#pragma once

#include <utility>
#include <vector>

#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"
#include "engine/resources/tiled_object.hpp"

namespace engine {

// A layer's offset from the map's corner, in map pixels (y down); group offsets add up.
struct TiledOffset {
  double x = 0, y = 0;
};

// The geometry of one map: its map pixels (y down, from the top-left corner) in world units
// (1 unit = 1 tile, y up, from the bottom edge), and where each kind of object is anchored.
class TiledMapSpace {
 public:
  TiledMapSpace() = default;
  TiledMapSpace(double tileWidth, double tileHeight, double mapHeightPx)
      : tileWidth_(tileWidth), tileHeight_(tileHeight), mapHeightPx_(mapHeightPx) {}

  double tileWidth() const { return tileWidth_; }
  double tileHeight() const { return tileHeight_; }

  // Map pixels to world units.
  Vec3 World(double px, double py) const {
    return {static_cast<float>(px / tileWidth_),
            static_cast<float>((mapHeightPx_ - py) / tileHeight_), 0};
  }
  // A size in map pixels as a field value in world units.
  Value Size(double widthPx, double heightPx) const {
    return Value::array({widthPx / tileWidth_, heightPx / tileHeight_});
  }
  // Vertices relative to the object's origin, in world units with y up.
  Value Vertices(const std::vector<TiledObject::Point>& points) const;

  // Whether an object lies where the world can hold it (a hostile or broken file may put it at
  // 1e300, which no float and no physics engine survives).
  bool InRange(const TiledObject& o) const;
  // Where the object sits, in map pixels: rectangles at their centre (or, for `corner`
  // classes, their bottom-left corner), tiles at the centre of the drawn tile, points,
  // polygons and polylines at their origin; turned with the object.
  std::pair<double, double> AnchorPixels(const TiledObject& o, bool corner,
                                         TiledOffset offset) const;

  // Farther than this from the map's corner nothing is placed: a level is a few hundred units.
  static constexpr double kMaxWorldUnits = 1e6;
  static bool InWorld(double units);

 private:
  double tileWidth_ = 1, tileHeight_ = 1, mapHeightPx_ = 0;
};

}  // namespace engine
