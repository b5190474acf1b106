/*
 * Feeds outlines to the convex decomposition and checks that the pieces are convex,
 * counter-clockwise, small enough and together as large as the outline, and that degenerate
 * outlines give no pieces but an error text.
 */
#include "engine/physics/polygon_decomposition.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

// Shoelace sum with its sign kept: counter-clockwise outlines come out positive, clockwise ones
// negative.
float Area(const std::vector<Vec2>& p) {
  float twice = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % p.size()];
    twice += a.x * b.y - a.y * b.x;
  }
  return twice / 2;
}

bool ConvexCounterClockwise(const std::vector<Vec2>& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    // A negative cross product is a right turn. The small tolerance lets straight runs through,
    // where rounding can push the product just below zero.
    if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) < -1e-6f) return false;
  }
  return true;
}

TEST(PolygonDecomposition, SplitsConcaveOutlinesIntoConvexPiecesCoveringTheSameArea) {
  struct Case {
    const char* name;
    std::vector<Vec2> outline;
    float area;
    std::size_t maxPieces;
  };
  std::vector<Vec2> star;
  // Ten corners 36 degrees apart, with radius 2.5 at even and 1 at odd indexes, give a
  // five-pointed star.
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 ? 1.0f : 2.5f, a = static_cast<float>(i) * 0.6283185f;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  std::vector<Vec2> circle12;
  for (int i = 0; i < 12; ++i)
    circle12.push_back({std::cos(static_cast<float>(i) * 0.5235988f),
                        std::sin(static_cast<float>(i) * 0.5235988f)});
  const Case cases[] = {
      {"convex box", {{0, 0}, {2, 0}, {2, 1}, {0, 1}}, 2, 1},
      {"clockwise box", {{0, 0}, {0, 1}, {2, 1}, {2, 0}}, 2, 1},
      {"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5, 2},
      {"U", {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 5, 3},
      {"star", star, 0, 10},
      {"12-gon (convex, too many corners)", circle12, 0, 3},
      {"repeats and a straight run", {{0, 0}, {1, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    const auto pieces = DecomposeIntoConvexPieces(c.outline, error);
    // Without this stop an empty result would pass the loop below unchecked.
    ASSERT_FALSE(pieces.empty()) << error;
    EXPECT_LE(pieces.size(), c.maxPieces);
    float total = 0;
    for (const auto& piece : pieces) {
      EXPECT_LE(piece.size(), kMaxConvexVertices);
      EXPECT_TRUE(ConvexCounterClockwise(piece));
      EXPECT_TRUE(IsUsableConvexPiece(piece));
      total += Area(piece);
    }
    // A table area of 0 means that it is taken from the outline itself, as for the star and the
    // 12-gon.
    EXPECT_NEAR(total, std::fabs(c.area != 0 ? c.area : Area(c.outline)), 1e-4f);
  }
}

TEST(PolygonDecomposition, RefusesOutlinesThatAreNoShape) {
  const std::vector<std::vector<Vec2>> bad = {
      {},
      {{0, 0}, {1, 1}},
      {{0, 0}, {1, 0}, {2, 0}},            // a line
      {{0, 0}, {2, 2}, {2, 0}, {0, 2}},    // a bow tie
      {{0, 0}, {0.001f, 0}, {0, 0.001f}},  // a speck
  };
  for (const auto& outline : bad) {
    std::string error;
    EXPECT_TRUE(DecomposeIntoConvexPieces(outline, error).empty());
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
}  // namespace engine
