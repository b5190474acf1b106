#include "engine/physics/polygon_decomposition.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Points closer than this are one point (Box2D welds at half its linear slop, 0.0025).
constexpr float kWeldDistance = 0.004f;
constexpr float kMinPieceArea = 1e-5f;

float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}
// > 0 when a -> b -> c turns left.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
  return Cross(b - a, c - b);
}

float SignedArea(std::span<const Vec2> p) {
  float twice = 0;
  for (std::size_t i = 0; i < p.size(); ++i) twice += Cross(p[i], p[(i + 1) % p.size()]);
  return twice * 0.5f;
}

// A turn this small (relative to the edge lengths) is a straight line.
bool Collinear(Vec2 a, Vec2 b, Vec2 c) {
  const float scale = (b - a).Length() * (c - b).Length();
  return std::fabs(Turn(a, b, c)) <= 1e-6f * std::max(scale, 1e-12f);
}

// Drops repeated points and points on a straight run, until none is left.
std::vector<Vec2> Clean(std::span<const Vec2> in) {
  std::vector<Vec2> p(in.begin(), in.end());
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      const std::size_t n = p.size();
      const Vec2 a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
      if ((b - a).SqrLength() < kWeldDistance * kWeldDistance || Collinear(a, b, c)) {
        p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        --i;
        if (p.size() < 3) break;
      }
    }
  }
  return p;
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  const float d1 = Turn(c, d, a), d2 = Turn(c, d, b);
  const float d3 = Turn(a, b, c), d4 = Turn(a, b, d);
  return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 &&
         d4 != 0;
}

bool SelfCrossing(std::span<const Vec2> p) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
    }
  }
  return false;
}

bool IsConvex(std::span<const Vec2> p) {
  const std::size_t n = p.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Turn(p[(i + n - 1) % n], p[i], p[(i + 1) % n]) < 0) return false;
  return true;
}

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon into triangles of vertex indices.
bool Triangulate(const std::vector<Vec2>& p, std::vector<std::vector<int>>& triangles) {
  std::vector<int> ring(p.size());
  for (std::size_t i = 0; i < p.size(); ++i) ring[i] = static_cast<int>(i);
  while (ring.size() > 3) {
    bool clipped = false;
    const std::size_t m = ring.size();
    for (std::size_t i = 0; i < m && !clipped; ++i) {
      const int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
      const Vec2 a = p[static_cast<std::size_t>(ia)], b = p[static_cast<std::size_t>(ib)],
                 c = p[static_cast<std::size_t>(ic)];
      if (Turn(a, b, c) <= 0) continue;  // reflex corner: not an ear
      bool empty = true;
      for (int other : ring) {
        if (other == ia || other == ib || other == ic) continue;
        const Vec2 q = p[static_cast<std::size_t>(other)];
        if (q == a || q == b || q == c) continue;
        if (InTriangle(q, a, b, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      triangles.push_back({ia, ib, ic});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) return false;
  }
  triangles.push_back(ring);
  return true;
}

// The union of two convex pieces sharing the edge u -> v (in `a`) / v -> u (in `b`), or empty.
std::vector<int> MergeAcross(const std::vector<int>& a, const std::vector<int>& b) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    const int u = a[i], v = a[(i + 1) % a.size()];
    for (std::size_t j = 0; j < b.size(); ++j) {
      if (b[j] != v || b[(j + 1) % b.size()] != u) continue;
      std::vector<int> merged;
      // a from v round to u, then b from after u round to before v.
      for (std::size_t k = 0; k < a.size(); ++k) merged.push_back(a[(i + 1 + k) % a.size()]);
      for (std::size_t k = 2; k < b.size(); ++k) merged.push_back(b[(j + k) % b.size()]);
      return merged;
    }
  }
  return {};
}

std::vector<Vec2> Points(const std::vector<int>& indices, const std::vector<Vec2>& p) {
  std::vector<Vec2> out;
  out.reserve(indices.size());
  for (int i : indices) out.push_back(p[static_cast<std::size_t>(i)]);
  return out;
}

// Hertel-Mehlhorn: join neighbouring triangles while the union stays convex and small enough.
std::vector<std::vector<Vec2>> MergeTriangles(std::vector<std::vector<int>> pieces,
                                              const std::vector<Vec2>& p) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < pieces.size() && !merged; ++i) {
      for (std::size_t j = i + 1; j < pieces.size() && !merged; ++j) {
        std::vector<int> joined = MergeAcross(pieces[i], pieces[j]);
        if (joined.empty()) continue;
        std::vector<Vec2> points = Clean(Points(joined, p));
        if (points.size() > kMaxConvexVertices || !IsConvex(points)) continue;
        // Keep the straightened ring as indices: drop the indices Clean dropped.
        std::vector<int> kept;
        for (int index : joined)
          if (std::find(points.begin(), points.end(), p[static_cast<std::size_t>(index)]) !=
              points.end())
            kept.push_back(index);
        pieces[i] = std::move(kept);
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(j));
        merged = true;
      }
    }
  }
  std::vector<std::vector<Vec2>> out;
  for (const auto& piece : pieces) out.push_back(Points(piece, p));
  return out;
}

}  // namespace

bool IsUsableConvexPiece(std::span<const Vec2> piece) {
  if (piece.size() < 3 || piece.size() > kMaxConvexVertices) return false;
  for (std::size_t i = 0; i < piece.size(); ++i)
    for (std::size_t j = i + 1; j < piece.size(); ++j)
      if ((piece[i] - piece[j]).SqrLength() < kWeldDistance * kWeldDistance) return false;
  return std::fabs(SignedArea(piece)) > kMinPieceArea;
}

std::vector<std::vector<Vec2>> DecomposeIntoConvexPieces(std::span<const Vec2> outline,
                                                         std::string& error) {
  std::vector<Vec2> p = Clean(outline);
  if (p.size() < 3) {
    error = "an outline needs at least three distinct corners";
    return {};
  }
  const float area = SignedArea(p);
  if (std::fabs(area) <= kMinPieceArea) {
    error = "the outline has no area";
    return {};
  }
  if (area < 0) std::reverse(p.begin(), p.end());
  if (SelfCrossing(p)) {
    error = "the outline's edges cross each other";
    return {};
  }

  std::vector<std::vector<Vec2>> pieces;
  if (IsConvex(p) && p.size() <= kMaxConvexVertices) {
    pieces.push_back(p);
  } else {
    std::vector<std::vector<int>> triangles;
    if (!Triangulate(p, triangles)) {
      error = "the outline could not be split into convex pieces";
      return {};
    }
    pieces = MergeTriangles(std::move(triangles), p);
  }
  std::erase_if(pieces, [](const std::vector<Vec2>& piece) { return !IsUsableConvexPiece(piece); });
  if (pieces.empty()) error = "every piece of the outline is too thin to use";
  return pieces;
}

}  // namespace engine
