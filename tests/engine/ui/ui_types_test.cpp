/*
 * Checks that component fields can be set, read and called by name through the engine's type
 * registry, with JSON values. The fixture registers the render and interface types and writes a
 * small sprite sheet to a temporary folder, which the resource resolver then serves. Tests write
 * through Set and look at the C++ member, or read back through Get. Refused values and unknown
 * assets are covered too.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include "engine/core/type_registry.hpp"
#include "engine/render/render_types.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_types.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine {
namespace {

using namespace engine::testing;

// Fields as prefab data and the driver set and read them, by name and as JSON.
class UiTypesTest : public UiTest {
 protected:
  UiTypesTest() {
    RegisterRenderTypes(engine_.types());
    RegisterUiTypes(engine_.types());
    SurfacePtr image = SolidSurface(64, 64, kRed);
    std::filesystem::create_directories(dir_.path() / "Art");
    IMG_SavePNG(image.get(), (dir_.path() / "Art/Hud.png").string().c_str());
    // Coin is a 32x16 part of the 64x64 image, so its size tells it from the whole sheet.
    dir_.Write("Art/Hud.json",
               R"({"image": "Hud.png", "sprites": {"Coin": {"x": 0, "y": 0, "w": 32, "h": 16}}})");
    render_.SetResourceResolver(FolderResolver(dir_.path()));
  }
  // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own
  // checks.
  void Set(GameObject& go, std::string_view field, const Value& v) {
    std::string error;
    ASSERT_TRUE(engine_.types().SetField(go, field, v, FieldContext{}, error))
        << field << ": " << error;
  }
  Value Get(const Component& c, std::string_view field) {
    auto v = engine_.types().GetField(c, field, FieldContext{});
    // An unknown field gives a marker value, so the caller's comparison fails instead of reading
    // an empty result.
    return v ? *v : Value("<none>");
  }
  TempFolder dir_;
};

TEST_F(UiTypesTest, InterfaceFieldsAreSetAndReadByName) {
  Image& img = Panel("Icon", {0, 0}, {10, 10});
  Set(img.gameObject(), "sprite", "Art/Hud#Coin");
  // Must stop the test here if the sprite is missing, since the native size below comes from it.
  ASSERT_NE(img.sprite, nullptr);
  EXPECT_EQ(Get(img, "sprite"), "Art/Hud#Coin");
  std::string error;
  ASSERT_TRUE(engine_.types().Call(img, "SetNativeSize", {}, FieldContext{}, error)) << error;
  // The panel was made 10x10; the call takes the sprite's 32x16 instead.
  EXPECT_EQ(img.rectTransform().size(), (Vec2{32, 16}));
  Set(img.gameObject(), "fillAmount", 3);
  // The registry route limits the value: 3 is accepted but stored as 1.
  EXPECT_EQ(img.fillAmount, 1);
  Set(img.gameObject(), "type", "Filled");
  EXPECT_EQ(img.type, Image::Type::Filled);
  Set(img.gameObject(), "material", "UI/Grey");
  EXPECT_TRUE(img.material && img.material->grey());
  // The prefix picks another component of the same object; the plain names above found their field
  // without one. Get is handed the component itself, so it needs no prefix.
  Set(img.gameObject(), "RectTransform.anchoredPosition", Value::array({12, -30}));
  EXPECT_EQ(img.rectTransform().anchoredPosition(), (Vec2{12, -30}));
  EXPECT_EQ(Get(img.rectTransform(), "anchoredPosition"), Value::array({12.0f, -30.0f}));

  Text& t = Element("Label", {0, 0}, {100, 30}).AddComponent<Text>();
  Set(t.gameObject(), "text", "x5");
  Set(t.gameObject(), "alignment", "MiddleCenter");
  EXPECT_EQ(t.text(), "x5");
  EXPECT_EQ(t.alignment, TextAnchor::MiddleCenter);

  Button& b = Panel("Play", {0, 0}, {50, 50}).gameObject().AddComponent<Button>();
  Set(b.gameObject(), "interactable", false);
  EXPECT_FALSE(b.IsInteractable());
}

TEST_F(UiTypesTest, BadValuesAreRefusedAndLeaveTheFieldAlone) {
  Image& img = Panel("Icon", {0, 0}, {10, 10});
  std::string error;
  // An unknown enum name or a value of the wrong kind makes SetField return false.
  EXPECT_FALSE(engine_.types().SetField(img.gameObject(), "type", "Tiled", FieldContext{}, error));
  EXPECT_EQ(img.type, Image::Type::Simple);
  EXPECT_FALSE(
      engine_.types().SetField(img.gameObject(), "fillAmount", "lots", FieldContext{}, error));
  // Unknown asset names behave differently: Set still expects success, and the field ends up null.
  Set(img.gameObject(), "material", "No/Such");  // logged; the image stays plain
  EXPECT_EQ(img.material, nullptr);
  // The sheet exists here; only the sprite after the # is unknown.
  Set(img.gameObject(), "sprite", "Art/Hud#Nope");
  EXPECT_EQ(img.sprite, nullptr);
}

TEST_F(UiTypesTest, WorldRendererFieldsAreSetByName) {
  GameObject& bg = engine_.CreateGameObject("Background");
  auto& r = bg.AddComponent<SpriteRenderer>();
  // Without a # the name stands for the image as a whole, not for one of its sprites.
  Set(bg, "sprite", "Art/Hud");
  Set(bg, "sortingOrder", -5);
  Set(bg, "textureOffset", Value::array({0.25, 0}));
  ASSERT_NE(r.sprite, nullptr);
  EXPECT_EQ(r.sortingOrder, -5);
  // The offset is set by the renderer's field name but is stored in its material.
  EXPECT_EQ(r.material().mainTextureOffset, (Vec2{0.25f, 0}));
  // Read before any frame has run.
  EXPECT_EQ(Get(r, "isVisible"), false);
}

}  // namespace
}  // namespace engine
