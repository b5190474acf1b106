#pragma once

#include <SDL2/SDL.h>

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/render/sdl_deleter.hpp"

namespace engine::pixel_ops {

// A new ARGB8888 surface of `width` x `height` with the picture of `source` (ARGB8888)
// resampled into it: halved with a box filter while far too large, then linearly stretched,
// with the colours weighted by alpha so transparent edges do not darken. Null on failure.
SurfacePtr Scaled(SDL_Surface* source, int width, int height);
// A copy mirrored left to right.
SurfacePtr MirroredX(SDL_Surface* source);
// A copy in greys (luminance), alpha kept.
SurfacePtr Greyed(SDL_Surface* source);
// A copy in ARGB8888.
SurfacePtr ConvertedToArgb(SDL_Surface* source);
// True when every pixel of an ARGB8888 surface has alpha 255.
bool IsOpaque(SDL_Surface* argb);

// Blends `color` over `rect` of a 32-bit surface with 8-bit channels (clipped to the surface's
// clip rectangle). SDL's own blended fill is several times slower; false when the surface has
// another format, for the caller to fall back on the renderer.
bool BlendFill(SDL_Surface* target, SDL_Rect rect, Color color);

// Colour channel 0..1 to 0..255, rounded and clamped.
inline std::uint8_t ToByte(float v) {
  const float c = v < 0 ? 0 : (v > 1 ? 1 : v);
  return static_cast<std::uint8_t>(c * 255.0f + 0.5f);
}

}  // namespace engine::pixel_ops
