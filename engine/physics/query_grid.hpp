#pragma once

#include <box2d/b2_collision.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_shape.h>

class b2Fixture;

namespace engine {

class Collider2D;

// The box of a shape piece itself: Box2D pads polygons and edges with a collision skin that
// queries must not see.
inline b2AABB ShapeBox(const b2Shape& shape, const b2Transform& xf, std::int32_t child) {
  b2AABB box;
  shape.ComputeAABB(&box, xf, child);
  if (shape.GetType() != b2Shape::e_circle) {
    const b2Vec2 skin{shape.m_radius, shape.m_radius};
    box.lowerBound += skin;
    box.upperBound -= skin;
  }
  return box;
}

// What a shape piece is, for the quick overlap tests: a box lined up with the world axes (its
// exact box is the shape), a circle (its exact box is the circle's square), or anything else.
enum class PieceShape : std::uint8_t { Other, AxisBox, Circle };

// What the piece of `shape` is once placed by `xf`.
inline PieceShape PieceShapeOf(const b2Shape& shape, const b2Transform& xf) {
  if (shape.GetType() == b2Shape::e_circle) return PieceShape::Circle;
  if (shape.GetType() != b2Shape::e_polygon) return PieceShape::Other;
  const auto& polygon = static_cast<const b2PolygonShape&>(shape);
  if (polygon.m_count != 4 || (xf.q.s != 0 && xf.q.c != 0)) return PieceShape::Other;
  for (int i = 0; i < 4; ++i)
    if (polygon.m_normals[i].x != 0 && polygon.m_normals[i].y != 0) return PieceShape::Other;
  return PieceShape::AxisBox;
}

// One shape piece of a collider as the query grid knows it: a fixture (and its child, for a
// chain) with its exact box and the box it is indexed by (a hair larger). Ids are indices,
// reused after removal.
struct GridProxy {
  b2AABB box;    // indexed box, a hair larger than the shape
  b2AABB exact;  // the shape's own box
  PieceShape shape = PieceShape::Other;
  const b2Fixture* fixture = nullptr;
  Collider2D* collider = nullptr;
  std::int32_t child = 0;
  std::uint32_t stamp = 0;  // last query that looked at it (each query sees a proxy once)
  std::int32_t x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // cells covered; empty when in the spill list
  std::int32_t spillIndex = -1;                   // index in the spill list, or -1
  bool live = false;
  bool trigger = false;  // its collider's trigger flag (the trigger pass reads it here)
};

// The spatial index that queries and the trigger pass use: a uniform grid of square cells over
// the level, each listing the shape pieces whose boxes overlap it. Levels are made of tiles, and
// nearly every query is a short ray near a character, so a query touches one or two cells
// holding a handful of pieces, where a tree walk would visit dozens of nodes. (Box2D keeps its
// own tree for the simulation of dynamic bodies.)
//
// The grid grows to take in what is added; past a size limit, pieces outside it go to a short
// spill list that every query also looks at (things that fell far out of the level).
class QueryGrid {
 public:
  static constexpr float kCellSize = 2.0f;

  std::int32_t Add(const b2Fixture* fixture, std::int32_t child, Collider2D* collider,
                   const b2AABB& exact, PieceShape shape);
  void Remove(std::int32_t id);
  void Move(std::int32_t id, const b2AABB& exact, PieceShape shape);
  void SetTrigger(std::int32_t id, bool trigger) {
    proxies_[static_cast<std::size_t>(id)].trigger = trigger;
  }
  std::size_t size() const { return live_; }
  const GridProxy& proxy(std::int32_t id) const { return proxies_[static_cast<std::size_t>(id)]; }

  // Calls visit(GridProxy&) once for every piece whose box may overlap `box`; stops when it
  // answers false.
  template <class Visit>
  void QueryBox(const b2AABB& box, Visit&& visit);

  // Walks the cells along the ray from `origin` along the unit `direction`, nearest first,
  // calling visit(GridProxy&, float& reach) once per piece met; `reach` starts at `length` and
  // the visitor lowers it to the distance of a hit (0 ends the walk at once). Cells beyond the
  // reach are not walked.
  template <class Visit>
  void RayCast(b2Vec2 origin, b2Vec2 direction, float length, Visit&& visit);

 private:
  struct CellRange {
    std::int32_t x0, y0, x1, y1;
    bool operator==(const CellRange&) const = default;
  };
  bool Covers(const b2AABB& box) const;
  CellRange RangeOf(const b2AABB& box) const;
  void Place(std::int32_t id);
  void Unplace(std::int32_t id);
  // Grows the grid to take in `box` (with room to spare), if that stays under the size limit.
  bool GrowFor(const b2AABB& box);
  std::vector<std::int32_t>& Cell(std::int32_t x, std::int32_t y) {
    return cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(nx_) +
                  static_cast<std::size_t>(x)];
  }
  std::uint32_t NextStamp();

  std::vector<GridProxy> proxies_;
  std::vector<std::int32_t> free_;
  std::vector<std::int32_t> spill_;
  std::vector<std::vector<std::int32_t>> cells_;
  b2Vec2 origin_{0, 0};  // lower corner of cell (0, 0)
  std::int32_t nx_ = 0, ny_ = 0;
  std::uint32_t stamp_ = 0;
  std::size_t live_ = 0;
};

// ---------------------------------------------------------------------------------------------

inline std::uint32_t QueryGrid::NextStamp() {
  if (++stamp_ == 0) {
    // After four billion queries: start the marks again.
    for (GridProxy& p : proxies_) p.stamp = 0;
    stamp_ = 1;
  }
  return stamp_;
}

template <class Visit>
void QueryGrid::QueryBox(const b2AABB& box, Visit&& visit) {
  const std::uint32_t stamp = NextStamp();
  auto consider = [&](std::int32_t id) {
    GridProxy& p = proxies_[static_cast<std::size_t>(id)];
    if (p.stamp == stamp) return true;
    p.stamp = stamp;
    if (!b2TestOverlap(p.box, box)) return true;
    return static_cast<bool>(visit(p));
  };
  for (std::size_t i = 0; i < spill_.size(); ++i)
    if (!consider(spill_[i])) return;
  if (nx_ == 0) return;
  const CellRange r = RangeOf(box);
  for (std::int32_t y = r.y0; y <= r.y1; ++y)
    for (std::int32_t x = r.x0; x <= r.x1; ++x) {
      const std::vector<std::int32_t>& cell = Cell(x, y);
      for (std::size_t i = 0; i < cell.size(); ++i)
        if (!consider(cell[i])) return;
    }
}

template <class Visit>
void QueryGrid::RayCast(b2Vec2 origin, b2Vec2 direction, float length, Visit&& visit) {
  const std::uint32_t stamp = NextStamp();
  float reach = length;
  // Whether the ray, as far as it now reaches, can meet the box at all (slab test).
  auto mayMeet = [&](const b2AABB& b) {
    float lo = 0, hi = reach;
    for (int axis = 0; axis < 2; ++axis) {
      const float o = axis ? origin.y : origin.x, d = axis ? direction.y : direction.x;
      const float bmin = axis ? b.lowerBound.y : b.lowerBound.x;
      const float bmax = axis ? b.upperBound.y : b.upperBound.x;
      if (d == 0) {
        if (o < bmin || o > bmax) return false;
        continue;
      }
      float t0 = (bmin - o) / d, t1 = (bmax - o) / d;
      if (t0 > t1) std::swap(t0, t1);
      lo = t0 > lo ? t0 : lo;
      hi = t1 < hi ? t1 : hi;
      if (lo > hi) return false;
    }
    return true;
  };
  auto consider = [&](std::int32_t id) {
    GridProxy& p = proxies_[static_cast<std::size_t>(id)];
    if (p.stamp == stamp) return;
    p.stamp = stamp;
    if (mayMeet(p.box)) visit(p, reach);
  };
  for (std::size_t i = 0; i < spill_.size() && reach > 0; ++i) consider(spill_[i]);
  if (nx_ == 0 || reach <= 0) return;

  // The part of the ray inside the grid.
  const b2AABB bounds{origin_,
                      {origin_.x + static_cast<float>(nx_) * kCellSize,
                       origin_.y + static_cast<float>(ny_) * kCellSize}};
  float enter = 0, leave = reach;
  for (int axis = 0; axis < 2; ++axis) {
    const float o = axis ? origin.y : origin.x, d = axis ? direction.y : direction.x;
    const float bmin = axis ? bounds.lowerBound.y : bounds.lowerBound.x;
    const float bmax = axis ? bounds.upperBound.y : bounds.upperBound.x;
    if (d == 0) {
      if (o < bmin || o > bmax) return;
      continue;
    }
    float t0 = (bmin - o) / d, t1 = (bmax - o) / d;
    if (t0 > t1) std::swap(t0, t1);
    enter = t0 > enter ? t0 : enter;
    leave = t1 < leave ? t1 : leave;
  }
  if (enter > leave) return;

  // Cell by cell along the ray (Amanatides and Woo).
  const float inv = 1.0f / kCellSize;
  const float sx = (origin.x + direction.x * enter - origin_.x) * inv;
  const float sy = (origin.y + direction.y * enter - origin_.y) * inv;
  std::int32_t cx = std::min(std::max(static_cast<std::int32_t>(std::floor(sx)), 0), nx_ - 1);
  std::int32_t cy = std::min(std::max(static_cast<std::int32_t>(std::floor(sy)), 0), ny_ - 1);
  const std::int32_t stepX = direction.x > 0 ? 1 : (direction.x < 0 ? -1 : 0);
  const std::int32_t stepY = direction.y > 0 ? 1 : (direction.y < 0 ? -1 : 0);
  constexpr float kNever = std::numeric_limits<float>::infinity();
  auto firstCrossing = [&](float o, float d, std::int32_t c, std::int32_t step, float gridMin) {
    if (step == 0) return kNever;
    const float boundary = gridMin + static_cast<float>(c + (step > 0 ? 1 : 0)) * kCellSize;
    return (boundary - o) / d;
  };
  float nextX = firstCrossing(origin.x, direction.x, cx, stepX, origin_.x);
  float nextY = firstCrossing(origin.y, direction.y, cy, stepY, origin_.y);
  const float deltaX = stepX ? kCellSize / std::fabs(direction.x) : kNever;
  const float deltaY = stepY ? kCellSize / std::fabs(direction.y) : kNever;
  for (;;) {
    const std::vector<std::int32_t>& cell = Cell(cx, cy);
    for (std::size_t i = 0; i < cell.size() && reach > 0; ++i) consider(cell[i]);
    const float exit = nextX < nextY ? nextX : nextY;
    // A hit nearer than this cell's far side cannot be beaten by a later cell.
    if (reach <= exit || exit > leave) return;
    if (nextX < nextY) {
      cx += stepX;
      nextX += deltaX;
      if (cx < 0 || cx >= nx_) return;
    } else {
      cy += stepY;
      nextY += deltaY;
      if (cy < 0 || cy >= ny_) return;
    }
  }
}

}  // namespace engine
