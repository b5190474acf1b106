#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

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

// A stretch asked for again is drawn from a copy made then; one asked for once (a picture
// being resized) and big ones are not copied; new pixels make new copies.
TEST(TextureTest, StretchedCopiesAreMadeForStretchesDrawnAgain) {
  auto t = Texture::FromSurface(SplitSurface(64, 32, kRed, kGreen), "split");
  const SDL_Rect left{0, 0, 32, 32}, whole{0, 0, 64, 32};
  EXPECT_EQ(t->Stretched(left, 20, 20, false), nullptr);  // first time: noted only
  const Texture* copy = t->Stretched(left, 20, 20, false);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->width(), 20);
  EXPECT_EQ(copy->height(), 20);
  EXPECT_EQ(PixelOf(*copy, 10, 10), kRed);
  EXPECT_EQ(t->Stretched(left, 20, 20, false), copy);  // kept

  EXPECT_EQ(t->Stretched(whole, 30, 15, true), nullptr);
  const Texture* mirrored = t->Stretched(whole, 30, 15, true);
  ASSERT_NE(mirrored, nullptr);
  EXPECT_EQ(PixelOf(*mirrored, 2, 7), kGreen);
  EXPECT_EQ(PixelOf(*mirrored, 27, 7), kRed);

  for (int i = 0; i < 3; ++i) EXPECT_EQ(t->Stretched(whole, 640, 320, false), nullptr);  // big

  t->Replace(SolidSurface(64, 32, kBlue));
  EXPECT_EQ(t->Stretched(left, 20, 20, false), nullptr);
  const Texture* renewed = t->Stretched(left, 20, 20, false);
  ASSERT_NE(renewed, nullptr);
  EXPECT_EQ(PixelOf(*renewed, 10, 10), kBlue);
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

// A 64x32 PNG: red on the left, green on the right, clear in one corner.
std::filesystem::path WritePng(const TempFolder& dir, const std::string& name) {
  SurfacePtr s = SplitSurface(64, 32, kRed, kGreen);
  SDL_Rect corner{0, 0, 8, 8};
  SDL_FillRect(s.get(), &corner, 0);
  const auto file = dir.path() / name;
  EXPECT_EQ(IMG_SavePNG(s.get(), file.string().c_str()), 0);
  return file;
}

TEST(TextureTest, APngIsDecodedWhenItsPixelsAreFirstWanted) {
  TempFolder dir;
  std::string error;
  auto t = Texture::Load(WritePng(dir, "a.png"), "a", &error);
  ASSERT_NE(t, nullptr) << error;
  EXPECT_EQ(t->width(), 64);
  EXPECT_EQ(t->height(), 32);
  EXPECT_FALSE(t->pixelsLoaded());  // a headless run that draws nothing never decodes
  EXPECT_FALSE(t->opaque());
  EXPECT_TRUE(t->pixelsLoaded());
  EXPECT_EQ(PixelOf(*t, 40, 20), kGreen);
  EXPECT_EQ(t->decodeError(), "");
}

TEST(TextureTest, TheFullSizeGoesOnceAVariantStandsForItAndComesBackTheSame) {
  TempFolder dir;
  auto t = Texture::Load(WritePng(dir, "a.png"), "a", nullptr);
  ASSERT_NE(t, nullptr);
  const Texture& small = t->Variant(0.5f, false, false);
  EXPECT_EQ(small.width(), 32);
  EXPECT_EQ(PixelOf(small, 30, 10), kGreen);
  EXPECT_FALSE(t->pixelsLoaded());  // kept once, at the screen's scale
  EXPECT_EQ(&t->Variant(0.5f, false, false), &small);
  // Wanted at full size after all: read again, the same, and kept from then on.
  EXPECT_EQ(PixelOf(*t, 40, 20), kGreen);
  EXPECT_EQ(PixelOf(*t, 2, 2), 0u);
  const Texture& smaller = t->Variant(0.25f, false, false);
  EXPECT_EQ(smaller.width(), 16);
  EXPECT_TRUE(t->pixelsLoaded());
}

// Once the screen-scale variant has let the full size go, its mirrored and greyed copies are
// made from it: the same pixels as made from the full size, and the file is not read again (it
// is gone here, so a second read would draw the picture clear).
TEST(TextureTest, MirroredAndGreyedCopiesComeFromTheScaledOneWithoutReadingAgain) {
  struct Case {
    bool flipX, grey, greyFirst;  // greyFirst: the greyed variant is made before this one
  };
  for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{true, true, false},
                       Case{true, true, true}}) {
    SCOPED_TRACE(::testing::Message()
                 << "flip " << c.flipX << " grey " << c.grey << " after grey " << c.greyFirst);
    TempFolder dir;
    const auto file = WritePng(dir, "a.png");
    auto t = Texture::Load(file, "a", nullptr);
    ASSERT_NE(t, nullptr);
    SDL_Surface* full = IMG_Load(file.string().c_str());
    ASSERT_NE(full, nullptr);
    auto inMemory = Texture::FromSurface(SurfacePtr(full), "a");
    t->Variant(0.5f, false, false);
    ASSERT_FALSE(t->pixelsLoaded());
    std::filesystem::remove(file);
    if (c.greyFirst) t->Variant(0.5f, false, true);
    const Texture& made = t->Variant(0.5f, c.flipX, c.grey);
    const Texture& expected = inMemory->Variant(0.5f, c.flipX, c.grey);
    EXPECT_EQ(made.flippedX(), c.flipX);
    ASSERT_EQ(made.width(), expected.width());
    ASSERT_EQ(made.height(), expected.height());
    for (int y = 0; y < made.height(); ++y)
      for (int x = 0; x < made.width(); ++x)
        ASSERT_EQ(PixelOf(made, x, y), PixelOf(expected, x, y)) << x << "," << y;
    EXPECT_FALSE(t->pixelsLoaded());
    EXPECT_EQ(t->decodeError(), "");
  }
}

// What a texture says it holds follows what it makes and lets go.
TEST(TextureTest, FootprintCountsThePixelsHeldAndNoneOnceLetGo) {
  TempFolder dir;
  auto t = Texture::Load(WritePng(dir, "a.png"), "a", nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->footprint().total(), 0u);  // not read yet
  t->surface();
  EXPECT_GE(t->footprint().full, 64u * 32 * 4);
  const Texture& small = t->Variant(0.5f, false, false);
  Texture::Footprint f = t->footprint();
  EXPECT_EQ(f.full, 0u);  // let go for the variant
  EXPECT_GE(f.variants, 32u * 16 * 4);
  EXPECT_EQ(f.stretched + f.uploads, 0u);
  const SDL_Rect part{0, 0, 16, 16};
  small.Stretched(part, 20, 20, false);
  small.Stretched(part, 20, 20, false);
  {
    OffscreenTarget target(16, 16);
    ASSERT_TRUE(target.ok());
    ASSERT_NE(small.TextureFor(target), nullptr);
    f = t->footprint();
    EXPECT_EQ(f.stretched, 20u * 20 * 4);
    EXPECT_EQ(f.uploads, 32u * 16 * 4);
    EXPECT_EQ(f.total(), f.full + f.variants + f.stretched + f.uploads);
    EXPECT_TRUE(t->ReleaseIfIdle(1));
  }
  EXPECT_EQ(t->footprint().total(), 0u);
}

// Rows that packing treats differently: one colour, runs too short to pack, a run reaching the
// end, see-through and noisy pixels.
SurfacePtr PackingRows() {
  SurfacePtr s = SolidSurface(40, 6, kRed);
  auto* px = static_cast<std::uint32_t*>(s->pixels);
  const int stride = s->pitch / 4;
  for (int x = 0; x < 40; ++x) {
    px[1 * stride + x] = (x / 2) % 2 ? kGreen : kBlue;               // runs of two
    px[2 * stride + x] = x < 37 ? 0x80112233u + x : 0u;              // a run of three at the end
    px[3 * stride + x] = x % 3 == 0 ? 0u : 0xFF000000u | (x * 977);  // noise
    px[4 * stride + x] = x < 20 ? 0u : 0x40FFFFFFu;                  // clear, then faint
    px[5 * stride + x] = x == 39 ? kWhite : kBlack;                  // one odd pixel last
  }
  return s;
}

TEST(TextureTest, APackedFullSizeGivesItsPartsAndWholeWithoutTheFile) {
  TempFolder dir;
  const auto file = dir.path() / "rows.png";
  SurfacePtr original = PackingRows();
  ASSERT_EQ(IMG_SavePNG(original.get(), file.string().c_str()), 0);
  auto t = Texture::Load(file, "rows", nullptr);
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->Pack());  // nothing in memory to pack
  t->surface();
  const std::size_t fullBytes = t->footprint().full;
  ASSERT_TRUE(t->Pack());
  EXPECT_FALSE(t->pixelsLoaded());
  EXPECT_LT(t->footprint().full, fullBytes);
  std::filesystem::remove(file);  // from here on a read of the file would fail
  auto expect = [&](const Texture& got, const SDL_Rect& r) {
    ASSERT_EQ(got.width(), r.w);
    ASSERT_EQ(got.height(), r.h);
    const auto* want = static_cast<const std::uint32_t*>(original->pixels);
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x)
        ASSERT_EQ(PixelOf(got, x, y), want[(r.y + y) * original->pitch / 4 + r.x + x])
            << r.x << "," << r.y << " " << r.w << "x" << r.h << " at " << x << "," << y;
  };
  for (const SDL_Rect r : {SDL_Rect{0, 0, 40, 6}, SDL_Rect{1, 1, 3, 4}, SDL_Rect{36, 2, 4, 4},
                           SDL_Rect{39, 5, 1, 1}, SDL_Rect{19, 3, 2, 2}}) {
    auto piece = t->Cut(r);
    ASSERT_NE(piece, nullptr);
    expect(*piece, r);
    EXPECT_FALSE(piece->opaque());  // drawn as the whole is, blended
  }
  EXPECT_EQ(t->Cut(SDL_Rect{30, 0, 20, 2}), nullptr);  // outside the picture
  EXPECT_FALSE(t->pixelsLoaded());
  expect(*t, SDL_Rect{0, 0, 40, 6});  // the whole, unpacked
  EXPECT_EQ(t->decodeError(), "");
  // Pictures made in memory have no file to stand for: they are never packed.
  auto made = Texture::FromSurface(PackingRows(), "made");
  EXPECT_FALSE(made->Pack());
}

TEST(TextureTest, ArtNotDrawnForAWhileLetsItsPixelsGoAndIsReadAgainAlike) {
  TempFolder dir;
  auto t = Texture::Load(WritePng(dir, "a.png"), "a", nullptr);
  ASSERT_NE(t, nullptr);
  t->NoteDrawn(10);
  const Texture& before = t->Variant(0.5f, false, false);
  std::vector<std::uint32_t> pixels;
  for (int x = 0; x < before.width(); ++x) pixels.push_back(PixelOf(before, x, 3));
  EXPECT_FALSE(t->ReleaseIfIdle(10));  // drawn at frame 10: not idle before it
  EXPECT_TRUE(t->ReleaseIfIdle(11));
  EXPECT_FALSE(t->pixelsLoaded());
  EXPECT_FALSE(t->ReleaseIfIdle(11));  // nothing left to let go
  const Texture& after = t->Variant(0.5f, false, false);
  for (int x = 0; x < after.width(); ++x) EXPECT_EQ(PixelOf(after, x, 3), pixels[x]) << x;
  EXPECT_FALSE(t->pixelsLoaded());  // let go again once prepared, as at first
  // Pictures made in memory have nowhere to be read again from and stay.
  auto made = Texture::FromSurface(SolidSurface(8, 8, kRed), "made");
  EXPECT_FALSE(made->ReleaseIfIdle(1000));
  EXPECT_TRUE(made->pixelsLoaded());
}

TEST(TextureTest, ArtPreparedTogetherIsWhatDrawingEachWouldMake) {
  TempFolder dir;
  std::vector<std::shared_ptr<Texture>> together, alone;
  for (int i = 0; i < 6; ++i) {
    const auto file = WritePng(dir, "p" + std::to_string(i) + ".png");
    together.push_back(Texture::Load(file, "p", nullptr));
    alone.push_back(Texture::Load(file, "p", nullptr));
    ASSERT_TRUE(together.back() && alone.back());
  }
  // Several scales of one picture, a picture asked for twice, one at full size, one in greys.
  const std::vector<std::pair<float, bool>> wanted = {
      {0.5f, false}, {0.25f, false}, {0.5f, false}, {1.0f, false}, {0.5f, true}, {0.75f, false}};
  std::vector<Texture::Preparation> art;
  for (int i = 0; i < 6; ++i) {
    const auto [scale, grey] = wanted[static_cast<std::size_t>(i)];
    art.push_back({together[static_cast<std::size_t>(i)].get(), scale, grey});
    if (i == 0) art.push_back({together[0].get(), 0.25f, false});
    if (i == 2) art.push_back({together[2].get(), 0.5f, false});
  }
  for (const auto& p : art) EXPECT_TRUE(p.texture->NeedsPreparing(p.scale, p.grey));
  Texture::PrepareAll(art, 4);
  for (std::size_t k = 0; k < art.size(); ++k) {
    const Texture::Preparation& p = art[k];
    EXPECT_FALSE(p.texture->NeedsPreparing(p.scale, p.grey)) << k;
    const std::size_t i =
        static_cast<std::size_t>(std::find_if(together.begin(), together.end(),
                                              [&](const auto& t) { return t.get() == p.texture; }) -
                                 together.begin());
    const Texture& made = p.texture->Variant(p.scale, false, p.grey);
    const Texture& expected = alone[i]->Variant(p.scale, false, p.grey);
    ASSERT_EQ(made.width(), expected.width());
    ASSERT_EQ(made.height(), expected.height());
    for (int y = 0; y < made.height(); ++y)
      for (int x = 0; x < made.width(); ++x)
        ASSERT_EQ(PixelOf(made, x, y), PixelOf(expected, x, y)) << k << " at " << x << "," << y;
  }
  // As when drawn: the full size kept only where it is drawn at full size.
  EXPECT_FALSE(together[1]->pixelsLoaded());
  EXPECT_TRUE(together[3]->pixelsLoaded());
  Texture::PrepareAll(art, 4);  // nothing left to do
}

TEST(TextureTest, LoadRefusesFilesThatAreNoPngOrCutShort) {
  TempFolder dir;
  const auto good = WritePng(dir, "good.png");
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  dir.Write("cut.png", bytes.substr(0, bytes.size() / 2));
  dir.Write("text.png", "this is not a picture at all, only some words");
  dir.Write("tiny.png", "\x89PNG");
  for (const char* name : {"cut.png", "text.png", "tiny.png", "missing.png"}) {
    std::string error;
    EXPECT_EQ(Texture::Load(dir.path() / name, name, &error), nullptr) << name;
    EXPECT_NE(error.find(name), std::string::npos) << error;
  }
}

TEST(TextureTest, APartIsOpaqueOnlyWhenEveryPixelIsSolid) {
  // Left half solid red; the right half solid green with one pixel a shade see-through (as
  // art squeezed into a palette can come out).
  SurfacePtr pixels = SplitSurface(64, 32, kRed, kGreen);
  static_cast<std::uint32_t*>(pixels->pixels)[10 * pixels->pitch / 4 + 50] = 0xFE00FF00u;
  auto t = Texture::FromSurface(std::move(pixels), "parts");
  struct Case {
    SDL_Rect part;
    bool opaque;
    const char* what;
  };
  const Case cases[] = {
      {{0, 0, 32, 32}, true, "the solid half"},
      {{4, 4, 20, 10}, true, "inside it"},
      {{32, 0, 32, 32}, false, "the half with the see-through pixel"},
      {{48, 8, 8, 8}, false, "around that pixel"},
      {{32, 12, 32, 20}, true, "the rows below it"},
      {{0, 0, 64, 32}, false, "the whole picture"},
      {{60, 0, 8, 8}, false, "reaching past the edge"},
      {{0, 0, 0, 8}, false, "an empty part"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(t->RegionOpaque(c.part), c.opaque) << c.what;
    EXPECT_EQ(t->RegionOpaque(c.part), c.opaque) << c.what << ", asked again";
  }
  auto solid = Texture::FromSurface(SolidSurface(16, 16, kBlue), "solid");
  EXPECT_TRUE(solid->RegionOpaque({0, 0, 16, 16}));
  // New pixels: the answers are found again.
  t->Replace(SolidSurface(64, 32, 0x80FFFFFFu));
  EXPECT_FALSE(t->RegionOpaque({0, 0, 32, 32}));
}

TEST(TextureTest, QuantisedScalesIgnoreFloatNoise) {
  EXPECT_EQ(Texture::QuantiseScale(0.56250001f), Texture::QuantiseScale(0.5624999f));
  EXPECT_EQ(Texture::QuantiseScale(-1), 1);
  EXPECT_EQ(Texture::QuantiseScale(1000), 8);
}

}  // namespace
}  // namespace engine
