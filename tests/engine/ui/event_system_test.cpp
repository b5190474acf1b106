/*
 * Checks which interface element gets a press, a release and a click when elements overlap, nest,
 * block one another or are dragged. The tests inject pointer input with Down, Move, Up or Tap and
 * then run Frame, since a tap has no effect until the next frame. Results are read from click
 * counters that MakeButton ties to its buttons, or from a journal in which several elements can
 * write, so that the order of events shows too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

namespace engine {
namespace {

using namespace engine::testing;
using Journal = std::vector<std::string>;

class EventSystemTest : public UiTest {
 protected:
  // A button with an image, counting its clicks.
  Button& MakeButton(const std::string& name, Vec2 at, Vec2 size, int& clicks,
                     GameObject* parent = nullptr) {
    Image& img = Panel(name, at, size, parent);
    Button& b = img.gameObject().AddComponent<Button>();
    // The listener holds a reference to the caller's counter, so that counter must outlive the
    // last click the button can get.
    b.onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
};

TEST_F(EventSystemTest, AnElementUnderAnotherIsNotClicked) {
  int lower = 0, upper = 0;
  // Below spans x -100 to 100 and Above -50 to 150, so a press at 40 is in both and one at -80 is
  // in Below alone.
  Button& below = MakeButton("Below", {0, 0}, {200, 100}, lower);
  MakeButton("Above", {50, 0}, {200, 100}, upper);  // overlaps the right half of Below
  // Where they overlap the later sibling is on top; where only Below is, Below is hit.
  Down(0, {40, 0});
  Up(0, {40, 0});
  Frame();
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);
  Down(0, {-80, 0});
  Up(0, {-80, 0});
  Frame();
  EXPECT_EQ(lower, 1);
  EXPECT_EQ(upper, 1);
  // A tap on the lower button's centre lands on the one above it.
  ASSERT_TRUE(input_.Tap(below.gameObject()));
  Frame();
  EXPECT_EQ(upper, 2);
  EXPECT_EQ(lower, 1);
}

TEST_F(EventSystemTest, WhatCoversAButtonDecidesWhetherItIsReached) {
  struct Case {
    const char* what;
    bool coverTakesPointers;
    bool groupBlocks;
    int coverCanvasOrder;  // the cover sits on a second canvas with this order
    int expectedClicks;
  };
  const Case cases[] = {
      {"a plain panel on top swallows the press", true, true, 0, 0},
      {"a panel that takes no pointers lets it through", false, true, 0, 1},
      {"a group that blocks no pointers lets it through", true, false, 0, 1},
      {"a canvas drawn below does not cover", true, true, -1, 1},
      {"a canvas drawn above covers", true, true, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int clicks = 0;
    Button& b = MakeButton("Button", {0, 0}, {100, 100}, clicks);
    GameObject* coverParent = nullptr;
    GameObject* overlay = nullptr;
    // Order 0 means no second canvas: the cover is then a later sibling of the button and lies on
    // top of it. Other orders put it on its own canvas, where the sorting order decides instead.
    if (c.coverCanvasOrder != 0) {
      overlay = &engine_.CreateGameObject("Overlay");
      overlay->AddComponent<Canvas>().SetSortingOrder(c.coverCanvasOrder);
      coverParent = overlay;
    }
    Image& cover = Panel("Cover", {0, 0}, {400, 400}, coverParent);
    cover.raycastTarget = c.coverTakesPointers;
    cover.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = c.groupBlocks;
    ASSERT_TRUE(input_.Tap(b.gameObject()));
    Frame();
    EXPECT_EQ(clicks, c.expectedClicks);
    // The next case builds its own button and cover, and a cover left over from this one could
    // swallow its tap. The button's listener also refers to this pass's clicks, which ends with
    // the loop body.
    engine_.DestroyImmediate(b.gameObject());
    engine_.DestroyImmediate(cover.gameObject());
    if (overlay) engine_.DestroyImmediate(*overlay);
  }
}

TEST_F(EventSystemTest, ButtonClicksOnceFromAPressOnItsLabelAndNotWhenLocked) {
  int clicks = 0;
  Button& b = MakeButton("Play", {0, 0}, {200, 80}, clicks);
  // The press at the centre lands on the label, which has nothing to handle it, so the click has
  // to reach the parent button. Releasing 5 units away in each direction still counts.
  Panel("Label", {0, 0}, {100, 40}, &b.gameObject());  // a child without handlers
  Down(0, {0, 0});
  Up(0, {5, 5});
  Frame();
  EXPECT_EQ(clicks, 1);

  // The tap is still placed, but the group on the button's own object makes it ignore the press,
  // so the count stays at 1.
  b.gameObject().AddComponent<CanvasGroup>().interactable = false;
  ASSERT_TRUE(input_.Tap(b.gameObject()));
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, TapClicksInTheNextFrameOnly) {
  int clicks = 0;
  Button& b = MakeButton("Jump", {300, -200}, {120, 120}, clicks);
  ASSERT_TRUE(input_.Tap(b.gameObject()));
  EXPECT_EQ(clicks, 0);
  Frame();
  EXPECT_EQ(clicks, 1);
  // A second frame without new input proves that the tap was used up and does not repeat.
  Frame();
  EXPECT_EQ(clicks, 1);
  GameObject& loose = engine_.CreateGameObject("NotOnACanvas");
  EXPECT_FALSE(input_.Tap(loose));
}

TEST_F(EventSystemTest, ReleasingAwayFromTheButtonIsNoClick) {
  int clicks = 0;
  MakeButton("Button", {0, 0}, {100, 100}, clicks);
  Down(0, {0, 0});
  Frame();
  Up(0, {400, 0});
  Frame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, OnlyThePrimaryButtonClicks) {
  int clicks = 0;
  MakeButton("Button", {0, 0}, {100, 100}, clicks);
  // The last argument is the mouse button: 1 must not click, while 0 at the same spot must.
  Down(Input::kMousePointerId, {0, 0}, 1);
  Up(Input::kMousePointerId, {0, 0}, 1);
  Frame();
  EXPECT_EQ(clicks, 0);
  Down(Input::kMousePointerId, {0, 0}, 0);
  Up(Input::kMousePointerId, {0, 0}, 0);
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, SeveralFingersAreFollowedApart) {
  // Both panels write to one journal, so it records how the two fingers' events interleave. An
  // entry is the element's name, the event and the pointer id, and the up comes before the click.
  Journal j;
  Panel("Left", {-300, 0}, {200, 200}).gameObject().AddComponent<PointerJournal>(j);
  Panel("Right", {300, 0}, {200, 200}).gameObject().AddComponent<PointerJournal>(j);
  Down(0, {-300, 0});  // holding the joystick side
  Down(1, {300, 0});   // tapping jump
  Frame();
  Up(1, {300, 0});
  Frame();
  Up(0, {-300, 0});
  Frame();
  EXPECT_EQ(j, (Journal{"Left.down.0", "Right.down.1", "Right.up.1", "Right.click.1", "Left.up.0",
                        "Left.click.0"}));
  EXPECT_EQ(input_.touchCount(), 1);  // a lifted finger is still seen in the frame it lifts
  Frame();
  EXPECT_EQ(input_.touchCount(), 0);
}

TEST_F(EventSystemTest, DraggingAButtonInsideAScrollViewCancelsItsClick) {
  Image& view = Panel("View", {0, 0}, {400, 200});
  auto& scroll = view.gameObject().AddComponent<ScrollRect>();
  GameObject& content = Element("Content", {0, 0}, {1200, 200}, &view.gameObject());
  scroll.content = &RectTransform::Of(content);
  // The content is 1200 wide in a view of 400, so there is room to scroll sideways.
  scroll.vertical = false;
  Journal j;
  int clicks = 0;
  Button& item = MakeButton("Item", {0, 0}, {100, 100}, clicks, &content);
  item.gameObject().AddComponent<PointerJournal>(j);
  Down(0, {0, 0});
  Frame();
  Move(0, {-30, 0});  // past the drag threshold
  Frame();
  Up(0, {-30, 0});
  Frame();
  EXPECT_EQ(clicks, 0);
  // The item still gets its up after the drag, so it can leave its pressed state, but no click
  // follows.
  EXPECT_EQ(j, (Journal{"Item.down.0", "Item.up.0"}));
  EXPECT_FALSE(scroll.dragging());
}

TEST_F(EventSystemTest, PointerOverInterfaceIsKnown) {
  Panel("Panel", {0, 0}, {100, 100});
  auto& events = engine_.ModuleOrCreate<EventSystem>();
  Down(3, {0, 0});
  Frame();
  EXPECT_TRUE(events.IsPointerOverGameObject(3));
  EXPECT_NE(events.pointer(3), nullptr);
  // Pointer 3 is lifted and pointer 4 goes down at a point outside the panel, which reaches only
  // 50 units from the centre, so neither is over the interface.
  Up(3, {0, 0});
  Down(4, {500, 300});
  Frame();
  EXPECT_FALSE(events.IsPointerOverGameObject(3));
  EXPECT_FALSE(events.IsPointerOverGameObject(4));
}

}  // namespace
}  // namespace engine
