#include "engine/render/pixel_ops.hpp"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::pixel_ops {

namespace {

SurfacePtr NewArgb(int w, int h) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

std::uint32_t* Row(SDL_Surface* s, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
}

void Premultiply(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    std::uint32_t* row = Row(s, y);
    for (int x = 0; x < s->w; ++x) {
      const std::uint32_t c = row[x];
      const std::uint32_t a = c >> 24;
      if (a == 255) continue;
      const std::uint32_t r = ((c >> 16) & 255) * a / 255;
      const std::uint32_t g = ((c >> 8) & 255) * a / 255;
      const std::uint32_t b = (c & 255) * a / 255;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

void Unpremultiply(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    std::uint32_t* row = Row(s, y);
    for (int x = 0; x < s->w; ++x) {
      const std::uint32_t c = row[x];
      const std::uint32_t a = c >> 24;
      if (a == 255) continue;
      if (a == 0) {
        row[x] = 0;
        continue;
      }
      const std::uint32_t r = std::min<std::uint32_t>(255, ((c >> 16) & 255) * 255 / a);
      const std::uint32_t g = std::min<std::uint32_t>(255, ((c >> 8) & 255) * 255 / a);
      const std::uint32_t b = std::min<std::uint32_t>(255, (c & 255) * 255 / a);
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

// Half the size (rounded up), each pixel the mean of the 2x2 block it covers.
SurfacePtr Halved(SDL_Surface* s) {
  const int w = std::max(1, (s->w + 1) / 2);
  const int h = std::max(1, (s->h + 1) / 2);
  SurfacePtr out = NewArgb(w, h);
  if (!out) return out;
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* r0 = Row(s, std::min(2 * y, s->h - 1));
    const std::uint32_t* r1 = Row(s, std::min(2 * y + 1, s->h - 1));
    std::uint32_t* o = Row(out.get(), y);
    for (int x = 0; x < w; ++x) {
      const int x0 = std::min(2 * x, s->w - 1);
      const int x1 = std::min(2 * x + 1, s->w - 1);
      const std::uint32_t p[4] = {r0[x0], r0[x1], r1[x0], r1[x1]};
      std::uint32_t result = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        std::uint32_t sum = 2;  // rounds
        for (std::uint32_t v : p) sum += (v >> shift) & 255;
        result |= (sum / 4) << shift;
      }
      o[x] = result;
    }
  }
  return out;
}

}  // namespace

SurfacePtr ConvertedToArgb(SDL_Surface* source) {
  return SurfacePtr(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
}

SurfacePtr Scaled(SDL_Surface* source, int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  SurfacePtr work = ConvertedToArgb(source);
  if (!work) return work;
  if (work->w == width && work->h == height) return work;
  Premultiply(work.get());
  while (work->w >= 2 * width && work->h >= 2 * height) {
    SurfacePtr half = Halved(work.get());
    if (!half) return half;
    work = std::move(half);
  }
  if (work->w == width && work->h == height) {
    Unpremultiply(work.get());
    return work;
  }
  SurfacePtr out = NewArgb(width, height);
  if (!out) return out;
  SDL_SetSurfaceBlendMode(work.get(), SDL_BLENDMODE_NONE);
  if (SDL_SoftStretchLinear(work.get(), nullptr, out.get(), nullptr) != 0)
    SDL_BlitScaled(work.get(), nullptr, out.get(), nullptr);
  Unpremultiply(out.get());
  return out;
}

SurfacePtr MirroredX(SDL_Surface* source) {
  SurfacePtr out = ConvertedToArgb(source);
  if (!out) return out;
  for (int y = 0; y < out->h; ++y) {
    std::uint32_t* row = Row(out.get(), y);
    std::reverse(row, row + out->w);
  }
  return out;
}

SurfacePtr Greyed(SDL_Surface* source) {
  SurfacePtr out = ConvertedToArgb(source);
  if (!out) return out;
  for (int y = 0; y < out->h; ++y) {
    std::uint32_t* row = Row(out.get(), y);
    for (int x = 0; x < out->w; ++x) {
      const std::uint32_t c = row[x];
      const std::uint32_t lum =
          (((c >> 16) & 255) * 77 + ((c >> 8) & 255) * 150 + (c & 255) * 29 + 128) >> 8;
      row[x] = (c & 0xFF000000u) | (lum << 16) | (lum << 8) | lum;
    }
  }
  return out;
}

bool IsOpaque(SDL_Surface* argb) {
  for (int y = 0; y < argb->h; ++y) {
    const std::uint32_t* row = Row(argb, y);
    for (int x = 0; x < argb->w; ++x)
      if ((row[x] >> 24) != 255) return false;
  }
  return true;
}

bool BlendFill(SDL_Surface* target, SDL_Rect rect, Color color) {
  const SDL_PixelFormat* f = target->format;
  if (f->BytesPerPixel != 4 || f->Rloss || f->Gloss || f->Bloss) return false;
  SDL_Rect clip;
  SDL_GetClipRect(target, &clip);
  SDL_Rect area;
  if (!SDL_IntersectRect(&rect, &clip, &area)) return true;
  const std::uint32_t a = ToByte(color.a);
  if (a == 0) return true;
  const std::uint32_t packed =
      SDL_MapRGBA(f, ToByte(color.r), ToByte(color.g), ToByte(color.b), 255);
  if (a == 255) {
    SDL_FillRect(target, &area, packed);
    return true;
  }
  // Every byte blends alike (d = c*a + d*(1-a)), so the channel order does not matter.
  const std::uint32_t ia = 255 - a;
#if defined(__SSE2__)
  // Four pixels at a time in 16-bit lanes.
  const __m128i zero = _mm_setzero_si128();
  const __m128i keep = _mm_set1_epi16(static_cast<short>(ia));
  const __m128i add = _mm_add_epi16(
      _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(packed)), zero),
                      _mm_set1_epi16(static_cast<short>(a))),
      _mm_set1_epi16(128));
#endif
  // Scalar: two bytes at a time in the even and odd lanes of a 32-bit word.
  const std::uint32_t srcEven = (packed & 0x00FF00FFu) * a;
  const std::uint32_t srcOdd = ((packed >> 8) & 0x00FF00FFu) * a;
  for (int y = area.y; y < area.y + area.h; ++y) {
    std::uint32_t* row = Row(target, y) + area.x;
    int x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= area.w; x += 4) {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep), add);
      __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep), add);
      lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_epi16(lo, 8)), 8);
      hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_epi16(hi, 8)), 8);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < area.w; ++x) {
      const std::uint32_t d = row[x];
      std::uint32_t even = (d & 0x00FF00FFu) * ia + srcEven + 0x00800080u;
      even = ((even + ((even >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
      std::uint32_t odd = ((d >> 8) & 0x00FF00FFu) * ia + srcOdd + 0x00800080u;
      odd = (odd + ((odd >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
      row[x] = even | odd;
    }
  }
  return true;
}

}  // namespace engine::pixel_ops
