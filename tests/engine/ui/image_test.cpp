#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <memory>
#include <string>

#include "engine/render/sprite_atlas.hpp"
#include "engine/ui/image.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine {
namespace {

using namespace engine::testing;

// An interface atlas of see-through, solid and faint pixels, drawn at its own size (one
// interface unit per pixel on this 1280x720 screen).
class ImageTest : public UiTest {
 protected:
  ImageTest() {
    render_.SetTarget(&target_);
    SurfacePtr s = SolidSurface(256, 128, 0);
    auto* px = static_cast<std::uint32_t*>(s->pixels);
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 256; ++x)
        if ((x / 8 + y / 8) % 3 != 0)
          px[y * s->pitch / 4 + x] =
              (y < 64 ? 0xFF000000u : 0x80000000u) | static_cast<std::uint32_t>(x * 4 + y * 512);
    whole_ = Texture::FromSurface(std::move(s), "whole");
    std::filesystem::create_directories(dir_.path() / "Art");
    png_ = dir_.path() / "Art" / "Menu.png";
    IMG_SavePNG(whole_->surface(), png_.string().c_str());
    dir_.Write("Art/Menu.json", R"({"image": "Menu.png",
      "sprites": {"Button": {"x": 0, "y": 0, "w": 64, "h": 32},
                  "Banner": {"x": 100, "y": 60, "w": 120, "h": 50},
                  "Icon": {"x": 200, "y": 8, "w": 40, "h": 40}}})");
    std::string error;
    atlas_ = SpriteAtlas::Load(dir_.path() / "Art/Menu.json", "Art/Menu", &error);
    EXPECT_NE(atlas_, nullptr) << error;
  }
  ~ImageTest() override { render_.SetTarget(nullptr); }

  // The same sprite drawn from the whole picture, as any sprite not from an atlas is.
  std::shared_ptr<Sprite> FromWhole(const std::string& name) const {
    const Sprite& s = *atlas_->Find(name);
    return Sprite::Create(whole_, &s.rect, s.pivot, s.pixelsPerUnit);
  }
  std::vector<std::uint32_t> Frame() {
    UiTest::Frame();
    std::vector<std::uint32_t> pixels;
    for (int y = 200; y < 520; y += 3)
      for (int x = 400; x < 880; ++x) pixels.push_back(target_.PixelAt(x, y));
    return pixels;
  }

  TempFolder dir_;
  std::filesystem::path png_;
  std::shared_ptr<Texture> whole_;
  std::shared_ptr<SpriteAtlas> atlas_;
  OffscreenTarget target_{1280, 720};
};

// A screen shows a few sprites of a big atlas: each sprite in use gets its own pixels and the
// atlas is kept only packed; a page shown later (its image made then) is cut from the packed
// copy without reading the file again. Every frame is the one drawn from the whole picture.
TEST_F(ImageTest, AnAtlasAtItsOwnSizeKeepsOnlyTheSpritesInUseAndDrawsTheSame) {
  ASSERT_NE(atlas_, nullptr);
  Image& button = Panel("Button", {-100, 50}, {64, 32});
  Image& stretched = Panel("Stretched", {100, 50}, {90, 47});  // drawn a little bigger
  GameObject& page = Element("Page", {0, -60}, {10, 10});
  Image& banner = Panel("Banner", {0, 0}, {120, 50}, &page);
  page.SetActive(false);  // a page not shown yet
  auto show = [&](bool fromAtlas) {
    button.sprite = fromAtlas ? atlas_->Find("Button") : FromWhole("Button");
    stretched.sprite = fromAtlas ? atlas_->Find("Button") : FromWhole("Button");
    banner.sprite = fromAtlas ? atlas_->Find("Banner") : FromWhole("Banner");
  };
  show(false);
  const auto expected = Frame();
  EXPECT_EQ(Frame(), expected);
  show(true);
  EXPECT_EQ(Frame(), expected);
  EXPECT_EQ(Frame(), expected);
  EXPECT_NE(atlas_->Find("Button")->piece, nullptr);
  EXPECT_NE(atlas_->Find("Banner")->piece, nullptr);  // held by the page, cut beforehand
  EXPECT_EQ(atlas_->Find("Icon")->piece, nullptr);    // in no image
  EXPECT_FALSE(atlas_->texture()->pixelsLoaded());
  EXPECT_TRUE(atlas_->texture()->packed());

  std::filesystem::remove(png_);
  page.SetActive(true);
  Image& icon = Panel("Icon", {200, -100}, {40, 40});  // a dialog opened now
  show(false);
  icon.sprite = FromWhole("Icon");
  const auto later = Frame();
  show(true);
  icon.sprite = atlas_->Find("Icon");
  EXPECT_EQ(Frame(), later);
  EXPECT_EQ(Frame(), later);
  EXPECT_NE(atlas_->Find("Icon")->piece, nullptr);
  EXPECT_EQ(atlas_->texture()->decodeError(), "");
  EXPECT_FALSE(atlas_->texture()->pixelsLoaded());
}

}  // namespace
}  // namespace engine
