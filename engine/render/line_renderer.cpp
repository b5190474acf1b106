/*
 * Draws a line as flat quads, one per segment, with width and colour blended by the distance
 * walked along it. Draw measures the whole length first, then walks the segments again to build
 * the quads in screen space and submits them in one call. WorldPoint gives Draw and WorldBounds
 * the same positions, whichever space the points are stored in.
 */
#include "engine/render/line_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.hpp"
#include "engine/render/draw_context.hpp"
#include "engine/render/pixel_ops.hpp"

namespace engine {

namespace {

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

SDL_Color ToSdl(Color c) {
  return SDL_Color{pixel_ops::ToByte(c.r), pixel_ops::ToByte(c.g), pixel_ops::ToByte(c.b),
                   pixel_ops::ToByte(c.a)};
}

}  // namespace

void LineRenderer::SetPositionCount(int count) {
  positions.resize(static_cast<std::size_t>(std::max(0, count)));
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (index < 0 || index >= positionCount()) return;
  positions[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return positions[static_cast<std::size_t>(index)];
}

// Does not check the index, so callers must keep it within the point count.
Vec2 LineRenderer::WorldPoint(int index) const {
  const Vec3 p = positions[static_cast<std::size_t>(index)];
  return useWorldSpace ? p.xy() : transform().TransformPoint(p).xy();
}

bool LineRenderer::WorldBounds(Rect& out) const {
  if (positions.size() < 2) return false;
  Vec2 lo = WorldPoint(0), hi = lo;
  for (int i = 1; i < positionCount(); ++i) {
    const Vec2 p = WorldPoint(i);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Half the wider end covers the line everywhere: widths 0.1 and 0.3 pad each side by 0.15.
  const float pad = std::max(startWidth, endWidth) * 0.5f;
  out = Rect{lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
  return true;
}

void LineRenderer::Draw(DrawContext& dc, const CameraView& view) {
  const int n = positionCount();
  if (n < 2) return;
  // A loop adds the segment from the last point back to the first: 4 points give 4 segments
  // instead of 3, and the modulo turns index 4 into 0.
  const int segments = loop ? n : n - 1;
  // Width and colour run along the length, so measure it first.
  float total = 0;
  for (int i = 0; i < segments; ++i)
    total += Vec2::Distance(WorldPoint(i), WorldPoint((i + 1) % n));
  // When all points coincide there is no length to divide by below.
  if (total <= 0) return;
  const float ppu = view.pixelsPerUnit();
  vertices_.clear();
  indices_.clear();
  float walked = 0;
  for (int i = 0; i < segments; ++i) {
    const Vec2 a = WorldPoint(i), b = WorldPoint((i + 1) % n);
    const float length = Vec2::Distance(a, b);
    // A repeated point gives no direction to take a normal from.
    if (length <= 0) continue;
    // Segments of length 1 and 3 run from 0 to 0.25 and from 0.25 to 1.
    const float t0 = walked / total, t1 = (walked + length) / total;
    walked += length;
    const Vec2 sa = view.ToScreen(a), sb = view.ToScreen(b);
    const Vec2 normal = Vec2{-(sb.y - sa.y), sb.x - sa.x}.Normalized();
    const float wa = (startWidth + (endWidth - startWidth) * t0) * ppu * 0.5f;
    const float wb = (startWidth + (endWidth - startWidth) * t1) * ppu * 0.5f;
    const SDL_Color ca = ToSdl(Mix(startColor, endColor, t0));
    const SDL_Color cb = ToSdl(Mix(startColor, endColor, t1));
    const int base = static_cast<int>(vertices_.size());
    const Vec2 corners[4] = {sa + normal * wa, sa - normal * wa, sb - normal * wb,
                             sb + normal * wb};
    const SDL_Color colors[4] = {ca, ca, cb, cb};
    for (int k = 0; k < 4; ++k)
      vertices_.push_back(SDL_Vertex{{corners[k].x, corners[k].y}, colors[k], {0, 0}});
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  }
  dc.DrawTriangles(vertices_, indices_);
}

}  // namespace engine
