/*
 * Draws images, panels, masks and text into an offscreen frame and compares the resulting pixels,
 * sizes and raster counts with worked-out values. The fixture makes its own target the renderer's,
 * the tests build elements and run Frame, and At and Lit then read the pixels back. Changes to an
 * element show in the pixels only after another Frame. The rich text test at the end needs no
 * frame, as it looks at the parsed runs alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/texture.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_mask_2d.hpp"
#include "engine/ui/text.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine {
namespace {

using namespace engine::testing;

// Draws into an offscreen 1280x720 frame; interface point (x, y) from the centre is pixel
// (640 + x, 360 - y).
class GraphicTest : public UiTest {
 protected:
  GraphicTest() { render_.SetTarget(&target_); }
  // The target is a member of this class and is destroyed before the base fixture, so the renderer
  // must let go of it first.
  ~GraphicTest() override { render_.SetTarget(nullptr); }
  std::uint32_t At(float x, float y) const {
    // Screen rows grow downwards and interface y upwards, hence the minus: At(0, 30) reads pixel
    // (640, 330).
    return target_.PixelAt(static_cast<int>(640 + x), static_cast<int>(360 - y));
  }
  // Non-black pixels in a screen rectangle (pixels from the top left).
  int Lit(int x0, int y0, int x1, int y1) const {
    // The right and bottom bounds are left out, so Lit(700, 340, 741, 380) counts columns 700 to
    // 740 and rows 340 to 379.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (target_.PixelAt(x, y) != kBlack) ++n;
    return n;
  }
  OffscreenTarget target_{1280, 720};
};

TEST_F(GraphicTest, FilledImageShowsItsShareFromItsOrigin) {
  struct Case {
    const char* what;
    Image::FillMethod method;
    int origin;
    Vec2 lit, dark;  // points in the 200x100 image
  };
  const Case cases[] = {
      {"from the left", Image::FillMethod::Horizontal, 0, {-60, 0}, {60, 0}},
      {"from the right", Image::FillMethod::Horizontal, 1, {60, 0}, {-60, 0}},
      {"from the bottom", Image::FillMethod::Vertical, 0, {0, -30}, {0, 30}},
      {"from the top", Image::FillMethod::Vertical, 1, {0, 30}, {0, -30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Image& bar = Panel("Bar", {0, 0}, {200, 100});
    bar.sprite = SpriteOf(SolidSurface(200, 100, kGreen), 100);
    bar.type = Image::Type::Filled;
    bar.fillMethod = c.method;
    bar.fillOrigin = c.origin;
    // Half of 200 units is filled: from the left that is x -100 to 0, so -60 is green and 60 stays
    // black.
    bar.SetFillAmount(0.5f);
    Frame();
    EXPECT_EQ(At(c.lit.x, c.lit.y), kGreen);
    EXPECT_EQ(At(c.dark.x, c.dark.y), kBlack);
    // Without this the next case's bar would be drawn over the old one, whose lit half could show
    // where black is expected.
    engine_.DestroyImmediate(bar.gameObject());
  }
}

TEST_F(GraphicTest, NativeSizeIsThePicturesPixels) {
  Image& icon = Panel("Icon", {0, 0}, {10, 10});
  icon.sprite = SpriteOf(SolidSurface(64, 32, kRed), 128);
  icon.SetNativeSize();
  // The size follows the 64 by 32 surface, not the 10 by 10 the panel began with. Its right edge
  // is at x 32, so 30 is red and 34 is outside.
  EXPECT_EQ(icon.rectTransform().size(), (Vec2{64, 32}));
  Frame();
  EXPECT_EQ(At(30, 0), kRed);
  EXPECT_EQ(At(34, 0), kBlack);
}

TEST_F(GraphicTest, GreyMaterialGreysAnIcon) {
  Image& icon = Panel("Icon", {0, 0}, {64, 64});
  icon.sprite = SpriteOf(SolidSurface(64, 64, kRed), 100);
  icon.material = render_.materials().Find(MaterialLibrary::kGrey);
  Frame();
  const std::uint32_t p = At(0, 0);
  // Pixels are laid out as alpha, red, green, blue from the high byte down. Pure red has 255
  // against 0 here, so equal red and blue show that the material took the colour out.
  EXPECT_EQ((p >> 16) & 255, p & 255);
  EXPECT_NE(p, kBlack);
  icon.material = render_.materials().Find(MaterialLibrary::kDefault);
  Frame();
  EXPECT_EQ(At(0, 0), kRed);
}

TEST_F(GraphicTest, PlainPanelDarkensWhatIsBehindByItsAlpha) {
  Image& back = Panel("Back", {0, 0}, {400, 400});
  back.color = Color::White();
  Image& shade = Panel("Shade", {0, 0}, {200, 200});
  shade.color = Color{0, 0, 0, 220.0f / 256.0f};
  Frame();
  // White keeps 1 - 220/256, about 0.14, of its 255, which is 35.9 and within 2 of 0x22 (34).
  EXPECT_TRUE(Near(At(0, 0), 0xFF222222u, 2)) << std::hex << At(0, 0);
  EXPECT_EQ(At(150, 0), kWhite);
}

TEST_F(GraphicTest, CanvasGroupFadesEverythingUnderIt) {
  GameObject& dialog = Element("Dialog", {0, 0}, {300, 300});
  dialog.AddComponent<CanvasGroup>().alpha = 0.5f;
  Panel("Panel", {0, 0}, {200, 200}, &dialog).color = Color{1, 0, 0, 1};
  Frame();
  // The panel's own alpha is 1, so the halved red, 127.5 of 255, comes from the group on its
  // parent.
  EXPECT_TRUE(Near(At(0, 0), 0xFF800000u, 2)) << std::hex << At(0, 0);
}

TEST_F(GraphicTest, MaskClipsWhatLiesUnderIt) {
  Image& view = Panel("View", {0, 0}, {200, 100});
  // The view itself is see-through, yet its rectangle still clips: the child reaches x 300 but is
  // cut at 100.
  view.color = Color::Clear();
  view.gameObject().AddComponent<RectMask2D>();
  Panel("Wide", {0, 0}, {600, 50}, &view.gameObject()).color = Color{0, 0, 1, 1};
  Frame();
  EXPECT_EQ(At(90, 0), kBlue);
  EXPECT_EQ(At(110, 0), kBlack);
}

TEST_F(GraphicTest, TextIsMadeOnlyWhenItChanges) {
  Text& t = Element("Score", {0, 0}, {300, 60}).AddComponent<Text>();
  t.fontSize = 30;
  t.SetText("00120");
  Frame();
  Frame();
  EXPECT_EQ(t.rasterCount(), 1u);
  // These bounds are the element's 300 by 60 rectangle in screen pixels.
  EXPECT_GT(Lit(490, 330, 790, 390), 50);
  t.color.a = 0.5f;  // fading only tints
  Frame();
  t.SetText("00120");
  Frame();
  EXPECT_EQ(t.rasterCount(), 1u);
  t.SetText("00125");
  Frame();
  EXPECT_EQ(t.rasterCount(), 2u);
  t.fontSize = 40;
  Frame();
  EXPECT_EQ(t.rasterCount(), 3u);
  OffscreenTarget big(1920, 1080);  // a new scale makes new pixels
  render_.SetTarget(&big);
  Frame();
  EXPECT_EQ(t.rasterCount(), 4u);
  // The larger target dies with this test body, before the fixture does, so the renderer must be
  // moved off it.
  render_.SetTarget(&target_);
}

TEST_F(GraphicTest, TextWrapsAtItsWidthAndAlignsInItsRectangle) {
  Text& t = Element("Tip", {0, 0}, {200, 200}).AddComponent<Text>();
  t.fontSize = 20;
  t.SetText("Jump on the monsters to beat them");
  Frame();
  EXPECT_LE(t.renderedWidth(), 200);
  EXPECT_GT(t.renderedHeight(), 40);  // more than one line

  t.horizontalOverflow = Text::Overflow::Overflow;
  t.SetText("Go");
  t.alignment = TextAnchor::MiddleRight;
  Frame();
  // Drawn against the right edge (x 740 on screen), in the middle row.
  EXPECT_GT(Lit(700, 340, 741, 380), 10);
  // The rectangle covers columns 540 to 740, so an empty stretch up to 700 rules out text that is
  // aligned left or centred.
  EXPECT_EQ(Lit(540, 260, 700, 460), 0);
}

TEST_F(GraphicTest, OutlineGrowsTheTextByItsWidth) {
  Text& plain = Element("A", {0, 100}, {400, 100}).AddComponent<Text>();
  Text& outlined = Element("B", {0, -100}, {400, 100}).AddComponent<Text>();
  for (Text* t : {&plain, &outlined}) {
    t->fontSize = 30;
    // Without wrapping, the sizes depend on the glyphs and the outline alone.
    t->horizontalOverflow = Text::Overflow::Overflow;
    t->SetText("x10");
  }
  outlined.outlineWidth = 3;
  Frame();
  // The outline adds 3 on both sides, so 6 in each direction.
  EXPECT_EQ(outlined.renderedWidth(), plain.renderedWidth() + 6);
  EXPECT_EQ(outlined.renderedHeight(), plain.renderedHeight() + 6);
}

TEST(RichTextTest, TagsSplitTheTextIntoRuns) {
  TextRasterizer::Style base;
  base.pixelSize = 15;
  base.fontStyle = FontStyle::Italic;
  auto runs = TextRasterizer::ParseRichText(
      "<color=#00ff00><size=20>FPS:</size>60</color> <b>ok</b>\n<x>", base);
  // Closing a tag brings back the style around it: "60" is 15 pixels again but still green, and
  // the space after it is white. Bold adds to the base's italic. The line break is not kept as
  // text but marks the run that follows it.
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].text, "FPS:");
  EXPECT_EQ(runs[0].pixelSize, 20);
  EXPECT_EQ(runs[0].color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(runs[1].text, "60");
  EXPECT_EQ(runs[1].pixelSize, 15);
  EXPECT_EQ(runs[1].color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(runs[2].text, " ");
  EXPECT_EQ(runs[2].color, Color::White());
  EXPECT_EQ(runs[3].text, "ok");
  EXPECT_EQ(runs[3].fontStyle, FontStyle::BoldAndItalic);
  EXPECT_EQ(runs[4].text, "<x>");  // not a tag it knows: shown as written
  EXPECT_TRUE(runs[4].newLine);
  base.richText = false;
  EXPECT_EQ(TextRasterizer::ParseRichText("<b>x</b>", base).front().text, "<b>x</b>");
}

}  // namespace
}  // namespace engine
