#include "engine/physics/query_grid.hpp"

#include <algorithm>

namespace engine {

namespace {
// At most this many cells (a 1000 x 500 unit region at 2 units a cell); beyond, pieces spill.
constexpr std::size_t kMaxCells = std::size_t{1} << 18;
// Room added around what the grid must hold when it grows, so a level loads in few steps.
constexpr float kMinGrowMargin = 16.0f;

// Boxes are kept this much larger than the shapes, so that rounding never hides a shape from a
// query that grazes it; the shape tests decide.
constexpr float kPad = 1e-4f;
b2AABB Padded(const b2AABB& b) {
  return {{b.lowerBound.x - kPad, b.lowerBound.y - kPad},
          {b.upperBound.x + kPad, b.upperBound.y + kPad}};
}

bool Finite(const b2AABB& b) {
  return std::isfinite(b.lowerBound.x) && std::isfinite(b.lowerBound.y) &&
         std::isfinite(b.upperBound.x) && std::isfinite(b.upperBound.y);
}
}  // namespace

std::int32_t QueryGrid::Add(const b2Fixture* fixture, std::int32_t child, Collider2D* collider,
                            const b2AABB& exact, PieceShape shape) {
  std::int32_t id;
  if (free_.empty()) {
    id = static_cast<std::int32_t>(proxies_.size());
    proxies_.emplace_back();
  } else {
    id = free_.back();
    free_.pop_back();
  }
  GridProxy& p = proxies_[static_cast<std::size_t>(id)];
  p = GridProxy{};
  p.box = Padded(exact);
  p.exact = exact;
  p.shape = shape;
  p.fixture = fixture;
  p.collider = collider;
  p.child = child;
  p.live = true;
  ++live_;
  Place(id);
  return id;
}

void QueryGrid::Remove(std::int32_t id) {
  GridProxy& p = proxies_[static_cast<std::size_t>(id)];
  if (!p.live) return;
  Unplace(id);
  p.live = false;
  p.fixture = nullptr;
  p.collider = nullptr;
  free_.push_back(id);
  --live_;
}

void QueryGrid::Move(std::int32_t id, const b2AABB& exact, PieceShape shape) {
  GridProxy& p = proxies_[static_cast<std::size_t>(id)];
  p.box = Padded(exact);
  p.exact = exact;
  p.shape = shape;
  if (p.spillIndex < 0 && Covers(p.box)) {
    const CellRange r = RangeOf(p.box);
    if (r == CellRange{p.x0, p.y0, p.x1, p.y1}) return;  // same cells: nothing to do
  }
  Unplace(id);
  Place(id);
}

bool QueryGrid::Covers(const b2AABB& box) const {
  if (nx_ == 0 || !Finite(box)) return false;
  return box.lowerBound.x >= origin_.x && box.lowerBound.y >= origin_.y &&
         box.upperBound.x <= origin_.x + static_cast<float>(nx_) * kCellSize &&
         box.upperBound.y <= origin_.y + static_cast<float>(ny_) * kCellSize;
}

QueryGrid::CellRange QueryGrid::RangeOf(const b2AABB& box) const {
  const float inv = 1.0f / kCellSize;
  auto cell = [&](float v, float o, std::int32_t n) {
    const auto c = static_cast<std::int32_t>(std::floor((v - o) * inv));
    return std::min(std::max(c, 0), n - 1);
  };
  return {cell(box.lowerBound.x, origin_.x, nx_), cell(box.lowerBound.y, origin_.y, ny_),
          cell(box.upperBound.x, origin_.x, nx_), cell(box.upperBound.y, origin_.y, ny_)};
}

void QueryGrid::Place(std::int32_t id) {
  GridProxy& p = proxies_[static_cast<std::size_t>(id)];
  if (!Covers(p.box)) {
    if (GrowFor(p.box)) return;  // the rebuild placed every piece, this one too
    p.x0 = p.y0 = 0;
    p.x1 = p.y1 = -1;
    p.spillIndex = static_cast<std::int32_t>(spill_.size());
    spill_.push_back(id);
    return;
  }
  const CellRange r = RangeOf(p.box);
  for (std::int32_t y = r.y0; y <= r.y1; ++y)
    for (std::int32_t x = r.x0; x <= r.x1; ++x) Cell(x, y).push_back(id);
  p.x0 = r.x0;
  p.y0 = r.y0;
  p.x1 = r.x1;
  p.y1 = r.y1;
  p.spillIndex = -1;
}

void QueryGrid::Unplace(std::int32_t id) {
  GridProxy& p = proxies_[static_cast<std::size_t>(id)];
  if (p.spillIndex >= 0) {
    const std::size_t at = static_cast<std::size_t>(p.spillIndex);
    spill_[at] = spill_.back();
    proxies_[static_cast<std::size_t>(spill_[at])].spillIndex = p.spillIndex;
    spill_.pop_back();
    p.spillIndex = -1;
    return;
  }
  for (std::int32_t y = p.y0; y <= p.y1; ++y)
    for (std::int32_t x = p.x0; x <= p.x1; ++x) {
      std::vector<std::int32_t>& cell = Cell(x, y);
      const auto it = std::find(cell.begin(), cell.end(), id);
      if (it == cell.end()) continue;
      *it = cell.back();
      cell.pop_back();
    }
  p.x1 = p.y1 = -1;
}

bool QueryGrid::GrowFor(const b2AABB& box) {
  if (!Finite(box)) return false;
  b2AABB roomy = box;
  if (nx_ > 0) {
    // Grow only the sides the box sticks out of, by a good part of the grid's size there, so a
    // level loading piece by piece rebuilds the grid a few times only.
    const b2Vec2 top{origin_.x + static_cast<float>(nx_) * kCellSize,
                     origin_.y + static_cast<float>(ny_) * kCellSize};
    const float mx = std::max(kMinGrowMargin, 0.5f * (top.x - origin_.x));
    const float my = std::max(kMinGrowMargin, 0.5f * (top.y - origin_.y));
    roomy.lowerBound = {box.lowerBound.x < origin_.x ? box.lowerBound.x - mx : origin_.x,
                        box.lowerBound.y < origin_.y ? box.lowerBound.y - my : origin_.y};
    roomy.upperBound = {box.upperBound.x > top.x ? box.upperBound.x + mx : top.x,
                        box.upperBound.y > top.y ? box.upperBound.y + my : top.y};
  } else {
    roomy.lowerBound -= b2Vec2{kMinGrowMargin, kMinGrowMargin};
    roomy.upperBound += b2Vec2{kMinGrowMargin, kMinGrowMargin};
  }
  auto cellsFor = [](float lo, float hi) {
    return static_cast<std::int64_t>(std::ceil((hi - lo) / kCellSize)) + 1;
  };
  std::int64_t nx = cellsFor(roomy.lowerBound.x, roomy.upperBound.x);
  std::int64_t ny = cellsFor(roomy.lowerBound.y, roomy.upperBound.y);
  if (static_cast<std::size_t>(nx * ny) > kMaxCells) {
    // No room to spare, then: just what is needed.
    if (nx_ > 0) {
      const b2Vec2 top{origin_.x + static_cast<float>(nx_) * kCellSize,
                       origin_.y + static_cast<float>(ny_) * kCellSize};
      roomy.lowerBound = b2Min(box.lowerBound, origin_);
      roomy.upperBound = b2Max(box.upperBound, top);
    } else {
      roomy = box;
    }
    nx = cellsFor(roomy.lowerBound.x, roomy.upperBound.x);
    ny = cellsFor(roomy.lowerBound.y, roomy.upperBound.y);
    if (static_cast<std::size_t>(nx * ny) > kMaxCells) return false;
  }

  // Rebuild: every live piece goes into the new cells (or the spill list).
  origin_ = roomy.lowerBound;
  nx_ = static_cast<std::int32_t>(nx);
  ny_ = static_cast<std::int32_t>(ny);
  cells_.clear();
  cells_.resize(static_cast<std::size_t>(nx * ny));
  spill_.clear();
  for (std::size_t i = 0; i < proxies_.size(); ++i) {
    GridProxy& p = proxies_[i];
    if (!p.live) continue;
    p.spillIndex = -1;
    p.x1 = p.y1 = -1;
    if (Covers(p.box)) {
      const CellRange r = RangeOf(p.box);
      for (std::int32_t y = r.y0; y <= r.y1; ++y)
        for (std::int32_t x = r.x0; x <= r.x1; ++x)
          Cell(x, y).push_back(static_cast<std::int32_t>(i));
      p.x0 = r.x0;
      p.y0 = r.y0;
      p.x1 = r.x1;
      p.y1 = r.y1;
    } else {
      p.spillIndex = static_cast<std::int32_t>(spill_.size());
      spill_.push_back(static_cast<std::int32_t>(i));
    }
  }
  return true;
}

}  // namespace engine
