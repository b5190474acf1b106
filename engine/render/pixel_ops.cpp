#include "engine/render/pixel_ops.hpp"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#include <immintrin.h>
#endif

namespace engine::pixel_ops {

namespace {

SurfacePtr NewArgb(int w, int h) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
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

// One pixel by each rule (the scalar path, and the reference of the vector one).
inline std::uint32_t Div255(std::uint32_t x) {  // x / 255 for 0 <= x <= 255 * 255
  return (x + 1 + (x >> 8)) >> 8;
}

inline std::uint32_t BlendPixel(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const std::uint32_t ia = 255 - a;
  const std::uint32_t r = (((s >> 16) & 255) * a >> 8) + (((d >> 16) & 255) * ia >> 8);
  const std::uint32_t g = (((s >> 8) & 255) * a >> 8) + (((d >> 8) & 255) * ia >> 8);
  const std::uint32_t b = ((s & 255) * a >> 8) + ((d & 255) * ia >> 8);
  const std::uint32_t al = (255 * a >> 8) + ((d >> 24) * ia >> 8);
  return (al << 24) | (r << 16) | (g << 8) | b;
}

inline std::uint32_t BlendRunPixel(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  std::uint32_t rb = d & 0x00FF00FFu;
  rb = (rb + (((s & 0x00FF00FFu) - rb) * a >> 8)) & 0x00FF00FFu;
  std::uint32_t g = d & 0xFF00u;
  g = (g + (((s & 0xFF00u) - g) * a >> 8)) & 0xFF00u;
  return rb | g | 0xFF000000u;
}

inline std::uint32_t Tinted(std::uint32_t s, const BlitTint& t) {
  return (Div255((s >> 24) * t.a) << 24) | (Div255(((s >> 16) & 255) * t.r) << 16) |
         (Div255(((s >> 8) & 255) * t.g) << 8) | Div255((s & 255) * t.b);
}

inline std::uint32_t BlendExactPixel(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const std::uint32_t ia = 255 - a;
  const std::uint32_t r = Div255(((s >> 16) & 255) * a) + Div255(((d >> 16) & 255) * ia);
  const std::uint32_t g = Div255(((s >> 8) & 255) * a) + Div255(((d >> 8) & 255) * ia);
  const std::uint32_t b = Div255((s & 255) * a) + Div255((d & 255) * ia);
  const std::uint32_t al = a + Div255((d >> 24) * ia);
  return (al << 24) | (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)
// Four pixels at once, in 16-bit lanes; lanes whose alpha is 0 or 255 are chosen afterwards.
inline __m128i Div255x8(__m128i x) {
  const __m128i one = _mm_set1_epi16(1);
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}

// The alpha of each of two pixels spread over its four lanes.
inline __m128i SpreadAlpha(__m128i px16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF);
}

template <BlitRule R>
inline __m128i BlendHalf(__m128i s16, __m128i d16) {
  const __m128i a = SpreadAlpha(s16);
  const __m128i full = _mm_set1_epi16(255);
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i ia = _mm_sub_epi16(full, a);
  if constexpr (R == BlitRule::Blend) {
    // The alpha lane multiplies 255, not the source alpha.
    const __m128i am =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, full));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, am), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d16, ia), 8));
  } else if constexpr (R == BlitRule::BlendRun) {
    // (s*a + d*(256-a)) >> 8, which is d + (s-d)*a >> 8 without a sign; alpha 255.
    const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(256), a);
    const __m128i c =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, keep)), 8);
    return _mm_or_si128(_mm_andnot_si128(alphaLanes, c), _mm_and_si128(alphaLanes, full));
  } else {
    // Colours: s*a/255 + d*(255-a)/255; alpha: a + d*(255-a)/255.
    const __m128i am =
        _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, full));
    const __m128i sp = Div255x8(_mm_mullo_epi16(s16, am));
    return _mm_add_epi16(sp, Div255x8(_mm_mullo_epi16(d16, ia)));
  }
}

template <BlitRule R>
inline __m128i Blend4(__m128i s, __m128i d) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = BlendHalf<R>(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
  const __m128i hi = BlendHalf<R>(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
  return _mm_packus_epi16(lo, hi);
}
#endif

template <BlitRule R>
inline std::uint32_t ComposePixel(std::uint32_t s, std::uint32_t d) {
  if constexpr (R == BlitRule::Blend) return BlendPixel(s, d);
  if constexpr (R == BlitRule::BlendRun) return BlendRunPixel(s, d);
  if constexpr (R == BlitRule::BlendExact) return BlendExactPixel(s, d);
  return s;
}

// One row: `n` pixels of `out`, the source pixel of each at src[col[i]] (or src[i] when the
// row is not stretched).
template <BlitRule R, bool Stretched>
void ComposeRow(const std::uint32_t* src, const int* col, std::uint32_t* out, int n) {
  int i = 0;
  auto at = [&](int k) { return Stretched ? src[col[k]] : src[k]; };
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    __m128i s;
    if constexpr (Stretched)
      s = _mm_set_epi32(static_cast<int>(src[col[i + 3]]), static_cast<int>(src[col[i + 2]]),
                        static_cast<int>(src[col[i + 1]]), static_cast<int>(src[col[i]]));
    else
      s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    if constexpr (R == BlitRule::Copy) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), s);
      continue;
    }
    const __m128i alpha = _mm_and_si128(s, opaque);
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i solid = _mm_cmpeq_epi32(alpha, opaque);
    const int clearMask = _mm_movemask_epi8(clear);
    if (clearMask == 0xFFFF) continue;
    const int solidMask = _mm_movemask_epi8(solid);
    __m128i* o = reinterpret_cast<__m128i*>(out + i);
    if (solidMask == 0xFFFF) {
      _mm_storeu_si128(o, s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(o);
    __m128i r = Blend4<R>(s, d);
    r = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, solid), r),
                     _mm_or_si128(_mm_and_si128(clear, d), _mm_and_si128(solid, s)));
    _mm_storeu_si128(o, r);
  }
#endif
  for (; i < n; ++i) out[i] = ComposePixel<R>(at(i), out[i]);
}

// The rows of one blit. With the picture's alpha runs, clear runs are skipped and solid ones
// copied.
struct Blit {
  SDL_Surface* src;
  SDL_Surface* dst;
  SDL_Rect area;     // on dst
  const int* col;    // source column of each area column (stretched)
  const int* row;    // source row of each area row
  const int* first;  // first area column whose source column is >= c, for c - srcX (stretched)
  int srcX = 0;      // source column of area column 0 when not stretched; else srcRect.x
  bool stretched = false;
  const AlphaRuns* runs = nullptr;
  bool magnified = false;          // every source column shows at least once, left to right
  bool shortRuns = false;          // magnified, none more than four times over
  const BlitTint* tint = nullptr;  // colour and alpha modulation, when not plain
};

// Area column where source column c starts showing (clamped to the area).
inline int FirstColumn(const Blit& b, int c) {
  if (!b.stretched) return std::clamp(c - b.srcX, 0, b.area.w);
  const int cols = b.col[b.area.w - 1] - b.col[0] + 1;
  const int k = c - b.col[0];
  if (k <= 0) return 0;
  if (k >= cols) return b.area.w;
  return b.first[k];
}

struct Span {
  int from, to;  // area columns
  bool solid;
};

// The parts of the area's row that source row `r` shows, clear parts left out.
void RowSpans(const Blit& b, int r, std::vector<Span>& out) {
  out.clear();
  if (!b.runs) {
    out.push_back(Span{0, b.area.w, false});
    return;
  }
  const int lo = b.stretched ? b.col[0] : b.srcX;
  const int hi = b.stretched ? b.col[b.area.w - 1] + 1 : b.srcX + b.area.w;
  const std::uint32_t* rowFirst = b.runs->runs.data() + b.runs->rowStart[r];
  const std::uint32_t* end = b.runs->runs.data() + b.runs->rowStart[r + 1];
  // The first run that reaches past `lo` (an atlas row crosses many pictures).
  const std::uint32_t* run =
      std::upper_bound(rowFirst, end, static_cast<std::uint32_t>(lo),
                       [](std::uint32_t x, std::uint32_t packed) { return x < (packed >> 2); });
  int start = run == rowFirst ? 0 : static_cast<int>(run[-1] >> 2);
  for (; run != end && start < hi; ++run) {
    const int stop = static_cast<int>(*run >> 2);
    const std::uint32_t kind = *run & 3;
    if (kind != 0) {
      const int from = FirstColumn(b, std::max(start, lo));
      const int to = FirstColumn(b, std::min(stop, hi));
      if (to > from) out.push_back(Span{from, to, kind == 1});
    }
    start = stop;
  }
}

// Row by row. A stretched source row is first gathered into a line of the area's width, once
// for all the rows that repeat it, and then composed like an unstretched one.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
// Eight pixels at once where the processor has AVX2 (checked once, at run time); the same
// arithmetic as the four-pixel path, lane for lane.
#define BRAMBLIX_PIXEL_AVX2 1
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
  const __m256i one = _mm256_set1_epi16(1);
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, one), _mm256_srli_epi16(x, 8)), 8);
}

template <BlitRule R>
__attribute__((target("avx2"))) inline __m256i BlendHalf8(__m256i s16, __m256i d16) {
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
  const __m256i full = _mm256_set1_epi16(255);
  const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
  const __m256i ia = _mm256_sub_epi16(full, a);
  if constexpr (R == BlitRule::Blend) {
    const __m256i am =
        _mm256_or_si256(_mm256_andnot_si256(alphaLanes, a), _mm256_and_si256(alphaLanes, full));
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s16, am), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(d16, ia), 8));
  } else if constexpr (R == BlitRule::BlendRun) {
    const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(256), a);
    const __m256i c = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(s16, a), _mm256_mullo_epi16(d16, keep)), 8);
    return _mm256_or_si256(_mm256_andnot_si256(alphaLanes, c), _mm256_and_si256(alphaLanes, full));
  } else {
    const __m256i am =
        _mm256_or_si256(_mm256_andnot_si256(alphaLanes, a), _mm256_and_si256(alphaLanes, full));
    return _mm256_add_epi16(Div255x16(_mm256_mullo_epi16(s16, am)),
                            Div255x16(_mm256_mullo_epi16(d16, ia)));
  }
}

template <BlitRule R>
__attribute__((target("avx2"))) void ComposeRowAvx2(const std::uint32_t* src, std::uint32_t* out,
                                                    int n) {
  int i = 0;
  const __m256i zero = _mm256_setzero_si256();
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 8 <= n; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i alpha = _mm256_and_si256(s, opaque);
    const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
    const __m256i solid = _mm256_cmpeq_epi32(alpha, opaque);
    if (_mm256_movemask_epi8(clear) == -1) continue;
    __m256i* o = reinterpret_cast<__m256i*>(out + i);
    if (_mm256_movemask_epi8(solid) == -1) {
      _mm256_storeu_si256(o, s);
      continue;
    }
    const __m256i d = _mm256_loadu_si256(o);
    const __m256i lo = BlendHalf8<R>(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero));
    const __m256i hi = BlendHalf8<R>(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero));
    __m256i r = _mm256_packus_epi16(lo, hi);
    r = _mm256_or_si256(_mm256_andnot_si256(_mm256_or_si256(clear, solid), r),
                        _mm256_or_si256(_mm256_and_si256(clear, d), _mm256_and_si256(solid, s)));
    _mm256_storeu_si256(o, r);
  }
  ComposeRow<R, false>(src + i, nullptr, out + i, n - i);
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

// A span of see-through pixels, eight at a time where the processor allows.
template <BlitRule R>
void ComposeMixed(const std::uint32_t* src, std::uint32_t* out, int n) {
#if defined(BRAMBLIX_PIXEL_AVX2)
  if (HasAvx2()) {
    ComposeRowAvx2<R>(src, out, n);
    return;
  }
#endif
  ComposeRow<R, false>(src, nullptr, out, n);
}

// Areas at most this wide are composed without the picture's alpha runs.
constexpr int kNarrowArea = 64;

// Room past the end of a gathered line for the four-pixel stores of FillRun.
constexpr int kLinePad = 4;

// Four pixels of `v` at p.
inline void Store4(std::uint32_t* p, std::uint32_t v) {
#if defined(__SSE2__)
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_set1_epi32(static_cast<int>(v)));
#else
  std::fill(p, p + 4, v);
#endif
}

// p[0 .. end - p) = v, with stores of four pixels that may run up to three pixels past `end`.
inline void FillRun(std::uint32_t* p, const std::uint32_t* end, std::uint32_t v) {
#if defined(__SSE2__)
  const __m128i x = _mm_set1_epi32(static_cast<int>(v));
  do {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), x);
    p += 4;
  } while (p < end);
#else
  std::fill(p, const_cast<std::uint32_t*>(end), v);
#endif
}

#if defined(BRAMBLIX_PIXEL_AVX2)
// Columns [from, to) of a row magnified at most four times: eight columns at once come from at
// most eight neighbouring source pixels, loaded together and put in place with one permute.
// Returns the first column not done (the source row's last pixels are done one by one, so as to
// read nothing past its end).
__attribute__((target("avx2"))) int GatherMagnifiedAvx2(const std::uint32_t* __restrict s,
                                                        const int* __restrict col, int from, int to,
                                                        int srcWidth,
                                                        std::uint32_t* __restrict line) {
  int i = from;
  for (; i + 8 <= to; i += 8) {
    const int base = col[i];
    if (base + 8 > srcWidth) break;
    const __m256i at = _mm256_sub_epi32(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(col + i)), _mm256_set1_epi32(base));
    const __m256i px = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + base));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(line + i), _mm256_permutevar8x32_epi32(px, at));
  }
  return i;
}
#endif

// Area columns [from, to) of source row `s` into `line` (which has kLinePad pixels of room at
// its end). A magnified row repeats each source pixel over the columns it covers, one fill per
// source pixel instead of one look-up per column.
void GatherLine(const Blit& b, const std::uint32_t* __restrict s, int from, int to,
                std::uint32_t* __restrict line) {
  if (!b.stretched) {
    std::memcpy(line + from, s + b.srcX + from, static_cast<std::size_t>(to - from) * 4);
    return;
  }
  const int* __restrict col = b.col;
  if (!b.magnified) {
    for (int i = from; i < to; ++i) line[i] = s[col[i]];
    return;
  }
#if defined(BRAMBLIX_PIXEL_AVX2)
  if (b.shortRuns && HasAvx2()) {
    for (int i = GatherMagnifiedAvx2(s, col, from, to, b.src->w, line); i < to; ++i)
      line[i] = s[col[i]];
    return;
  }
#endif
  // Source column by source column: where each one stops showing is known without waiting for
  // the one before.
  const int lo = col[0], c0 = col[from], c1 = col[to - 1];
  const int* __restrict first = b.first;
  int start = from;
  if (b.shortRuns) {
    for (int c = c0; c < c1; ++c) {
      const int stop = first[c + 1 - lo];
      Store4(line + start, s[c]);
      start = stop;
    }
  } else {
    for (int c = c0; c < c1; ++c) {
      const int stop = first[c + 1 - lo];
      FillRun(line + start, line + stop, s[c]);
      start = stop;
    }
  }
  FillRun(line + start, line + to, s[c1]);
}

// Row by row. A stretched or tinted source row is first made into a line of the area's width,
// once for all the rows that repeat it, and then composed like an unstretched one.
template <BlitRule R>
void ComposeRows(const Blit& b) {
  const SDL_Rect& a = b.area;
  thread_local std::vector<Span> spans;
  thread_local std::vector<std::uint32_t> line;
  const bool ownLine = b.stretched || b.tint;
  if (ownLine) line.resize(static_cast<std::size_t>(a.w + kLinePad));
  // A tint that is not blended replaces every pixel; one that fades leaves none solid.
  const bool copyAll = R == BlitRule::Copy || (b.tint && !b.tint->blend);
  const bool fades = b.tint && b.tint->a != 255;
  int lastRow = -1;
  for (int y = 0; y < a.h; ++y) {
    const int r = b.row[y];
    const std::uint32_t* s = Row(b.src, r);
    if (r != lastRow) {
      lastRow = r;
      if (copyAll) {
        spans.assign(1, Span{0, a.w, true});
      } else {
        RowSpans(b, r, spans);
        if (fades)
          for (Span& span : spans) span.solid = false;
      }
      if (ownLine) {
        std::uint32_t* l = line.data();
        for (const Span& span : spans) GatherLine(b, s, span.from, span.to, l);
        if (b.tint)
          for (const Span& span : spans)
            for (int i = span.from; i < span.to; ++i) l[i] = Tinted(l[i], *b.tint);
      }
    }
    const std::uint32_t* from = ownLine ? line.data() : s + b.srcX;
    std::uint32_t* d = Row(b.dst, a.y + y) + a.x;
    for (const Span& span : spans) {
      if (span.solid)
        std::memcpy(d + span.from, from + span.from,
                    static_cast<std::size_t>(span.to - span.from) * 4);
      else
        ComposeMixed<R>(from + span.from, d + span.from, span.to - span.from);
    }
  }
}

}  // namespace

SurfacePtr ConvertedToArgb(SDL_Surface* source) {
  return SurfacePtr(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
}

SurfacePtr ToArgb(SurfacePtr source) {
  if (!source || source->format->format == SDL_PIXELFORMAT_ARGB8888) return source;
  if (source->format->format != SDL_PIXELFORMAT_ABGR8888 || (source->flags & SDL_PREALLOC) ||
      SDL_MUSTLOCK(source.get()))
    return ConvertedToArgb(source.get());
  for (int y = 0; y < source->h; ++y) {
    std::uint32_t* row = Row(source.get(), y);
    for (int x = 0; x < source->w; ++x) {
      const std::uint32_t c = row[x];
      row[x] = (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
    }
  }
  // An ARGB8888 surface over the same memory takes it over (and frees it as SDL allocated it).
  SurfacePtr argb(SDL_CreateRGBSurfaceWithFormatFrom(source->pixels, source->w, source->h, 32,
                                                     source->pitch, SDL_PIXELFORMAT_ARGB8888));
  if (!argb) return ConvertedToArgb(source.get());
  argb->flags = (argb->flags & ~SDL_PREALLOC) | (source->flags & SDL_SIMD_ALIGNED);
  source->flags |= SDL_PREALLOC;
  return argb;
}

SurfacePtr Scaled(SDL_Surface* source, int width, int height) {
  return Scaled(ConvertedToArgb(source), width, height);
}

SurfacePtr Scaled(SurfacePtr work, int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  if (work && work->format->format != SDL_PIXELFORMAT_ARGB8888) work = ConvertedToArgb(work.get());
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

bool IsArgbLayout(const SDL_PixelFormat* f) {
  return f->BytesPerPixel == 4 && f->Rmask == 0x00FF0000u && f->Gmask == 0x0000FF00u &&
         f->Bmask == 0x000000FFu && (f->Amask == 0 || f->Amask == 0xFF000000u);
}

AlphaRuns FindAlphaRuns(SDL_Surface* argb) {
  constexpr int kShortest = 8;  // shorter clear or solid runs are blended with their neighbours
  AlphaRuns out;
  out.rowStart.reserve(static_cast<std::size_t>(argb->h) + 1);
  std::vector<std::pair<int, std::uint32_t>> row;  // (end, kind)
  for (int y = 0; y < argb->h; ++y) {
    out.rowStart.push_back(static_cast<std::uint32_t>(out.runs.size()));
    const std::uint32_t* p = Row(argb, y);
    row.clear();
    for (int x = 0; x < argb->w; ++x) {
      const std::uint32_t a = p[x] >> 24;
      const std::uint32_t kind = a == 0 ? 0 : a == 255 ? 1 : 2;
      if (!row.empty() && row.back().second == kind)
        row.back().first = x + 1;
      else
        row.emplace_back(x + 1, kind);
    }
    // Fold short clear and solid runs into mixed ones, then merge neighbours of one kind.
    int start = 0;
    for (auto& [end, kind] : row) {
      if (kind != 2 && end - start < kShortest) kind = 2;
      start = end;
    }
    const std::size_t rowFirst = out.runs.size();
    for (const auto& [end, kind] : row) {
      const std::uint32_t packed = (static_cast<std::uint32_t>(end) << 2) | kind;
      if (out.runs.size() > rowFirst && (out.runs.back() & 3) == kind)
        out.runs.back() = packed;
      else
        out.runs.push_back(packed);
    }
  }
  out.rowStart.push_back(static_cast<std::uint32_t>(out.runs.size()));
  out.runs.shrink_to_fit();
  return out;
}

bool RegionSolid(const AlphaRuns& runs, SDL_Rect region) {
  if (region.w <= 0 || region.h <= 0 || region.x < 0 || region.y < 0 ||
      static_cast<std::size_t>(region.y) + static_cast<std::size_t>(region.h) >=
          runs.rowStart.size())
    return false;
  const auto x0 = static_cast<std::uint32_t>(region.x);
  const auto x1 = static_cast<std::uint32_t>(region.x + region.w);
  for (int y = region.y; y < region.y + region.h; ++y) {
    const std::uint32_t* first = runs.runs.data() + runs.rowStart[static_cast<std::size_t>(y)];
    const std::uint32_t* end = runs.runs.data() + runs.rowStart[static_cast<std::size_t>(y) + 1];
    // The run holding column x0: the first that ends past it.
    const std::uint32_t* run = std::upper_bound(
        first, end, x0, [](std::uint32_t x, std::uint32_t packed) { return x < (packed >> 2); });
    if (run == end || (*run & 3) != 1 || (*run >> 2) < x1) return false;
  }
  return true;
}

bool StretchBlit(SDL_Surface* src, SDL_Rect srcRect, SDL_Surface* dst, SDL_Rect dstRect,
                 SDL_Rect clip, BlitRule rule, BlitTint tint, const AlphaRuns* runs, bool mirror) {
  if (!src || !dst || src->format->format != SDL_PIXELFORMAT_ARGB8888 || !IsArgbLayout(dst->format))
    return false;
  if (srcRect.w <= 0 || srcRect.h <= 0 || dstRect.w <= 0 || dstRect.h <= 0) return true;
  if (runs && runs->rowStart.size() != static_cast<std::size_t>(src->h) + 1) runs = nullptr;
  if (srcRect.x < 0 || srcRect.y < 0 || srcRect.x + srcRect.w > src->w ||
      srcRect.y + srcRect.h > src->h)
    return false;
  const SDL_Rect bounds{0, 0, dst->w, dst->h};
  SDL_Rect inside, area;
  if (!SDL_IntersectRect(&clip, &bounds, &inside) || !SDL_IntersectRect(&dstRect, &inside, &area))
    return true;
  // A narrow picture is composed without its runs: finding a row's runs costs more than the
  // eight-pixel steps that tell its clear, solid and see-through pixels apart (same pixels).
  if (area.w <= kNarrowArea) runs = nullptr;
  // Nearest sampling in 16.16 steps from the middle of the first step, as SDL stretches.
  const std::uint32_t incX =
      (static_cast<std::uint32_t>(srcRect.w) << 16) / static_cast<std::uint32_t>(dstRect.w);
  const std::uint32_t incY =
      (static_cast<std::uint32_t>(srcRect.h) << 16) / static_cast<std::uint32_t>(dstRect.h);
  const bool stretched = srcRect.w != dstRect.w || mirror;
  if (mirror) runs = nullptr;  // the runs go left to right
  thread_local std::vector<int> cols, rows;
  cols.resize(static_cast<std::size_t>(stretched ? area.w : 0));
  rows.resize(static_cast<std::size_t>(area.h));
  // Mirrored: column k of the mirrored picture is column (last - k) of this one.
  const int last = srcRect.x + srcRect.w - 1;
  for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
    const int k = static_cast<int>(
        (incX / 2 + static_cast<std::uint32_t>(area.x - dstRect.x + i) * incX) >> 16);
    cols[static_cast<std::size_t>(i)] = mirror ? last - k : srcRect.x + k;
  }
  for (int i = 0; i < area.h; ++i)
    rows[static_cast<std::size_t>(i)] =
        srcRect.y +
        (srcRect.h == dstRect.h
             ? area.y - dstRect.y + i
             : static_cast<int>(
                   (incY / 2 + static_cast<std::uint32_t>(area.y - dstRect.y + i) * incY) >> 16));
  const int firstCol = srcRect.x + (area.x - dstRect.x);
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  Blit b{src,       dst, area, cols.data(), rows.data(), nullptr, stretched ? srcRect.x : firstCol,
         stretched, runs};
  // A tinted picture (a flash, a fade) is modulated once per source row it shows, then blended
  // (or copied) as any other.
  if (rule == BlitRule::BlendExact && (tinted || !tint.blend)) b.tint = &tint;
  b.magnified = stretched && !mirror && srcRect.w < dstRect.w;
  b.shortRuns = b.magnified && incX >= 0x4000;
  if (stretched && !mirror && (b.magnified || (runs && rule != BlitRule::Copy))) {
    // Where each source column starts showing, for the runs.
    const int lo = cols.front(), n = cols.back() - lo + 1;
    thread_local std::vector<int> first;
    first.assign(static_cast<std::size_t>(n), area.w);
    for (int x = area.w - 1; x >= 0; --x)
      first[static_cast<std::size_t>(cols[static_cast<std::size_t>(x)] - lo)] = x;
    for (int k = n - 2; k >= 0; --k)
      first[static_cast<std::size_t>(k)] =
          std::min(first[static_cast<std::size_t>(k)], first[static_cast<std::size_t>(k) + 1]);
    b.first = first.data();
  }
  switch (rule) {
    case BlitRule::Copy:
      ComposeRows<BlitRule::Copy>(b);
      break;
    case BlitRule::Blend:
      ComposeRows<BlitRule::Blend>(b);
      break;
    case BlitRule::BlendRun:
      ComposeRows<BlitRule::BlendRun>(b);
      break;
    case BlitRule::BlendExact:
      ComposeRows<BlitRule::BlendExact>(b);
      break;
  }
  return true;
}

SurfacePtr StretchedCopy(SDL_Surface* src, SDL_Rect srcRect, int width, int height, bool mirror) {
  if (width <= 0 || height <= 0) return nullptr;
  SurfacePtr out = NewArgb(width, height);
  if (!out) return out;
  const SDL_Rect whole{0, 0, width, height};
  if (!StretchBlit(src, srcRect, out.get(), whole, whole, BlitRule::Copy, {}, nullptr, mirror))
    return nullptr;
  return out;
}

}  // namespace engine::pixel_ops
