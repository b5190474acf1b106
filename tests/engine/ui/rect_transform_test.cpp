/*
 * Checks how anchors, pivot, offsets and size delta become a place on the screen, and how that
 * place survives a new screen size, a direct move of the transform or a new parent. The tests
 * change an element, run the canvas's layout pass and compare world centres or corners, which are
 * in pixels with y upwards from the bottom left. Anchored positions and sizes stay in interface
 * units, so the two differ once the canvas is scaled.
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.hpp"

namespace engine {
namespace {

using namespace engine::testing;

class RectTransformTest : public UiTest {
 protected:
  static Vec2 Center(const RectTransform& rt) { return rt.WorldCenter(); }
};

TEST_F(RectTransformTest, StretchedElementTakesItsOffsetsFromTheParentEdges) {
  GameObject& parent = Element("Parent", {0, 0}, {400, 300});
  RectTransform& child = RectTransform::Of(Element("Child", {0, 0}, {0, 0}, &parent));
  child.SetAnchors({0, 0}, {1, 1});
  // With the anchors on the parent's corners, a zero size delta means exactly the parent's size;
  // the offsets then pull the edges in.
  child.sizeDelta = {0, 0};
  child.SetOffsetMin({10, 20});
  child.SetOffsetMax({-30, -40});
  canvas_->UpdateLayout();
  // 400 - 10 - 30 = 360 and 300 - 20 - 40 = 240. The uneven margins also shift the centre by (10 -
  // 30) / 2 = -10 on both axes.
  EXPECT_EQ(child.size(), (Vec2{360, 240}));
  EXPECT_EQ(child.offsetMin(), (Vec2{10, 20}));
  EXPECT_EQ(child.offsetMax(), (Vec2{-30, -40}));
  // The parent's centre is the screen centre (640, 360).
  EXPECT_EQ(Center(child), (Vec2{640 - 10, 360 - 10}));
}

TEST_F(RectTransformTest, AnchorsPlaceElementsOnTheScreenEdges) {
  struct Case {
    const char* what;
    Vec2 anchor, pivot, position;
    Vec2 center;  // on a 1280x720 screen
  };
  // The anchored position places the pivot, not the centre. In the corner case the pivot is at
  // (1270, 710), so the centre lies half of 100x50 further in, at (1220, 685).
  const Case cases[] = {
      {"bottom centre, 100 up", {0.5f, 0}, {0.5f, 0.5f}, {0, 100}, {640, 100}},
      {"top centre, 100 down", {0.5f, 1}, {0.5f, 0.5f}, {0, -100}, {640, 620}},
      {"top right corner, pivot in the corner", {1, 1}, {1, 1}, {-10, -10}, {1270 - 50, 710 - 25}},
      {"left middle", {0, 0.5f}, {0, 0.5f}, {30, 0}, {30 + 50, 360}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RectTransform& rt = RectTransform::Of(Element("e", {0, 0}, {100, 50}));
    // Equal anchors make a single point, so the element keeps its own size instead of stretching.
    rt.SetAnchors(c.anchor, c.anchor);
    rt.pivot = c.pivot;
    rt.SetAnchoredPosition(c.position);
    canvas_->UpdateLayout();
    EXPECT_EQ(Center(rt), c.center);
    EXPECT_EQ(rt.anchoredPosition(), c.position);
  }
}

TEST_F(RectTransformTest, WiderScreenKeepsEdgeAnchoredElementsOnTheirEdge) {
  RectTransform& right = RectTransform::Of(Element("Pause", {0, 0}, {80, 80}));
  right.SetAnchors({1, 1}, {1, 1});
  right.SetAnchoredPosition({-60, -60});
  canvas_->UpdateLayout();
  EXPECT_EQ(Center(right), (Vec2{1220, 660}));
  // The height is unchanged, so the scale stays 1 and only the right edge moves: 1680 - 60 = 1620.
  render_.SetScreenSize(1680, 720);  // 21:9
  canvas_->UpdateLayout();
  EXPECT_EQ(Center(right), (Vec2{1620, 660}));
  EXPECT_EQ(right.anchoredPosition(), (Vec2{-60, -60}));
}

TEST_F(RectTransformTest, CanvasScalesByHeight) {
  RectTransform& rt = RectTransform::Of(Element("e", {100, 0}, {100, 40}));
  render_.SetScreenSize(1920, 1080);
  canvas_->UpdateLayout();
  Vec3 c[4];
  rt.GetWorldCorners(c);
  // The scale is 1080 / 720 = 1.5, so 100x40 units cover 150x60 pixels, and the offset of 100 from
  // the centre becomes 150.
  EXPECT_FLOAT_EQ(c[2].x - c[0].x, 150);
  EXPECT_FLOAT_EQ(c[2].y - c[0].y, 60);
  EXPECT_EQ(Center(rt), (Vec2{960 + 150, 540}));
  // The canvas's own size stays in interface units; the scale is not part of it.
  EXPECT_EQ(RectTransform::Of(*canvasObject_).size(), (Vec2{1280, 720}));
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheElementAndItsAnchoredPosition) {
  RectTransform& rt = RectTransform::Of(Element("Handle", {0, 0}, {20, 20}));
  rt.SetAnchors({1, 0.5f}, {1, 0.5f});
  canvas_->UpdateLayout();
  // As the progress bar's handle is placed: through its local position.
  rt.transform().SetLocalPosition({460 * 0.5f - 230, 15, 0});
  canvas_->UpdateLayout();
  EXPECT_EQ(rt.transform().localPosition(), (Vec3{0, 15, 0}));
  // Local x 0 is the parent's centre, and the right-edge anchor is 640 to the right of it, hence
  // -640.
  EXPECT_EQ(rt.anchoredPosition(), (Vec2{-640, 15}));
  render_.SetScreenSize(1680, 720);
  canvas_->UpdateLayout();
  EXPECT_EQ(rt.anchoredPosition(), (Vec2{-640, 15}));
  // The anchored position is what is kept on a resize. The anchor is now 840 from the centre, so
  // local x becomes 840 - 640 = 200.
  EXPECT_EQ(rt.transform().localPosition(), (Vec3{200, 15, 0}));
}

TEST_F(RectTransformTest, ReparentingKeepsTheWorldPlace) {
  GameObject& a = Element("A", {-300, 0}, {200, 200});
  GameObject& b = Element("B", {300, 100}, {200, 200});
  RectTransform& child = RectTransform::Of(Element("Child", {10, 10}, {20, 20}, &a));
  canvas_->UpdateLayout();
  const Vec2 before = Center(child);
  child.transform().SetParent(&b.transform(), true);
  canvas_->UpdateLayout();
  EXPECT_EQ(Center(child), before);
  // The child was at (-290, 10) from the canvas centre; measured from B at (300, 100) that is
  // (-590, -90).
  EXPECT_EQ(child.anchoredPosition(), (Vec2{-590, -90}));
}

TEST_F(RectTransformTest, ContainsScreenPointFollowsScaleAndTurn) {
  RectTransform& rt = RectTransform::Of(Element("e", {0, 0}, {200, 20}));
  canvas_->UpdateLayout();
  EXPECT_TRUE(rt.ContainsScreenPoint({640 + 90, 360}));
  EXPECT_FALSE(rt.ContainsScreenPoint({640, 360 + 50}));
  // No layout pass follows the turn, so the hit test has to read the transform as it is now. The
  // long side, 100 each way, then runs up and down.
  rt.transform().SetLocalRotation(90);
  EXPECT_FALSE(rt.ContainsScreenPoint({640 + 90, 360}));
  EXPECT_TRUE(rt.ContainsScreenPoint({640, 360 + 90}));
  // A rectangle scaled to nothing has no area to hit, so even its centre must answer false.
  rt.transform().SetLocalScale({0, 0, 1});  // a tween from nothing
  EXPECT_FALSE(rt.ContainsScreenPoint({640, 360}));
}

}  // namespace
}  // namespace engine
