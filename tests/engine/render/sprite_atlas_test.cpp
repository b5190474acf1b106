/*
 * Checks that a sprite sheet described by JSON loads into named sprites, that broken descriptions
 * are refused with a reason, and that a library finds sprites by reference. The fixture writes a
 * real picture and its JSON into a temporary folder before each test. Two tests load that data
 * through SpriteAtlas directly, while the last goes through SpriteLibrary, whose resolver must be
 * set before lookups.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/render/sprite_atlas.hpp"
#include "engine/render/sprite_library.hpp"
#include "tests/engine/render/offscreen_fixture.hpp"

namespace engine {
namespace {

using namespace engine::testing;

class SpriteAtlasTest : public ::testing::Test {
 protected:
  SpriteAtlasTest() {
    SurfacePtr image = SplitSurface(256, 128, kRed, kGreen);
    // The folder has to exist first, since IMG_SavePNG creates no directories.
    std::filesystem::create_directories(dir_.path() / "Art");
    IMG_SavePNG(image.get(), (dir_.path() / "Art" / "Hud.png").string().c_str());
    // Gem ends exactly on the picture's edges (128+128=256, 64+64=128) and must still fit; TooBig
    // would end at 200+100=300, past the width of 256.
    dir_.Write("Art/Hud.json", R"({"image": "Hud.png", "pixelsPerUnit": 100,
      "sprites": {"Coin": {"x": 0, "y": 0, "w": 64, "h": 32, "pivotX": 0.5, "pivotY": 0},
                  "Gem": {"x": 128, "y": 64, "w": 128, "h": 64},
                  "TooBig": {"x": 200, "y": 0, "w": 100, "h": 10}}})");
  }
  TempFolder dir_;
};

TEST_F(SpriteAtlasTest, SpritesCarryTheirRectanglePivotAndScale) {
  std::string error;
  std::vector<std::string> warnings;
  auto atlas = SpriteAtlas::Load(dir_.path() / "Art/Hud.json", "Art/Hud", &error, &warnings);
  ASSERT_NE(atlas, nullptr) << error;
  auto coin = atlas->Find("Coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->rect, (Rect{0, 0, 64, 32}));
  EXPECT_EQ(coin->pivot, (Vec2{0.5f, 0}));
  // 64 and 32 pixels at 100 pixels per unit give 0.64 by 0.32.
  EXPECT_EQ(coin->worldSize(), (Vec2{0.64f, 0.32f}));
  EXPECT_EQ(coin->path, "Art/Hud#Coin");
  // Gem's entry gives no pivot, so the centre is expected as the default.
  EXPECT_EQ(atlas->Find("Gem")->pivot, (Vec2{0.5f, 0.5f}));
  // The sprite that does not fit is left out, with a reason.
  EXPECT_EQ(atlas->Find("TooBig"), nullptr);
  // Stops the test here if the list is empty, because the next line indexes it.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("TooBig"), std::string::npos);
}

TEST_F(SpriteAtlasTest, BrokenDataFilesAreRefusedWithAReason) {
  struct Case {
    const char* what;
    const char* json;
    const char* reason;
  };
  // The reason is matched as a part of the error text, so the rest of the wording may change.
  const Case cases[] = {
      {"not JSON", "{\"image\": ", "not a JSON object"},
      {"no image", R"({"sprites": {}})", "\"image\" is missing"},
      {"image outside the folder", R"({"image": "../secret.png", "sprites": {}})", "may not leave"},
      {"absolute image", R"({"image": "/etc/passwd", "sprites": {}})", "relative"},
      {"missing image", R"({"image": "Nope.png", "sprites": {}})", "cannot read image"},
      {"bad scale", R"({"image": "Hud.png", "pixelsPerUnit": 0, "sprites": {}})", "positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.Write("Art/Bad.json", c.json);
    std::string error;
    EXPECT_EQ(SpriteAtlas::Load(dir_.path() / "Art/Bad.json", "Art/Bad", &error), nullptr);
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST_F(SpriteAtlasTest, LibraryFindsSpritesByReferenceAndLogsMissingOnesOnce) {
  Log log(LogLevel::Info, false);
  SpriteLibrary library(log);
  library.SetResolver(FolderResolver(dir_.path()));
  auto coin = library.Find("Art/Hud#Coin");
  ASSERT_NE(coin, nullptr);
  // Asking again must return the very same sprite object, not an equal copy.
  EXPECT_EQ(library.Find("Art/Hud#Coin"), coin);
  auto picture = library.Find("Art/Hud");  // the whole picture
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->rect, (Rect{0, 0, 256, 128}));
  EXPECT_EQ(library.Find("Art/Hud#Nothing"), nullptr);
  EXPECT_EQ(library.Find("Art/Hud#Nothing"), nullptr);
  EXPECT_EQ(library.Find("Art/Missing#X"), nullptr);
  EXPECT_EQ(library.Find("../outside#X"), nullptr);
  int errors = 0;
  for (const auto& line : log.LastLines(20))
    if (line.find("ERROR") != std::string::npos || line.find("Error") != std::string::npos)
      ++errors;
  // Four failed lookups but three distinct references: the repeated "Art/Hud#Nothing" counts once.
  EXPECT_EQ(errors, 3);
}

}  // namespace
}  // namespace engine
