#pragma once

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/sdl_deleter.hpp"

namespace engine::pixel_ops {

// A new ARGB8888 surface of `width` x `height` with the picture of `source` (ARGB8888)
// resampled into it: halved with a box filter while far too large, then linearly stretched,
// with the colours weighted by alpha so transparent edges do not darken. Null on failure.
SurfacePtr Scaled(SDL_Surface* source, int width, int height);
// The same from pixels that are no longer wanted: worked on in place, with no copy first.
SurfacePtr Scaled(SurfacePtr source, int width, int height);
// A copy mirrored left to right.
SurfacePtr MirroredX(SDL_Surface* source);
// A copy in greys (luminance), alpha kept.
SurfacePtr Greyed(SDL_Surface* source);
// A copy in ARGB8888.
SurfacePtr ConvertedToArgb(SDL_Surface* source);
// The same pixels in ARGB8888, converted where they lie when they are ABGR8888 (what PNGs
// decode to), else copied: a decoded picture never needs twice its memory.
SurfacePtr ToArgb(SurfacePtr source);
// Row y of a 32-bit surface.
inline std::uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                          static_cast<std::ptrdiff_t>(y) * s->pitch);
}
// True when every pixel of an ARGB8888 surface has alpha 255.
bool IsOpaque(SDL_Surface* argb);

// Blends `color` over `rect` of a 32-bit surface with 8-bit channels (clipped to the surface's
// clip rectangle). SDL's own blended fill is several times slower; false when the surface has
// another format, for the caller to fall back on the renderer.
bool BlendFill(SDL_Surface* target, SDL_Rect rect, Color color);

// How a picture's pixels meet the frame's. Each rule gives, to the bit, what SDL's software
// renderer gives in that case, so a frame is the same whichever way it was drawn; the tests hold
// them to it.
enum class BlitRule {
  Copy,        // unblended (an opaque picture): the picture's pixel
  Blend,       // c = (s*a >> 8) + (d*(255-a) >> 8), alpha by the same with 255 for s
  BlendRun,    // c = d + (s-d)*a >> 8, alpha 255 (run-length encoded pictures)
  BlendExact,  // tint, then c = s*a/255 + d*(255-a)/255, alpha a + d*(255-a)/255; or, unblended,
               // the tinted pixel
};

// A tint multiplied in with BlendExact (0..255 each); `blend` false copies the tinted pixel.
struct BlitTint {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  bool blend = true;
};

// Where a picture is clear, solid or partly see-through, row by row, so that a blit skips the
// clear and copies the solid. Row y's runs are runs[rowStart[y]] .. runs[rowStart[y + 1] - 1],
// each (end x << 2) | kind, kind 0 clear, 1 solid, 2 mixed; short runs are folded into mixed
// ones (blending gives the same pixels there, only more slowly).
struct AlphaRuns {
  std::vector<std::uint32_t> runs;
  std::vector<std::uint32_t> rowStart;
  std::size_t bytes() const { return (runs.capacity() + rowStart.capacity()) * 4; }
};
AlphaRuns FindAlphaRuns(SDL_Surface* argb);
// True when every pixel of `region` lies in a solid run (short solid runs count as see-through,
// so the answer may be false for a solid sliver, never true for a see-through pixel).
bool RegionSolid(const AlphaRuns& runs, SDL_Rect region);

// Draws `srcRect` of an ARGB8888 surface onto `dstRect` of a 32-bit ARGB or XRGB surface with
// the same channel order, stretched with nearest sampling, but only inside `clip`. Every pixel
// is sampled as if the whole rectangle were drawn, so a clipped picture lines up with an
// unclipped one. `mirror` draws it mirrored left to right, exactly as a mirrored copy of the
// picture would be drawn (with `srcRect` mirrored). No pixel outside `clip` (or the surface) is
// touched. False when the surfaces
// have other formats (nothing is drawn).
bool StretchBlit(SDL_Surface* src, SDL_Rect srcRect, SDL_Surface* dst, SDL_Rect dstRect,
                 SDL_Rect clip, BlitRule rule, BlitTint tint = {}, const AlphaRuns* runs = nullptr,
                 bool mirror = false);
// `srcRect` of an ARGB8888 surface stretched to `width` x `height` and mirrored if asked, pixel
// for pixel as StretchBlit samples it: drawing the copy at its own size with the rule and tint
// of a stretched draw gives the same frame as the stretched draw, clipped or not. Null on failure.
SurfacePtr StretchedCopy(SDL_Surface* src, SDL_Rect srcRect, int width, int height, bool mirror);
// True when `s` holds 32-bit pixels with alpha (or nothing) in the top byte and red, green,
// blue below it, as StretchBlit and BlendFill draw onto.
bool IsArgbLayout(const SDL_PixelFormat* f);

// Colour channel 0..1 to 0..255, rounded and clamped.
inline std::uint8_t ToByte(float v) {
  const float c = v < 0 ? 0 : (v > 1 ? 1 : v);
  return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
}

}  // namespace engine::pixel_ops
