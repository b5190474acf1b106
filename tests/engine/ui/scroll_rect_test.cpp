#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/i_begin_drag_handler.hpp"
#include "engine/ui/i_end_drag_handler.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/scrollbar.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine {
namespace {

using namespace engine::testing;

// Pages at 0, 0.5 and 1: when a drag ends it snaps to the page nearest to where the drag left
// the view, as the game's level grid does.
class PageSnapper : public Component, public IBeginDragHandler, public IEndDragHandler {
 public:
  void OnBeginDrag(PointerEventData&) override { ++begins; }
  void OnEndDrag(PointerEventData&) override {
    ScrollRect* scroll = GetComponent<ScrollRect>();
    endedAt = scroll->horizontalNormalizedPosition();
    const float page = std::round(endedAt * 2) / 2;
    scroll->StopMovement();
    scroll->SetHorizontalNormalizedPosition(page);
  }
  int begins = 0;
  float endedAt = -1;
};

// A 400x200 view over content three views wide, its left edges on the view's left edge.
class ScrollRectTest : public UiTest {
 protected:
  ScrollRectTest() {
    Image& view = Panel("View", {0, 0}, {400, 200});
    view_ = &view.gameObject();
    scroll_ = &view_->AddComponent<ScrollRect>();
    GameObject& content = Element("Content", {0, 0}, {1200, 200}, view_);
    content_ = &RectTransform::Of(content);
    content_->anchorMin = content_->anchorMax = Vec2{0, 0.5f};
    content_->pivot = Vec2{0, 0.5f};
    content_->SetAnchoredPosition({0, 0});
    scroll_->content = content_;
    scroll_->vertical = false;
    scroll_->inertia = false;
    scroll_->onBeginDrag.AddListener([this] { ++begins_; });
    scroll_->onEndDrag.AddListener([this] { ++ends_; });
  }

  // A finger dragged from `from` to `to` over several frames, then lifted.
  void Drag(Vec2 from, Vec2 to, int steps = 6) {
    Down(0, from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      Move(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      Frame();
    }
    Up(0, to);
    Frame();
  }

  GameObject* view_ = nullptr;
  ScrollRect* scroll_ = nullptr;
  RectTransform* content_ = nullptr;
  int begins_ = 0, ends_ = 0;
};

TEST_F(ScrollRectTest, DragMovesTheContentAndReportsWhereItEnds) {
  auto& snapper = view_->AddComponent<PageSnapper>();
  Drag({100, 0}, {-200, 0});
  EXPECT_EQ(begins_, 1);
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(snapper.begins, 1);
  // 300 of the 800 hidden units: 0.375, and the snapper puts it on the page at 0.5.
  EXPECT_NEAR(snapper.endedAt, 0.375f, 0.01f);
  EXPECT_NEAR(scroll_->horizontalNormalizedPosition(), 0.5f, 0.001f);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_NEAR(content_->anchoredPosition().x, -400, 0.5f);  // stays where it snapped
}

TEST_F(ScrollRectTest, DraggedPastTheEdgeItStretchesAndComesBack) {
  Down(0, {0, 0});
  Frame();
  Move(0, {50, 0});
  Frame();
  Move(0, {200, 0});
  Frame();
  const float stretched = content_->anchoredPosition().x;
  EXPECT_GT(stretched, 0);
  EXPECT_LT(stretched, 200);  // less than the finger went
  Up(0, {200, 0});
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(content_->anchoredPosition().x, 0, 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtItsEdge) {
  scroll_->movementType = ScrollRect::MovementType::Clamped;
  Drag({0, 0}, {200, 0});
  EXPECT_NEAR(content_->anchoredPosition().x, 0, 0.01f);
  Drag({0, 0}, {-1000, 0});
  EXPECT_NEAR(scroll_->horizontalNormalizedPosition(), 1, 0.001f);
}

TEST_F(ScrollRectTest, ReleasedWithSpeedItGlidesAndSlows) {
  scroll_->inertia = true;
  Drag({100, 0}, {-100, 0}, 4);
  const float released = content_->anchoredPosition().x;
  std::vector<float> positions;
  for (int i = 0; i < 20; ++i) {
    Frame();
    positions.push_back(content_->anchoredPosition().x);
  }
  EXPECT_LT(positions.front(), released);
  float lastStep = released - positions.front();
  for (std::size_t i = 1; i < positions.size(); ++i) {
    const float step = positions[i - 1] - positions[i];
    EXPECT_GE(step, 0);
    EXPECT_LE(step, lastStep + 1e-3f);
    lastStep = step;
  }
}

TEST_F(ScrollRectTest, ScrollbarAndViewFollowEachOther) {
  GameObject& barObject = Element("Scrollbar", {0, -150}, {400, 20});
  auto& bar = barObject.AddComponent<Scrollbar>();
  GameObject& handle = Element("Handle", {0, 0}, {0, 0}, &barObject);
  bar.handleRect = &RectTransform::Of(handle);
  scroll_->horizontalScrollbar = &bar;
  Frame();
  EXPECT_NEAR(bar.size(), 400.0f / 1200.0f, 0.01f);
  bar.SetValue(1);
  EXPECT_NEAR(content_->anchoredPosition().x, -800, 0.5f);
  bar.SetValue(0.25f);
  EXPECT_NEAR(content_->anchoredPosition().x, -200, 0.5f);
  Drag({0, 0}, {-100, 0});
  EXPECT_NEAR(bar.value(), 0.375f, 0.01f);
  // The handle shows the value: it covers a third of the bar from 0.375 of the free length.
  EXPECT_NEAR(RectTransform::Of(handle).anchorMin.x, 0.375f * (1 - bar.size()), 0.01f);
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewSitsAtItsStart) {
  content_->sizeDelta = Vec2{300, 200};
  Frame();
  EXPECT_EQ(scroll_->horizontalNormalizedPosition(), 0);
  Drag({0, 0}, {-150, 0});
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(content_->anchoredPosition().x, 0, 0.5f);
}

}  // namespace
}  // namespace engine
