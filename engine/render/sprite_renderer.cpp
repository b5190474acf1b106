#include "engine/render/sprite_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/draw_context.hpp"
#include "engine/render/render_module.hpp"

namespace engine {

namespace {

Color Multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

float Fraction(float v) {
  return v - std::floor(v);
}

// The one or two spans that show a picture shifted by `offset` (0..1) with wrapping round:
// (picture fraction from, to) drawn at (quad fraction from, to).
int WrapSpans(float offset, float spans[2][4]) {
  if (offset < 1e-4f || offset > 1 - 1e-4f) {
    spans[0][0] = 0, spans[0][1] = 1, spans[0][2] = 0, spans[0][3] = 1;
    return 1;
  }
  spans[0][0] = offset, spans[0][1] = 1, spans[0][2] = 0, spans[0][3] = 1 - offset;
  spans[1][0] = 0, spans[1][1] = offset, spans[1][2] = 1 - offset, spans[1][3] = 1;
  return 2;
}

}  // namespace

Material& SpriteRenderer::material() {
  if (!ownMaterial_ || !sharedMaterial) {
    sharedMaterial = sharedMaterial ? sharedMaterial->Clone(sharedMaterial->name() + " (Instance)")
                                    : std::make_shared<Material>("Sprites/Default (Instance)");
    ownMaterial_ = true;
  }
  return *sharedMaterial;
}

bool SpriteRenderer::WorldCorners(Vec2 out[4]) const {
  if (!sprite || !sprite->texture) return false;
  const Vec2 size = sprite->worldSize();
  float left = -sprite->pivot.x * size.x, right = left + size.x;
  float bottom = -sprite->pivot.y * size.y, top = bottom + size.y;
  if (flipX) left = -left, right = -right;
  if (flipY) bottom = -bottom, top = -top;
  const Transform& t = transform();
  const Vec3 scale = t.lossyScale();
  const float degrees = t.rotation();
  const float radians = degrees * kDeg2Rad;
  const float c = degrees == 0 ? 1 : std::cos(radians), s = degrees == 0 ? 0 : std::sin(radians);
  const Vec2 origin = t.position().xy();
  const Vec2 local[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
  for (int i = 0; i < 4; ++i) {
    const float x = local[i].x * scale.x, y = local[i].y * scale.y;
    out[i] = {origin.x + x * c - y * s, origin.y + x * s + y * c};
  }
  return true;
}

bool SpriteRenderer::WorldBounds(Rect& out) const {
  Vec2 p[4];
  if (!WorldCorners(p)) return false;
  float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, p[i].x), maxX = std::max(maxX, p[i].x);
    minY = std::min(minY, p[i].y), maxY = std::max(maxY, p[i].y);
  }
  out = Rect{minX, minY, maxX - minX, maxY - minY};
  return true;
}

void SpriteRenderer::Draw(DrawContext& dc, const CameraView& view) {
  Vec2 world[4];
  if (!WorldCorners(world)) return;
  Quad quad;
  for (int i = 0; i < 4; ++i) quad.p[i] = view.ToScreen(world[i]);
  const Material* m = sharedMaterial.get();
  const Color tint = m ? Multiply(color, m->color) : color;
  const bool grey = m && m->grey();
  // Prepared for the screen's pixels per unit at the reference camera size; a camera that
  // zooms away from it scales while it does.
  const float prep = view.preparedPixelsPerUnit / sprite->pixelsPerUnit;
  const Rect& r = sprite->rect;
  if (!m || (m->mainTextureOffset.x == 0 && m->mainTextureOffset.y == 0)) {
    dc.DrawPicture(*sprite->texture, r, prep, grey, quad, tint);
    return;
  }
  // A texture offset shifts the picture within its own rectangle, wrapping round: a offset
  // of +x moves it to the left, +y moves it down, as texture coordinates do.
  float xs[2][4], ys[2][4];
  const int nx = WrapSpans(Fraction(m->mainTextureOffset.x), xs);
  const int ny = WrapSpans(Fraction(-m->mainTextureOffset.y), ys);
  for (int i = 0; i < nx; ++i) {
    for (int j = 0; j < ny; ++j) {
      const Rect part{r.x + xs[i][0] * r.width, r.y + ys[j][0] * r.height,
                      (xs[i][1] - xs[i][0]) * r.width, (ys[j][1] - ys[j][0]) * r.height};
      dc.DrawPicture(*sprite->texture, part, prep, grey,
                     quad.Sub(xs[i][2], ys[j][2], xs[i][3], ys[j][3]), tint);
    }
  }
}

}  // namespace engine
