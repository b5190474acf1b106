/*
 * Holds the pixel routines to SDL's own output, bit for bit. Random but seeded pictures are drawn
 * once by SDL and once by StretchBlit over copies of the same frame, and then each pixel is
 * compared, alpha included. ExpectSameAsSdl does this for a table of sizes, positions and tints;
 * the other tests cover the run-length rule, clipping, mirroring, conversion to ARGB and refused
 * input. Where SDL is the reference, the frame must be duplicated before SDL draws, because
 * blending depends on what already lies there.
 */
#include "engine/render/pixel_ops.hpp"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <random>
#include <string>

#include "engine/render/sdl_deleter.hpp"

namespace engine {
namespace {

using pixel_ops::BlitRule;
using pixel_ops::BlitTint;

SurfacePtr Argb(int w, int h) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

// The pitch counts bytes, so the row offset is added to a byte pointer before the cast, and x then
// counts whole 32-bit pixels. Nothing checks the bounds: x and y must lie inside the surface, and
// the surface must have 32-bit pixels.
std::uint32_t& At(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch)[x];
}

// A picture like the game's art: runs of clear, solid and edge pixels, long and short.
SurfacePtr Picture(std::mt19937& rng, int w, int h, bool opaque) {
  SurfacePtr s = Argb(w, h);
  for (int y = 0; y < h; ++y) {
    int kind = 0, left = 0;
    for (int x = 0; x < w; ++x) {
      // The pixel that starts a run is not counted in left, so a run is one longer than the number
      // drawn: left = 2 gives three pixels. Runs are therefore 1 to 3 pixels long, or 1 to 20.
      if (left-- <= 0) {
        kind = static_cast<int>(rng() % 4);
        left = static_cast<int>(rng() % 2 ? rng() % 3 : rng() % 20);
      }
      // The colour is random even where alpha turns out to be 0, so a routine that let the colour
      // of a clear pixel through would show up in the comparison.
      const std::uint32_t colour = rng() & 0xFFFFFFu;
      // Kind 0 is clear and kind 1 solid; kinds 2 and 3 draw a fresh alpha for each pixel, which
      // makes the soft edges. An opaque picture gets 255 whatever the kind.
      const std::uint32_t alpha = opaque || kind == 1 ? 255u : kind == 0 ? 0u : (rng() >> 24);
      At(s.get(), x, y) = (alpha << 24) | colour;
    }
  }
  return s;
}

// With sameSize set, only the position in dst counts: its width and height are written as 0 in the
// table and replaced by those of src, 41x29 unless the case names another part.
struct Case {
  std::string name;
  bool opaque;                 // the picture has no clear pixel (drawn unblended)
  bool tinted;                 // colour and alpha modulation
  bool sameSize;               // drawn at its own size
  bool clearFrame;             // the frame below has alpha < 255
  SDL_Rect dst;                // where on the 200x150 frame
  SDL_Rect src{3, 5, 41, 29};  // the part of the 64x48 picture drawn
};

// What SDL's software renderer does for a case, and what StretchBlit does with the rule the
// game's drawing chooses for it: the same bits, alpha included.
void ExpectSameAsSdl(const Case& c, std::uint32_t seed) {
  std::mt19937 rng(seed);
  constexpr int kW = 200, kH = 150;
  SurfacePtr art = Picture(rng, 64, 48, c.opaque);
  const SDL_Rect src = c.src;
  SDL_Rect dst = c.dst;
  if (c.sameSize) dst.w = src.w, dst.h = src.h;

  // The frame starts as noise, so that a wrong blend or a pixel written in the wrong place is
  // unlikely to match by chance. Alpha is forced to 255 unless the case asks for a frame with
  // clear pixels.
  SurfacePtr sdlFrame = Argb(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      At(sdlFrame.get(), x, y) =
          c.clearFrame ? static_cast<std::uint32_t>(rng()) : (0xFF000000u | (rng() & 0xFFFFFFu));
  SurfacePtr ours(SDL_DuplicateSurface(sdlFrame.get()));

  BlitTint tint;
  if (c.tinted) {
    tint.r = static_cast<std::uint8_t>(rng() % 256);
    tint.g = static_cast<std::uint8_t>(rng() % 256);
    tint.b = static_cast<std::uint8_t>(rng() % 256);
    // Alpha falls between 120 and 219, never 255, so a tinted case blends even when its picture is
    // opaque.
    tint.a = static_cast<std::uint8_t>(120 + rng() % 100);
  }
  RendererPtr renderer(SDL_CreateSoftwareRenderer(sdlFrame.get()));
  ASSERT_TRUE(renderer);
  SdlTexturePtr texture(SDL_CreateTextureFromSurface(renderer.get(), art.get()));
  const bool blend = !c.opaque || tint.a != 255;
  SDL_SetTextureBlendMode(texture.get(), blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture.get(), tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture.get(), tint.a);
  SDL_RenderCopy(renderer.get(), texture.get(), &src, &dst);
  // SDL may queue render commands; presenting flushes them, so that sdlFrame holds the finished
  // picture before it is compared.
  SDL_RenderPresent(renderer.get());

  // Stretched and blended pictures take different rules depending on whether they fit the 200x150
  // frame. {30, 20, 33, 21} ends at 63 and 41, so it is inside and uses BlendExact; {-30, 90, 150,
  // 110} starts left of the frame and uses Blend.
  const bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= kW && dst.y + dst.h <= kH;
  BlitRule rule = BlitRule::Copy;
  if (c.tinted) {
    // Tinted cases use this one rule whether stretched or not, and tint.blend carries the blend
    // choice that SDL was given above.
    rule = BlitRule::BlendExact;
    tint.blend = blend;
  } else if (!c.opaque) {
    rule = c.sameSize || !inside ? BlitRule::Blend : BlitRule::BlendExact;
  }
  // Plain, skipping by the picture's alpha runs, and from a stretched copy drawn at its own size
  // with the stretch's rule: the same pixels.
  SurfacePtr withRuns(SDL_DuplicateSurface(ours.get()));
  // Each variant needs its own untouched frame: drawing a second one over the first would blend
  // twice.
  SurfacePtr fromCopy(SDL_DuplicateSurface(ours.get()));
  const pixel_ops::AlphaRuns runs = pixel_ops::FindAlphaRuns(art.get());
  ASSERT_TRUE(
      pixel_ops::StretchBlit(art.get(), src, ours.get(), dst, SDL_Rect{0, 0, kW, kH}, rule, tint));
  ASSERT_TRUE(pixel_ops::StretchBlit(art.get(), src, withRuns.get(), dst, SDL_Rect{0, 0, kW, kH},
                                     rule, tint, &runs));
  SurfacePtr copy = pixel_ops::StretchedCopy(art.get(), src, dst.w, dst.h, false);
  ASSERT_TRUE(copy);
  // The runs must describe the picture that is drawn, so the stretched copy gets its own; those of
  // art have other widths and rows.
  const pixel_ops::AlphaRuns copyRuns = pixel_ops::FindAlphaRuns(copy.get());
  ASSERT_TRUE(pixel_ops::StretchBlit(copy.get(), SDL_Rect{0, 0, dst.w, dst.h}, fromCopy.get(), dst,
                                     SDL_Rect{0, 0, kW, kH}, rule, tint, &copyRuns));
  for (SDL_Surface* drawn : {ours.get(), withRuns.get(), fromCopy.get()}) {
    int differing = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (At(sdlFrame.get(), x, y) != At(drawn, x, y)) {
          // Only the first differing pixel is reported in full, since one wrong rule can change
          // thousands; the rest are just counted for the check below.
          if (differing++ == 0)
            ADD_FAILURE() << c.name
                          << (drawn == ours.get()       ? ""
                              : drawn == withRuns.get() ? " (runs)"
                                                        : " (stretched copy)")
                          << " seed " << seed << ": first at " << x << "," << y << " SDL "
                          << std::hex << At(sdlFrame.get(), x, y) << " ours " << At(drawn, x, y);
        }
    EXPECT_EQ(differing, 0) << c.name;
  }
}

// Each row gives name, opaque, tinted, sameSize, clearFrame and dst, then src where the default
// part will not do. The rows cover own size, shrunk, grown and cut off by the frame's edges,
// because rounding and the choice of rule differ between these.
TEST(StretchBlit, DrawsWhatSdlsSoftwareRendererDraws) {
  const Case cases[] = {
      {"blended at its size", false, false, true, false, {20, 30, 0, 0}},
      {"blended at its size, half off the frame", false, false, true, false, {180, -10, 0, 0}},
      {"blended shrunk inside the frame", false, false, false, false, {30, 20, 33, 21}},
      {"blended grown inside the frame", false, false, false, false, {10, 10, 97, 80}},
      {"blended grown past the edges", false, false, false, false, {-30, 90, 150, 110}},
      {"blended stretched wider than the frame", false, false, false, false, {-50, 40, 320, 61}},
      {"opaque at its size", true, false, true, false, {5, 5, 0, 0}},
      {"opaque stretched inside", true, false, false, false, {40, 40, 77, 30}},
      {"opaque stretched past the edge", true, false, false, false, {150, 120, 90, 70}},
      {"tinted at its size", false, true, true, false, {60, 60, 0, 0}},
      {"tinted stretched inside", false, true, false, false, {12, 14, 55, 44}},
      {"tinted stretched past the edge", false, true, false, false, {-20, -20, 90, 90}},
      {"opaque faded", true, true, false, false, {70, 10, 60, 60}},
      {"over a frame with clear pixels", false, false, false, true, {-10, 30, 130, 50}},
      {"shrunk over a frame with clear pixels", false, false, false, true, {10, 30, 30, 20}},
      // A full-screen fade: one pixel of a plain picture over the whole frame.
      {"one pixel faded over the frame", true, true, false, false, {0, 0, 200, 150}, {7, 9, 1, 1}},
      {"grown many times over", false, false, false, false, {-5, -5, 210, 160}, {10, 10, 3, 4}},
      {"opaque grown many times over", true, false, false, false, {0, 0, 200, 150}, {1, 2, 4, 30}},
      {"tinted grown many times", false, true, false, true, {-40, 20, 300, 90}, {20, 6, 5, 3}},
      // Up to the picture's last column, which no blit may read past.
      {"grown from the right edge", false, false, false, false, {7, 9, 101, 70}, {30, 5, 34, 29}},
      {"opaque grown from the right edge",
       true,
       false,
       false,
       false,
       {0, 3, 150, 40},
       {21, 0, 43, 48}},
  };
  // The seed decides picture, frame and tint together, so a failure can be repeated from the case
  // name and the seed in its message.
  for (const Case& c : cases)
    for (std::uint32_t seed = 1; seed <= 6; ++seed) ExpectSameAsSdl(c, seed);
}

TEST(StretchBlit, RunRuleMatchesSdlsRunLengthBlit) {
  std::mt19937 rng(11);
  SurfacePtr art = Picture(rng, 97, 61, false);
  SurfacePtr sdlFrame = Argb(120, 80);
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x) At(sdlFrame.get(), x, y) = static_cast<std::uint32_t>(rng());
  SurfacePtr ours(SDL_DuplicateSurface(sdlFrame.get()));
  // The run-length form replaces a surface's plain pixels once it has been encoded, so a duplicate
  // is encoded and art stays readable for StretchBlit.
  SurfacePtr encoded(SDL_DuplicateSurface(art.get()));
  SDL_SetSurfaceBlendMode(encoded.get(), SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceRLE(encoded.get(), 1);
  // SDL_BlitSurface writes the clipped rectangle back into this variable, which is why the
  // StretchBlit call spells the numbers out again. The picture loses 7 rows at the top (y = -7)
  // and 7 columns at the right (30 + 97 = 127 against 120).
  SDL_Rect at{30, -7, 97, 61};
  SDL_BlitSurface(encoded.get(), nullptr, sdlFrame.get(), &at);
  ASSERT_TRUE(pixel_ops::StretchBlit(art.get(), SDL_Rect{0, 0, 97, 61}, ours.get(),
                                     SDL_Rect{30, -7, 97, 61}, SDL_Rect{0, 0, 120, 80},
                                     BlitRule::BlendRun));
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 120; ++x)
      ASSERT_EQ(At(sdlFrame.get(), x, y), At(ours.get(), x, y)) << x << "," << y;
}

TEST(StretchBlit, TouchesNothingOutsideTheClipAndSamplesAsIfUnclipped) {
  std::mt19937 rng(3);
  SurfacePtr art = Picture(rng, 64, 48, true);
  SurfacePtr whole = Argb(100, 100), clipped = Argb(100, 100);
  SDL_FillRect(whole.get(), nullptr, 0xFF102030u);
  SDL_FillRect(clipped.get(), nullptr, 0xFF102030u);
  // The clip lies wholly inside dst, which spans columns -7 to 83 and rows 3 to 72. Sampling that
  // started afresh at the clip's corner instead of at dst's would pick other source pixels and
  // fail.
  const SDL_Rect src{0, 0, 64, 48}, dst{-7, 3, 91, 70}, clip{20, 25, 30, 31};
  ASSERT_TRUE(
      pixel_ops::StretchBlit(art.get(), src, whole.get(), dst, {0, 0, 100, 100}, BlitRule::Copy));
  ASSERT_TRUE(pixel_ops::StretchBlit(art.get(), src, clipped.get(), dst, clip, BlitRule::Copy));
  for (int y = 0; y < 100; ++y) {
    for (int x = 0; x < 100; ++x) {
      const bool in = x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
      ASSERT_EQ(At(clipped.get(), x, y), in ? At(whole.get(), x, y) : 0xFF102030u) << x << "," << y;
    }
  }
}

// Drawing mirrored gives what drawing a mirrored copy gives, stretched or not, at every rule.
TEST(StretchBlit, MirroredIsTheMirroredCopyDrawn) {
  std::mt19937 rng(8);
  SurfacePtr art = Picture(rng, 64, 48, false);
  SurfacePtr mirrored = pixel_ops::MirroredX(art.get());
  const SDL_Rect src{5, 3, 40, 30};
  // Column x of the picture becomes 63 - x in the mirrored one, so columns 5 to 44 turn into 19 to
  // 58, and the part starts at 64 - 45 = 19.
  const SDL_Rect mirroredSrc{64 - (src.x + src.w), src.y, src.w, src.h};
  // In turn: the part's own size, grown and cut off at the left edge, and shrunk.
  for (const SDL_Rect dst :
       {SDL_Rect{10, 10, 40, 30}, SDL_Rect{-12, 20, 77, 52}, SDL_Rect{30, 5, 23, 17}}) {
    for (const BlitRule rule :
         {BlitRule::Copy, BlitRule::Blend, BlitRule::BlendRun, BlitRule::BlendExact}) {
      // Frame a is the reference, drawn from the mirrored picture; b uses the mirror flag of
      // StretchBlit, and c a stretched copy that was mirrored while being made.
      SurfacePtr a = Argb(100, 80), b = Argb(100, 80), c = Argb(100, 80);
      for (SDL_Surface* frame : {a.get(), b.get(), c.get()})
        SDL_FillRect(frame, nullptr, 0xFF336699u);
      ASSERT_TRUE(
          pixel_ops::StretchBlit(mirrored.get(), mirroredSrc, a.get(), dst, {0, 0, 100, 80}, rule));
      ASSERT_TRUE(pixel_ops::StretchBlit(art.get(), src, b.get(), dst, {0, 0, 100, 80}, rule, {},
                                         nullptr, true));
      // A mirrored stretched copy, drawn at its own size.
      SurfacePtr copy = pixel_ops::StretchedCopy(art.get(), src, dst.w, dst.h, true);
      ASSERT_TRUE(copy);
      ASSERT_TRUE(pixel_ops::StretchBlit(copy.get(), {0, 0, dst.w, dst.h}, c.get(), dst,
                                         {0, 0, 100, 80}, rule));
      for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x) {
          ASSERT_EQ(At(a.get(), x, y), At(b.get(), x, y))
              << x << "," << y << " rule " << static_cast<int>(rule) << " dst w " << dst.w;
          ASSERT_EQ(At(a.get(), x, y), At(c.get(), x, y))
              << x << "," << y << " rule " << static_cast<int>(rule) << " dst w " << dst.w
              << " (copy)";
        }
    }
  }
}

TEST(PixelOps, ToArgbConvertsDecodedPixelsWhereTheyLie) {
  std::mt19937 rng(2);
  SurfacePtr abgr(SDL_CreateRGBSurfaceWithFormat(0, 13, 7, 32, SDL_PIXELFORMAT_ABGR8888));
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x) At(abgr.get(), x, y) = static_cast<std::uint32_t>(rng());
  // Made before the move, since ToArgb takes the surface over and rewrites its pixels in place.
  // This separate conversion is what the result is checked against.
  SurfacePtr copied = pixel_ops::ConvertedToArgb(abgr.get());
  // The address has to be noted now: after the move abgr is null.
  void* memory = abgr->pixels;
  SurfacePtr converted = pixel_ops::ToArgb(std::move(abgr));
  ASSERT_NE(converted, nullptr);
  EXPECT_EQ(converted->format->format, SDL_PIXELFORMAT_ARGB8888);
  EXPECT_EQ(converted->pixels, memory);  // no second copy of the picture
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 13; ++x) EXPECT_EQ(At(converted.get(), x, y), At(copied.get(), x, y));
  // Other layouts are copied.
  SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24));
  SDL_FillRect(rgb.get(), nullptr, SDL_MapRGB(rgb->format, 10, 20, 30));
  SurfacePtr fromRgb = pixel_ops::ToArgb(std::move(rgb));
  ASSERT_NE(fromRgb, nullptr);
  // 10, 20 and 30 are 0A, 14 and 1E in hex; RGB24 has no alpha, so the result must be fully
  // opaque.
  EXPECT_EQ(At(fromRgb.get(), 3, 3), 0xFF0A141Eu);
}

// Each call has one thing wrong: the target's format, the picture's format, or a source part that
// runs to 12 in a picture 8 wide and high.
TEST(StretchBlit, RefusesOtherFormatsAndRectanglesOutsideThePicture) {
  SurfacePtr art = Argb(8, 8);
  SurfacePtr rgb565(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 16, SDL_PIXELFORMAT_RGB565));
  SurfacePtr frame = Argb(8, 8);
  EXPECT_FALSE(pixel_ops::StretchBlit(art.get(), {0, 0, 8, 8}, rgb565.get(), {0, 0, 8, 8},
                                      {0, 0, 8, 8}, BlitRule::Copy));
  EXPECT_FALSE(pixel_ops::StretchBlit(rgb565.get(), {0, 0, 8, 8}, frame.get(), {0, 0, 8, 8},
                                      {0, 0, 8, 8}, BlitRule::Copy));
  EXPECT_FALSE(pixel_ops::StretchBlit(art.get(), {4, 4, 8, 8}, frame.get(), {0, 0, 8, 8},
                                      {0, 0, 8, 8}, BlitRule::Copy));
}

}  // namespace
}  // namespace engine
