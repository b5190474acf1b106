/*
 * Checks where grid and horizontal layout groups put their children, and how a content size fitter
 * resizes the group around them. A test builds one 500x300 group, adds the layout component, fills
 * it with children and runs the canvas's layout pass. It then compares each child's inset from the
 * group's top-left corner with hand-computed numbers. The insets come from world corners, so they
 * hold whatever anchors or pivots the layout gives the children.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine {
namespace {

using namespace engine::testing;

class LayoutTest : public UiTest {
 protected:
  // A 500x300 group whose top-left corner is at the canvas centre.
  GameObject& Group() {
    GameObject& g = Element("Group", {0, 0}, {500, 300});
    // The pivot moves first, so that the zero position set next puts the top-left corner, not the
    // middle, on the canvas centre.
    RectTransform::Of(g).pivot = Vec2{0, 1};
    RectTransform::Of(g).SetAnchoredPosition({0, 0});
    return g;
  }
  // Returns the children in creation order, which is the order the tests expect them to be laid
  // out in. The pointers are borrowed from the group's objects and must not be used once the group
  // is destroyed.
  std::vector<RectTransform*> Children(GameObject& group, int n, Vec2 size = {10, 10}) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i)
      out.push_back(&RectTransform::Of(Element("c" + std::to_string(i), {0, 0}, size, &group)));
    return out;
  }
  // A child's top-left corner from the group's top-left corner, y downwards.
  static Vec2 Inset(const RectTransform& child, const RectTransform& group) {
    // Corner 1 is the top left. World y grows upwards, so the child's y is taken from the group's
    // to give a positive inset downwards.
    Vec3 c[4], g[4];
    child.GetWorldCorners(c);
    group.GetWorldCorners(g);
    return {c[1].x - g[1].x, g[1].y - c[1].y};
  }
};

struct GridCase {
  const char* what;
  GridLayoutGroup::Constraint constraint;
  int count;
  // Cells are numbered from the top left whatever the start corner. From the lower left, four
  // children in three columns make two rows, so the first is in (0, 1) and the fourth in (0, 0).
  GridLayoutGroup::Corner corner;
  GridLayoutGroup::Axis axis;
  TextAnchor alignment;
  // Must not exceed the length of cells, which the checking loop indexes by child.
  int children;
  // Expected (column, row) of each child; the cell's inset is the block's start plus that.
  std::vector<std::pair<int, int>> cells;
  // With upper-left alignment this is just the padding. For the centred block it is 20 + (480 -
  // 320) / 2 = 100 across and 10 + (290 - 105) / 2 = 102.5 down.
  Vec2 blockStart;
};

TEST_F(LayoutTest, GridPutsEachChildInItsCell) {
  using C = GridLayoutGroup::Constraint;
  using K = GridLayoutGroup::Corner;
  using A = GridLayoutGroup::Axis;
  // Cells 100x50 with 10x5 spacing, padding 20 left and 10 top, in a 500x300 group.
  const GridCase cases[] = {
      {"three columns, row by row",
       C::FixedColumnCount,
       3,
       K::UpperLeft,
       A::Horizontal,
       TextAnchor::UpperLeft,
       7,
       {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}},
       {20, 10}},
      {"from the upper right",
       C::FixedColumnCount,
       3,
       K::UpperRight,
       A::Horizontal,
       TextAnchor::UpperLeft,
       4,
       {{2, 0}, {1, 0}, {0, 0}, {2, 1}},
       {20, 10}},
      {"from the lower left",
       C::FixedColumnCount,
       3,
       K::LowerLeft,
       A::Horizontal,
       TextAnchor::UpperLeft,
       4,
       {{0, 1}, {1, 1}, {2, 1}, {0, 0}},
       {20, 10}},
      {"two rows, column by column",
       C::FixedRowCount,
       2,
       K::UpperLeft,
       A::Vertical,
       TextAnchor::UpperLeft,
       5,
       {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0}},
       {20, 10}},
      // The 320x105 block centred in the 480x290 left by the padding.
      {"centred block",
       C::FixedColumnCount,
       3,
       K::UpperLeft,
       A::Horizontal,
       TextAnchor::MiddleCenter,
       6,
       {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}},
       {100, 102.5f}},
      // As many columns as fit: (480 + 10) / 110 = 4.
      {"flexible",
       C::Flexible,
       0,
       K::UpperLeft,
       A::Horizontal,
       TextAnchor::UpperLeft,
       6,
       {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}},
       {20, 10}},
  };
  for (const GridCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& g = Group();
    auto& grid = g.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 5};
    // The order is left, right, top, bottom.
    grid.SetPadding(20, 0, 10, 0);
    grid.constraint = c.constraint;
    grid.constraintCount = c.count;
    grid.startCorner = c.corner;
    grid.startAxis = c.axis;
    grid.childAlignment = c.alignment;
    auto kids = Children(g, c.children);
    canvas_->UpdateLayout();
    for (int i = 0; i < c.children; ++i) {
      SCOPED_TRACE(i);
      const Vec2 inset = Inset(*kids[static_cast<std::size_t>(i)], RectTransform::Of(g));
      // The step from cell to cell is cell plus spacing: 100 + 10 across and 50 + 5 down. The
      // seventh child of the first case, in (0, 2), is thus at 20 across and 10 + 110 = 120 down.
      EXPECT_NEAR(inset.x, c.blockStart.x + 110.0f * static_cast<float>(c.cells[i].first), 0.01f);
      EXPECT_NEAR(inset.y, c.blockStart.y + 55.0f * static_cast<float>(c.cells[i].second), 0.01f);
      // The children start at 10x10, so this shows that the grid resized them.
      EXPECT_EQ(kids[static_cast<std::size_t>(i)]->size(), (Vec2{100, 50}));
    }
    // The group goes before the next case builds its own under the same canvas.
    engine_.DestroyImmediate(g);
  }
}

TEST_F(LayoutTest, InactiveChildrenTakeNoCell) {
  GameObject& g = Group();
  auto& grid = g.AddComponent<GridLayoutGroup>();
  grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid.constraintCount = 2;
  auto kids = Children(g, 3);
  // If the hidden child kept its cell, the second would be in the right column and the third in
  // the next row.
  kids[0]->gameObject().SetActive(false);
  canvas_->UpdateLayout();
  EXPECT_EQ(Inset(*kids[1], RectTransform::Of(g)), (Vec2{0, 0}));
  // The test sets neither cell size nor spacing, so the 100 is the grid's default cell width with
  // no gap.
  EXPECT_EQ(Inset(*kids[2], RectTransform::Of(g)), (Vec2{100, 0}));
}

TEST_F(LayoutTest, FitterSizesTheContentToItsGrid) {
  GameObject& g = Group();
  auto& grid = g.AddComponent<GridLayoutGroup>();
  grid.cellSize = {100, 50};
  grid.spacing = {10, 5};
  grid.SetPadding(5, 5, 0, 0);
  grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid.constraintCount = 2;
  auto& fit = g.AddComponent<ContentSizeFitter>();
  fit.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
  Children(g, 9);  // five columns of two rows
  canvas_->UpdateLayout();
  // Nine children in two rows round up to five columns: 5 + 5 padding, 500 of cells and four gaps
  // of 10 make 550.
  EXPECT_NEAR(RectTransform::Of(g).size().x, 10 + 5 * 100 + 4 * 10, 0.01f);
  EXPECT_NEAR(RectTransform::Of(g).size().y, 300, 0.01f);  // not fitted
}

TEST_F(LayoutTest, HorizontalGroupLinesChildrenUp) {
  GameObject& g = Group();
  auto& row = g.AddComponent<HorizontalLayoutGroup>();
  row.spacing = 10;
  row.SetPadding(5, 0, 0, 0);
  row.childAlignment = TextAnchor::MiddleLeft;
  std::vector<RectTransform*> kids;
  for (float w : {50.0f, 100.0f, 150.0f})
    kids.push_back(&RectTransform::Of(Element("k", {0, 0}, {w, 40}, &g)));
  canvas_->UpdateLayout();
  const RectTransform& group = RectTransform::Of(g);
  // Down, (300 - 40) / 2 = 130 centres each child. Across, each start is the previous one plus
  // width and spacing: 5, 5 + 50 + 10 = 65, 65 + 100 + 10 = 175.
  EXPECT_EQ(Inset(*kids[0], group), (Vec2{5, 130}));
  EXPECT_EQ(Inset(*kids[1], group), (Vec2{65, 130}));
  EXPECT_EQ(Inset(*kids[2], group), (Vec2{175, 130}));

  row.reverseArrangement = true;
  canvas_->UpdateLayout();
  EXPECT_EQ(Inset(*kids[2], group), (Vec2{5, 130}));
  // Reversed, the widths before the first child are 150 and 100: 5 + 150 + 10 + 100 + 10 = 275.
  EXPECT_EQ(Inset(*kids[0], group), (Vec2{275, 130}));

  // Expanded and controlled: the spare width is shared and the children fill their shares.
  row.reverseArrangement = false;
  row.childForceExpandWidth = row.childControlWidth = true;
  canvas_->UpdateLayout();
  // 495 is the width inside the padding; 320 is the children's 300 plus two gaps of 10. Each child
  // gains about 58.33, so the first becomes 108.33 wide and the second starts at 173.33.
  const float share = (495.0f - 320.0f) / 3;
  EXPECT_NEAR(kids[0]->size().x, 50 + share, 0.01f);
  EXPECT_NEAR(Inset(*kids[1], group).x, 5 + 50 + share + 10, 0.01f);
}

}  // namespace
}  // namespace engine
