/*
 * Draws pictures, fills and triangles on a render target by two routes: pixel operations straight
 * on its surface, where it has one, and SDL's renderer for the rest. Both write the same pixels,
 * so queued renderer work is flushed before the surface is touched, and a postponed clear is
 * carried out before the next draw. The same drawing calls also serve two passes that draw
 * nothing: with listing_ set they record which pictures need preparing, and with cover_ set they
 * collect the areas opaque pictures will overwrite. Rows listed in hidden_ are left out of surface
 * blits.
 */
#include "engine/render/draw_context.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/pixel_ops.hpp"
#include "engine/render/render_target.hpp"

namespace engine {

namespace {

SDL_Color ToSdl(Color c) {
  return SDL_Color{pixel_ops::ToByte(c.r), pixel_ops::ToByte(c.g), pixel_ops::ToByte(c.b),
                   pixel_ops::ToByte(c.a)};
}

bool IsWhite(SDL_Color c) {
  return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

// Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
int Round(float v) {
  return static_cast<int>(std::lround(v));
}

}  // namespace

// Sets the renderer state the drawing methods count on: the target's viewport, no clip and
// blending on.
DrawContext::DrawContext(RenderTarget& target, std::uint64_t frame)
    : target_(target), renderer_(target.renderer()), surface_(target.surface()), frame_(frame) {
  viewport_ = target.viewport();
  SDL_RenderSetViewport(renderer_, &viewport_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The listing form leaves the renderer's state alone; the drawing methods return early once
// listing_ is set.
DrawContext::DrawContext(RenderTarget& target, std::vector<Texture::Preparation>& art)
    : target_(target),
      renderer_(target.renderer()),
      surface_(target.surface()),
      viewport_(target.viewport()),
      listing_(&art) {}

// Flushing here makes a Clear with no draw after it still reach the surface.
DrawContext::~DrawContext() {
  if (listing_) return;
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void DrawContext::Flush() {
  ClearNow();
  if (rendererPending_) SDL_RenderFlush(renderer_);
  rendererPending_ = false;
}

void DrawContext::ClearNow() {
  if (!clearPending_) return;
  // Must be reset before UseSurface, which calls Flush and so comes back here; otherwise the two
  // would call each other without end.
  clearPending_ = false;
  UseSurface();
  SDL_FillRect(surface_, &viewport_, clearPixel_);
}

void DrawContext::UseSurface() {
  Flush();
  ApplyClip();  // the software renderer leaves its own clip on the surface when it runs
}

void DrawContext::ApplyClip() {
  if (!surface_) return;
  SDL_Rect area = viewport_;
  if (const SDL_Rect* c = clip()) {
    // Clips are relative to the viewport but the surface counts from its own corner: with the
    // viewport at (100, 0), a clip at (10, 20) lies at (110, 20) on the surface.
    const SDL_Rect shifted{c->x + viewport_.x, c->y + viewport_.y, c->w, c->h};
    if (!SDL_IntersectRect(&viewport_, &shifted, &area)) area = SDL_Rect{0, 0, 0, 0};
  }
  SDL_SetClipRect(surface_, &area);
}

// Each entry is already cut by the one below it, so the top of the stack is the whole clip in
// force: (0, 0, 100, 100) followed by (50, 50, 100, 100) gives (50, 50, 50, 50). An empty result
// is pushed too, so that each PopClip matches its PushClip. While listing, only the stack is kept.
void DrawContext::PushClip(const SDL_Rect& rect) {
  SDL_Rect next = rect;
  if (const SDL_Rect* c = clip())
    if (!SDL_IntersectRect(c, &rect, &next)) next = SDL_Rect{0, 0, 0, 0};
  clips_.push_back(next);
  if (listing_) return;
  SDL_RenderSetClipRect(renderer_, next.w > 0 ? &next : nullptr);
  if (next.w <= 0) {  // nothing may be drawn: a one-pixel clip off the screen says so
    const SDL_Rect none{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &none);
  }
  UseRenderer();
}

// Popping an empty stack does nothing. Otherwise the renderer goes back to the enclosing clip, or
// to none.
void DrawContext::PopClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  if (listing_) return;
  SDL_RenderSetClipRect(renderer_, clip());
  UseRenderer();
}

void DrawContext::Clear(Color color) {
  if (listing_) return;
  const SDL_Color c = ToSdl(color);
  if (surface_) {
    // On a surface the fill is only noted, because an opaque picture over the whole viewport may
    // make it needless; BlitOnSurface then drops it. The colour's alpha is ignored and the clear
    // is opaque.
    clearPending_ = true;
    clearPixel_ = SDL_MapRGBA(surface_->format, c.r, c.g, c.b, 255);
    return;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
  SDL_RenderFillRect(renderer_, nullptr);
  // Blending goes back on because FillQuad draws with the renderer's current mode.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  UseRenderer();
}

// Picks the route for a picture. An upright quad goes to BlitOnSurface on a software target, and
// to a renderer copy if that declines or the picture is flipped vertically; a turned quad is drawn
// as two triangles. The corners run top left, top right, bottom right, bottom left, so p[1] left
// of p[0] means mirrored. An invisible tint returns before listing, so such a picture is not
// prepared for nothing.
void DrawContext::DrawPicture(const Texture& original, const Rect& source, float prepScale,
                              bool grey, const Quad& quad, Color tint) {
  const SDL_Color t = ToSdl(tint);
  if (t.a == 0) return;
  if (listing_) {
    listing_->push_back(Texture::Preparation{&original, prepScale, grey});
    return;
  }
  original.NoteDrawn(frame_);
  const bool aligned = quad.AxisAligned();
  const bool flipX = aligned && quad.p[1].x < quad.p[0].x;
  const bool flipY = aligned && quad.p[3].y < quad.p[0].y;
  // The part `source` of the original in pixels of a variant (mirrored in a mirrored one).
  auto partOf = [&](const Texture& v) {
    const float sx = static_cast<float>(v.width()) / static_cast<float>(original.width());
    const float sy = static_cast<float>(v.height()) / static_cast<float>(original.height());
    // The edges are rounded, not the width, so neighbouring parts meet without a gap: at half
    // scale, parts 0..5 and 5..10 become 0..3 and 3..5.
    int x0 = std::clamp(Round(source.x * sx), 0, v.width());
    int x1 = std::clamp(Round((source.x + source.width) * sx), 0, v.width());
    const int y0 = std::clamp(Round(source.y * sy), 0, v.height());
    const int y1 = std::clamp(Round((source.y + source.height) * sy), 0, v.height());
    if (v.flippedX()) {
      const int w = v.width();
      // In a mirrored variant 100 pixels wide, columns 10..30 are found at 70..90.
      const int mirrored0 = w - x1;
      x1 = w - x0;
      x0 = mirrored0;
    }
    return SDL_Rect{x0, y0, x1 - x0, y1 - y0};
  };
  // On a software target the blitter mirrors as it draws; the renderer would make a turned
  // copy on every draw, so what it draws mirrored comes from a mirrored variant, made once.
  const Texture* v = &original.Variant(prepScale, false, grey);
  SDL_Rect src = partOf(*v);
  if (src.w <= 0 || src.h <= 0) return;

  if (aligned) {
    const float minX = std::min(quad.p[0].x, quad.p[1].x);
    const float maxX = std::max(quad.p[0].x, quad.p[1].x);
    const float minY = std::min(quad.p[0].y, quad.p[3].y);
    const float maxY = std::max(quad.p[0].y, quad.p[3].y);
    // Edges are rounded separately so that touching quads share a pixel edge. A quad from 10.4 to
    // 20.6 gets x = 10 and width 11; if its source is 10 wide, the check below sets the width back
    // to 10.
    SDL_Rect dst{Round(minX), Round(minY), Round(maxX) - Round(minX), Round(maxY) - Round(minY)};
    // A picture drawn at its prepared size keeps it exactly, whatever the rounding of its place.
    if (std::fabs((maxX - minX) - static_cast<float>(src.w)) < 0.5f) dst.w = src.w;
    if (std::fabs((maxY - minY) - static_cast<float>(src.h)) < 0.5f) dst.h = src.h;
    if (dst.w <= 0 || dst.h <= 0) return;
    if (dst.x >= viewport_.w || dst.y >= viewport_.h || dst.x + dst.w <= 0 || dst.y + dst.h <= 0)
      return;
    if (cover_) {
      // Vertical flips are not noted, since they are never drawn by BlitOnSurface.
      if (!flipY) NoteCover(*v, src, dst, t);
      return;
    }
    if (software() && !flipY && BlitOnSurface(*v, src, dst, t, flipX)) return;
    if (flipX && software()) {
      v = &original.Variant(prepScale, true, grey);
      // The source must be worked out again, as the same part lies at other columns in the
      // mirrored variant.
      src = partOf(*v);
    }
    ClearNow();
    // A mirrored variant is copied as it is; flipping it again would undo the mirroring.
    const bool mirrorLeft = flipX && !v->flippedX();
    SDL_Texture* texture = v->TextureFor(target_);
    if (!texture) return;
    SDL_SetTextureColorMod(texture, t.r, t.g, t.b);
    SDL_SetTextureAlphaMod(texture, t.a);
    // An opaque picture is copied, unless it is being faded.
    SDL_SetTextureBlendMode(texture,
                            v->opaque() && t.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const int flip = (mirrorLeft ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip)
      SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0, nullptr,
                       static_cast<SDL_RendererFlip>(flip));
    else
      SDL_RenderCopy(renderer_, texture, &src, &dst);
    UseRenderer();
    return;
  }

  if (cover_) return;
  ClearNow();
  SDL_Texture* texture = v->TextureFor(target_);
  if (!texture) return;
  // Upright copies leave their tint on the texture. It is reset here because the tint travels in
  // the vertices and would otherwise be mixed with the old one.
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureBlendMode(texture,
                          v->opaque() && t.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const float w = static_cast<float>(v->width());
  const float h = static_cast<float>(v->height());
  const float u0 = static_cast<float>(src.x) / w, u1 = static_cast<float>(src.x + src.w) / w;
  const float v0 = static_cast<float>(src.y) / h, v1 = static_cast<float>(src.y + src.h) / h;
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) vertices[i] = SDL_Vertex{{quad.p[i].x, quad.p[i].y}, t, uv[i]};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vertices, 4, kIndices, 6);
  UseRenderer();
}

// Decides whether a copy can be made on the surface, and sets `area` to the viewport cut by the
// clip. NoteCover and BlitOnSurface both ask here, so the cover pass expects the route the drawing
// will take. A 64-pixel picture stretched to 128 inside the viewport goes to the renderer if the
// clip cuts it; at its own size it stays on the surface.
DrawContext::Fit DrawContext::FitOnSurface(const SDL_Rect& src, const SDL_Rect& dst,
                                           SDL_Rect& area) const {
  area = SDL_Rect{0, 0, viewport_.w, viewport_.h};
  if (const SDL_Rect* c = clip())
    if (!SDL_IntersectRect(c, &area, &area)) return Fit::Nothing;
  const bool sameSize = dst.w == src.w && dst.h == src.h;
  const bool inside =
      dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= viewport_.w && dst.y + dst.h <= viewport_.h;
  if (!sameSize && inside) {
    // A stretch that the clip cuts is clipped by SDL in its own way: left to the renderer.
    SDL_Rect cut;
    if (!SDL_IntersectRect(&dst, &area, &cut)) return Fit::Nothing;
    if (cut.w != dst.w || cut.h != dst.h) return Fit::Renderer;
  }
  return Fit::Surface;
}

void DrawContext::NoteCover(const Texture& picture, const SDL_Rect& src, const SDL_Rect& dst,
                            SDL_Color tint) {
  // Every blit rule copies a fully opaque source pixel as it is, when untinted.
  SDL_Rect area, cut;
  // Only what is certain to be overwritten is noted: the visible part of an untinted picture whose
  // source region is opaque and which takes the surface route.
  if (!software() || !IsWhite(tint) || FitOnSurface(src, dst, area) != Fit::Surface ||
      !SDL_IntersectRect(&dst, &area, &cut) || !picture.RegionOpaque(src))
    return;
  cover_->push_back(cut);
}

// True means the picture is dealt with, including when none of it is visible; false asks
// DrawPicture to use the renderer.
bool DrawContext::BlitOnSurface(const Texture& picture, const SDL_Rect& src, const SDL_Rect& dst,
                                SDL_Color tint, bool mirror) {
  // The rule SDL's software renderer would take for this copy, so that the frame is the same
  // to the bit (the pixel tests hold the rules to SDL's).
  const bool white = IsWhite(tint);
  const bool sameSize = dst.w == src.w && dst.h == src.h;
  const bool inside =
      dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= viewport_.w && dst.y + dst.h <= viewport_.h;
  SDL_Rect area;
  switch (FitOnSurface(src, dst, area)) {
    case Fit::Nothing:
      return true;
    case Fit::Renderer:
      return false;
    case Fit::Surface:
      break;
  }
  pixel_ops::BlitRule rule = pixel_ops::BlitRule::Copy;
  pixel_ops::BlitTint how;
  if (!white) {
    rule = pixel_ops::BlitRule::BlendExact;
    how = pixel_ops::BlitTint{tint.r, tint.g, tint.b, tint.a, !picture.opaque() || tint.a != 255};
  } else if (!picture.opaque()) {
    rule = sameSize ? pixel_ops::BlitRule::BlendRun
           : inside ? pixel_ops::BlitRule::BlendExact
                    : pixel_ops::BlitRule::Blend;
  }
  // An opaque picture copied over the whole screen leaves nothing of the clear.
  const bool coversAll = rule == pixel_ops::BlitRule::Copy && !clip() && dst.x <= 0 && dst.y <= 0 &&
                         dst.x + dst.w >= viewport_.w && dst.y + dst.h >= viewport_.h;
  // Has to come before ClearNow, which would otherwise carry out the fill.
  if (coversAll) clearPending_ = false;
  ClearNow();
  UseSurface();
  const SDL_Rect onSurface{dst.x + viewport_.x, dst.y + viewport_.y, dst.w, dst.h};
  // A small picture stretched the same way frame after frame is drawn from a stretched copy at
  // its own size, with the rule of the stretch: the same pixels.
  SDL_Surface* from = picture.surface();
  SDL_Rect part = src;
  // The picture's own runs are withheld from a mirrored blit. A stretched copy brings its own runs
  // and is already mirrored, so it is blitted straight; without a copy, the original is stretched
  // or mirrored during the blit.
  const pixel_ops::AlphaRuns* runs = mirror ? nullptr : picture.alphaRuns();
  bool mirrored = mirror;
  if (!sameSize || mirror) {
    if (const Texture* copy = picture.Stretched(src, dst.w, dst.h, mirror)) {
      from = copy->surface();
      part = SDL_Rect{0, 0, dst.w, dst.h};
      runs = copy->alphaRuns();
      mirrored = false;
    }
  }
  auto blit = [&](const SDL_Rect& clipped) {
    const SDL_Rect onScreen{clipped.x + viewport_.x, clipped.y + viewport_.y, clipped.w, clipped.h};
    return pixel_ops::StretchBlit(from, part, surface_, onSurface, onScreen, rule, how, runs,
                                  mirrored);
  };
  if (!hidden_ || hidden_->empty()) return blit(area);
  // The rows between the hidden ones, each a clipped blit (a clipped picture keeps its pixels).
  SDL_Rect drawn;
  if (!SDL_IntersectRect(&dst, &area, &drawn)) return true;
  const int bottom = drawn.y + drawn.h;
  int y = drawn.y;
  // Needs the ranges in ascending order, in viewport rows. A picture over rows 100..200 with
  // 0..120 and 150..160 hidden is blitted as 120..150 and 160..200.
  for (const RowRange& hidden : *hidden_) {
    if (hidden.to <= y) continue;
    if (hidden.from >= bottom) break;
    if (hidden.from > y && !blit(SDL_Rect{drawn.x, y, drawn.w, hidden.from - y})) return false;
    y = std::max(y, hidden.to);
  }
  if (y < bottom) return blit(SDL_Rect{drawn.x, y, drawn.w, bottom - y});
  return true;
}

std::vector<DrawContext::RowRange> DrawContext::RowsCoveredWhole(const std::vector<SDL_Rect>& rects,
                                                                 int width) {
  std::vector<RowRange> rows;
  if (width <= 0) return rows;
  // Between two neighbouring top or bottom edges every rectangle spans the band or misses it.
  std::vector<int> edges;
  edges.reserve(rects.size() * 2);
  for (const SDL_Rect& r : rects) {
    if (r.w <= 0 || r.h <= 0) continue;
    edges.push_back(r.y);
    edges.push_back(r.y + r.h);
  }
  std::sort(edges.begin(), edges.end());
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  std::vector<std::pair<int, int>> spans;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const int top = edges[i], bottom = edges[i + 1];
    spans.clear();
    for (const SDL_Rect& r : rects)
      if (r.w > 0 && r.y <= top && r.y + r.h >= bottom) spans.emplace_back(r.x, r.x + r.w);
    std::sort(spans.begin(), spans.end());
    int reach = 0;
    for (const auto& [from, to] : spans) {
      // Spans are sorted by their left edge, so a start beyond the reach is a gap that no later
      // span can fill. Spans that just touch count as joined.
      if (from > reach) break;
      reach = std::max(reach, to);
    }
    if (reach < width) continue;
    // Bands that meet are merged, which leaves the ranges ascending and apart, the order the loop
    // over hidden rows in BlitOnSurface reads them in.
    if (!rows.empty() && rows.back().to == top)
      rows.back().to = bottom;
    else
      rows.push_back(RowRange{top, bottom});
  }
  return rows;
}

// Fills need no prepared art and are not counted as cover, even opaque ones, so both passes skip
// them. An upright fill is first tried on the surface and goes to the renderer if BlendFill
// declines it.
void DrawContext::FillQuad(const Quad& quad, Color color) {
  if (listing_ || cover_) return;
  const SDL_Color c = ToSdl(color);
  if (c.a == 0) return;
  if (quad.AxisAligned()) {
    const float minX = std::min(quad.p[0].x, quad.p[1].x);
    const float maxX = std::max(quad.p[0].x, quad.p[1].x);
    const float minY = std::min(quad.p[0].y, quad.p[3].y);
    const float maxY = std::max(quad.p[0].y, quad.p[3].y);
    const SDL_Rect dst{Round(minX), Round(minY), Round(maxX) - Round(minX),
                       Round(maxY) - Round(minY)};
    if (dst.w <= 0 || dst.h <= 0) return;
    ClearNow();
    if (surface_) {
      UseSurface();
      if (pixel_ops::BlendFill(
              surface_, SDL_Rect{dst.x + viewport_.x, dst.y + viewport_.y, dst.w, dst.h}, color))
        return;
    }
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // dst stays relative to the viewport, which the renderer adds itself; the surface fill above
    // has to add it by hand.
    SDL_RenderFillRect(renderer_, &dst);
    UseRenderer();
    return;
  }
  ClearNow();
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) vertices[i] = SDL_Vertex{{quad.p[i].x, quad.p[i].y}, c, {0, 0}};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, vertices, 4, kIndices, 6);
  UseRenderer();
}

// Draws untextured triangles in their vertices' own colours, three indices to a triangle, by the
// renderer even on a software target. The postponed clear is done first so that it cannot wipe
// them out.
void DrawContext::DrawTriangles(const std::vector<SDL_Vertex>& vertices,
                                const std::vector<int>& indices) {
  if (listing_ || cover_ || vertices.empty() || indices.empty()) return;
  ClearNow();
  SDL_RenderGeometry(renderer_, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                     indices.data(), static_cast<int>(indices.size()));
  UseRenderer();
}

}  // namespace engine
