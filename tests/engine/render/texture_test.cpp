#include <gtest/gtest.h>

#include "engine/render/texture.hpp"
#include "tests/engine/render/offscreen_fixture.hpp"

namespace engine {
namespace {

using namespace engine::testing;

std::uint32_t PixelOf(const Texture& t, int x, int y) {
  const SDL_Surface* s = t.surface();
  return static_cast<const std::uint32_t*>(s->pixels)[y * s->pitch / 4 + x];
}

TEST(TextureTest, VariantsAreScaledMirroredAndGreyedOnce) {
  auto t = Texture::FromSurface(SplitSurface(128, 64, kRed, kGreen), "split");
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->opaque());
  EXPECT_EQ(&t->Variant(1, false, false), t.get());

  const Texture& small = t->Variant(0.5625f, false, false);  // 72 of 128 pixels per unit
  EXPECT_EQ(small.width(), 72);
  EXPECT_EQ(small.height(), 36);
  EXPECT_EQ(PixelOf(small, 5, 5), kRed);
  EXPECT_EQ(PixelOf(small, 66, 30), kGreen);
  EXPECT_EQ(&t->Variant(0.5625f, false, false), &small);  // made once

  const Texture& mirrored = t->Variant(1, true, false);
  EXPECT_TRUE(mirrored.flippedX());
  EXPECT_EQ(PixelOf(mirrored, 5, 5), kGreen);
  EXPECT_EQ(PixelOf(mirrored, 120, 5), kRed);

  const Texture& grey = t->Variant(1, false, true);
  const std::uint32_t g = PixelOf(grey, 5, 5);
  EXPECT_EQ((g >> 16) & 255, g & 255);
  EXPECT_EQ((g >> 8) & 255, g & 255);
}

TEST(TextureTest, ScalingKeepsTransparentEdgesFromDarkening) {
  // A white square on transparent black: a plain average would grey the edge.
  SurfacePtr s = SolidSurface(64, 64, 0x00000000u);
  SDL_Rect inner{16, 16, 32, 32};
  SDL_FillRect(s.get(), &inner, kWhite);
  auto t = Texture::FromSurface(std::move(s), "dot");
  EXPECT_FALSE(t->opaque());
  const Texture& v = t->Variant(0.25f, false, false);
  ASSERT_EQ(v.width(), 16);
  for (int x = 0; x < 16; ++x) {
    const std::uint32_t p = PixelOf(v, x, 8);
    if ((p >> 24) == 0) continue;
    EXPECT_GE(p & 255, 250u) << x;  // colour stays white where there is any coverage
  }
}

TEST(TextureTest, ReplacedPixelsRenewVariants) {
  auto t = Texture::FromSurface(SolidSurface(8, 8, kRed), "text");
  const std::uint32_t v1 = t->version();
  EXPECT_EQ(PixelOf(t->Variant(2, false, false), 0, 0), kRed);
  t->Replace(SolidSurface(4, 4, kBlue));
  EXPECT_GT(t->version(), v1);
  EXPECT_EQ(t->width(), 4);
  const Texture& v = t->Variant(2, false, false);
  EXPECT_EQ(v.width(), 8);
  EXPECT_EQ(PixelOf(v, 0, 0), kBlue);
}

TEST(TextureTest, UploadsDieQuietlyWithTheirTarget) {
  auto t = Texture::FromSurface(SolidSurface(8, 8, kRed), "x");
  {
    OffscreenTarget target(16, 16);
    ASSERT_TRUE(target.ok());
    EXPECT_NE(t->TextureFor(target), nullptr);
    EXPECT_EQ(t->TextureFor(target), t->TextureFor(target));
  }  // the renderer frees the upload; the texture must not free it again
  OffscreenTarget other(16, 16);
  EXPECT_NE(t->TextureFor(other), nullptr);
}

TEST(TextureTest, QuantisedScalesIgnoreFloatNoise) {
  EXPECT_EQ(Texture::QuantiseScale(0.56250001f), Texture::QuantiseScale(0.5624999f));
  EXPECT_EQ(Texture::QuantiseScale(-1), 1);
  EXPECT_EQ(Texture::QuantiseScale(1000), 8);
}

}  // namespace
}  // namespace engine
