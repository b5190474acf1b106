#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/render/pixel_ops.hpp"

namespace game {
namespace {

// The shipped art is solid where it is drawn solid: pixels a shade short of opaque (248-254)
// let the layer behind show faintly and are blended instead of copied on every frame. Only
// the soft edges of pictures kept in full colour come close to it.
TEST(ArtAlphaTest, SolidArtIsFullyOpaque) {
  const std::filesystem::path art = BRAMBLIX_SOURCE_DIR "/assets/Art";
  int pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(art)) {
    if (entry.path().extension() != ".png") continue;
    ++pictures;
    engine::SurfacePtr pixels =
        engine::pixel_ops::ToArgb(engine::SurfacePtr(IMG_Load(entry.path().string().c_str())));
    ASSERT_NE(pixels, nullptr) << entry.path() << ": " << IMG_GetError();
    long drawn = 0, nearlySolid = 0;
    for (int y = 0; y < pixels->h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(pixels->pixels) + y * pixels->pitch);
      for (int x = 0; x < pixels->w; ++x) {
        const std::uint32_t a = row[x] >> 24;
        drawn += a != 0;
        nearlySolid += a >= 248 && a < 255;
      }
    }
    EXPECT_LE(nearlySolid * 100, std::max(drawn, 1L))
        << std::filesystem::relative(entry.path(), art) << ": " << nearlySolid << " of " << drawn
        << " drawn pixels are nearly but not quite opaque";
  }
  EXPECT_GT(pictures, 0);
}

}  // namespace
}  // namespace game
