/*
 * Tests the paged level grid: its layout for a screen shape, the page it opens on, and turning
 * pages by swipe, by button and through real pointer events. MakeGrid builds the scroll view and
 * runs one frame. A test then usually calls UpdateLevleInfo to read the reached level and Settle
 * to wait for the page movement to end before it checks position, dots and page buttons. Page
 * numbers passed to SetCurrentPage start at 1, while currentIndex, listPageValue and the dots
 * start at 0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/content_size_fitter.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/horizontal_layout_group.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "game/screens/select_level_controller.hpp"
#include "tests/game/screens/screens_fixture.hpp"

namespace game::testing {
namespace {

class SelectLevelControllerTest : public ScreensTest {
 protected:
  // The level page's scroll view on a screen of `width` x `height`: a 1000x500 view, pages
  // side by side in its content, page buttons and a dot group.
  SelectLevelController& MakeGrid(int width = 1280, int height = 720) {
    // The size is set before the grid is created, because the layout is chosen from the screen's
    // shape.
    render_->SetScreenSize(width, height);
    MakeLevelSceneObject();
    engine::GameObject& view =
        engine().CreateGameObject("LevelScrollView", &levelScene->transform());
    // The view stays inactive until every field is assigned, so the grid does not start with its
    // content, template or dot group unset.
    view.SetActive(false);
    engine::RectTransform::Of(view).sizeDelta = {1000, 500};
    engine::GameObject& content = engine().CreateGameObject("Content", &view.transform());
    auto& contentRect = engine::RectTransform::Of(content);
    // Anchor and pivot sit on the left edge, so the content grows to the right as pages are added
    // and the first page stays at scroll position 0.
    contentRect.anchorMin = contentRect.anchorMax = {0, 0.5f};
    contentRect.pivot = {0, 0.5f};
    content.AddComponent<engine::HorizontalLayoutGroup>();
    content.AddComponent<engine::ContentSizeFitter>().horizontalFit =
        engine::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    scroll.content = &contentRect;
    scroll.vertical = false;
    // Without inertia the view does not glide on after a release, which would disturb the grid's
    // own movement to a page.
    scroll.inertia = false;
    auto& grid = view.AddComponent<SelectLevelController>();
    grid.pageContent = &contentRect;
    grid.levelButtonTemplate = {kButtonTemplate};
    grid.preBtn = &engine().CreateGameObject("PreBtn", &levelScene->transform());
    grid.nextBtn = &engine().CreateGameObject("NextBtn", &levelScene->transform());
    grid.indicatorDotGroup = &engine().CreateGameObject("Dots", &levelScene->transform());
    grid.selectDotSprite = MakeSprite("dotOn");
    grid.unSelectDotSprite = MakeSprite("dotOff");
    view.SetActive(true);
    Step();
    return grid;
  }

  // Frames until the grid is idle again.
  void Settle(SelectLevelController& grid) {
    // isDrag is true when the grid is idle, so the loop runs until it becomes true. The limit of
    // 600 frames turns a grid that never arrives into a failure instead of a hang. The assertion
    // only leaves this helper; the calling test goes on.
    for (int i = 0; i < 600 && !grid.isDrag; ++i) Step();
    ASSERT_TRUE(grid.isDrag) << "the grid never reached its page";
  }

  // Returns every lit index in order, so comparing it with a one-element list also proves that all
  // the other dots are unlit.
  std::vector<int> LitDots(const SelectLevelController& grid) {
    std::vector<int> lit;
    for (int i = 0; i < static_cast<int>(grid.indicatorDots.size()); ++i)
      if (grid.indicatorDots[i]->sprite == grid.selectDotSprite) lit.push_back(i);
    return lit;
  }
};

TEST(SelectLevelLayout, ScreenShapeDecidesButtonsColumnsWidthAndScale) {
  struct Case {
    int w, h;
    int perPage, columns;
    float cellWidth, scale;
  };
  // The width to height ratio decides. 1.4 and 1.6 give four columns, with the page shrunk to 0.9
  // at 1.4; 1.75 to 2.0 give five; 2.1 also widens the cells to 220. Every page has two rows, so a
  // page holds twice its column count.
  for (const Case& c : {Case{1600, 1000, 8, 4, 200, 1}, Case{2100, 1000, 10, 5, 220, 1},
                        Case{1400, 1000, 8, 4, 200, 0.9f}, Case{1800, 1000, 10, 5, 200, 1},
                        Case{2000, 1000, 10, 5, 200, 1}, Case{1750, 1000, 10, 5, 200, 1}}) {
    SCOPED_TRACE(c.w);
    const auto l = SelectLevelController::LayoutFor(c.w, c.h, 10);
    EXPECT_EQ(l.pageMaxLevel, c.perPage);
    EXPECT_EQ(l.columns, c.columns);
    EXPECT_FLOAT_EQ(l.cellWidth, c.cellWidth);
    EXPECT_FLOAT_EQ(l.cellHeight, 225);
    EXPECT_FLOAT_EQ(l.pageScale, c.scale);
  }
}

TEST_F(SelectLevelControllerTest, PagesOfButtonsFollowTheScreen) {
  struct Case {
    int w, h, pages, perPage;
    float scale;
  };
  for (const Case& c :
       {Case{1600, 1000, 4, 8, 1}, Case{2100, 1000, 3, 10, 1}, Case{1400, 1000, 4, 8, 0.9f}}) {
    SCOPED_TRACE(c.w);
    SelectLevelController& grid = MakeGrid(c.w, c.h);
    EXPECT_EQ(grid.pageCount, c.pages);
    ASSERT_EQ(grid.listPageValue.size(), static_cast<size_t>(c.pages));
    EXPECT_FLOAT_EQ(grid.listPageValue.back(), 1);
    EXPECT_FLOAT_EQ(grid.sensitivity, 0.22f);
    ASSERT_EQ(grid.levelButtons().size(), 30u);
    EXPECT_EQ(grid.indicatorDots.size(), static_cast<size_t>(c.pages));
    engine::Transform* last =
        grid.pageContent->transform().Find("Page" + std::to_string(c.pages - 1));
    ASSERT_NE(last, nullptr);
    // The last page holds what is left of the 30 levels: with 8 per page, 30 - 3 * 8 = 6 buttons;
    // with 10 per page, a full 10.
    EXPECT_EQ(last->childCount(), 30 - (c.pages - 1) * c.perPage);
    EXPECT_FLOAT_EQ(last->localScale().x, c.scale);
    EXPECT_NE(last->Find("LevelButton30"), nullptr);
    // LevelButton looks the scene object up, so the old one has to go before the next case builds
    // its own. The step lets the destruction take effect, and the cleared pointer keeps later code
    // off the dead object.
    engine().Destroy(levelScene->gameObject());
    levelScene = nullptr;
    Step();
  }
}

TEST_F(SelectLevelControllerTest, TheGridOpensOnThePageOfTheReachedLevel) {
  // With 10 levels per page, level 10 is the last on page 1 and 11 the first on page 2. Values
  // below 1 open page 1, and 40, beyond the last level, opens page 3.
  for (auto [stored, page] :
       {std::pair{11, 2}, {10, 1}, {0, 1}, {-3, 1}, {30, 3}, {40, 3}, {21, 3}}) {
    SCOPED_TRACE(stored);
    SetReached(1, stored);
    SelectLevelController& grid = MakeGrid(2100, 1000);
    grid.UpdateLevleInfo();
    EXPECT_FLOAT_EQ(grid.currentIndex, page - 1);
    // The position is checked before Settle because opening jumps straight to the page. Dots and
    // page buttons are checked once the grid is idle.
    EXPECT_NEAR(grid.ScrollPosition(), grid.listPageValue[page - 1], 1e-4);
    Settle(grid);
    EXPECT_EQ(LitDots(grid), std::vector<int>{page - 1});
    EXPECT_EQ(grid.preBtn->activeSelf(), page > 1);
    EXPECT_EQ(grid.nextBtn->activeSelf(), page < 3);
    engine().Destroy(levelScene->gameObject());
    levelScene = nullptr;
    Step();
  }
}

TEST_F(SelectLevelControllerTest, AbsentReachedLevelOpensTheFirstPage) {
  SelectLevelController& grid = MakeGrid(2100, 1000);
  // Moving to the last page first means the later index of 0 has to come from UpdateLevleInfo and
  // not from the grid's initial state.
  grid.SetCurrentPage(3);
  Settle(grid);
  grid.UpdateLevleInfo();
  EXPECT_FLOAT_EQ(grid.currentIndex, 0);
}

TEST_F(SelectLevelControllerTest, UpdateRenumbersForTheSelectedWorld) {
  SetReached(1, 30);
  SelectLevelController& grid = MakeGrid(2100, 1000);
  // The world changes after the buttons were built, so the update has to read the selection again.
  // World 2 has no stored level, so only its first button is open although world 1 is at 30.
  gm->selectedWorld = 2;
  grid.UpdateLevleInfo();
  const auto& buttons = grid.levelButtons();
  EXPECT_FALSE(buttons[0]->locked());
  EXPECT_TRUE(buttons[1]->locked());
  EXPECT_EQ(buttons[29]->levelNumber, 30);
}

TEST_F(SelectLevelControllerTest, ASwipeTurnsThePageWhenItReachesPastTheMiddle) {
  for (auto [release, page] : {std::pair{0.1f, 1}, {0.02f, 0}}) {
    SCOPED_TRACE(release);
    SelectLevelController& grid = MakeGrid(2100, 1000);
    grid.UpdateLevleInfo();
    Settle(grid);
    grid.OnBeginDrag();
    EXPECT_FALSE(grid.preBtn->activeSelf());
    EXPECT_FALSE(grid.nextBtn->activeSelf());
    // Sets the scroll position directly in place of a pointer movement; OnEndDrag judges the swipe
    // from where the view is now.
    grid.GetComponent<engine::ScrollRect>()->SetHorizontalNormalizedPosition(release);
    grid.OnEndDrag();
    // A forward swipe counts 0.22 further than it went. From 0.1 it reaches 0.32, past the 0.25
    // midway between the first two pages, and turns the page; from 0.02 it reaches 0.24 and falls
    // back.
    EXPECT_NEAR(grid.endDragPos, release + 0.22f, 1e-5);
    EXPECT_FLOAT_EQ(grid.currentIndex, page);
    Settle(grid);
    EXPECT_NEAR(grid.ScrollPosition(), grid.listPageValue[page], 0.001);
    EXPECT_EQ(LitDots(grid), std::vector<int>{page});
    engine().Destroy(levelScene->gameObject());
    levelScene = nullptr;
    Step();
  }
}

TEST_F(SelectLevelControllerTest, ABackwardSwipeReachesBackAndATieGoesToTheLowerPage) {
  // 0.25 is exactly as far from 0 as from 0.5, and the lower page wins. Positions outside 0 to 1
  // go to the nearest end page.
  EXPECT_EQ(SelectLevelController::NearestPage({0, 0.5f, 1}, 0.25f), 0);
  EXPECT_EQ(SelectLevelController::NearestPage({0, 0.5f, 1}, -0.3f), 0);
  EXPECT_EQ(SelectLevelController::NearestPage({0, 0.5f, 1}, 1.4f), 2);
  SelectLevelController& grid = MakeGrid(2100, 1000);
  // Starting from the last page makes 0.9 a backward move, so the reach is subtracted instead of
  // added.
  grid.SetCurrentPage(3);
  Settle(grid);
  grid.OnBeginDrag();
  grid.GetComponent<engine::ScrollRect>()->SetHorizontalNormalizedPosition(0.9f);
  grid.OnEndDrag();
  EXPECT_FLOAT_EQ(grid.currentIndex, 1);  // 0.9 - 0.22 = 0.68, nearer the middle page
}

TEST_F(SelectLevelControllerTest, PageButtonsStepWithinThePages) {
  SelectLevelController& grid = MakeGrid(1600, 1000);  // 4 pages
  grid.UpdateLevleInfo();
  Settle(grid);
  EXPECT_FALSE(grid.preBtn->activeSelf());
  EXPECT_TRUE(grid.nextBtn->activeSelf());
  grid.PreButtonPressed();
  EXPECT_FLOAT_EQ(grid.currentIndex, 0);
  // Five presses are more than the three steps available from page 0, so the extra ones have to
  // leave the index at 3.
  for (int i = 0; i < 5; ++i) {
    grid.NextButtonPressed();
    Settle(grid);
  }
  EXPECT_FLOAT_EQ(grid.currentIndex, 3);
  EXPECT_TRUE(grid.preBtn->activeSelf());
  EXPECT_FALSE(grid.nextBtn->activeSelf());
  EXPECT_EQ(LitDots(grid), std::vector<int>{3});
}

TEST_F(SelectLevelControllerTest, ADragThroughTheEventSystemTurnsThePage) {
  SelectLevelController& grid = MakeGrid();  // 1280x720: 8 per page, 4 pages
  grid.UpdateLevleInfo();
  Settle(grid);
  // A short drag to the left (towards the next page) over the view.
  input_->InjectPointer(0, 700, 360, engine::InputEvent::Phase::Down, 0);
  Step();
  // Each move gets its own frame, as a real drag would. The pointer covers 140 pixels, far short
  // of half the 1000-wide view, so the page turns only because of the reach added at release.
  for (int x = 680; x >= 560; x -= 20) {
    input_->InjectPointer(0, static_cast<float>(x), 360, engine::InputEvent::Phase::Move, 0);
    Step();
  }
  input_->InjectPointer(0, 560, 360, engine::InputEvent::Phase::Up, 0);
  Step();
  EXPECT_FLOAT_EQ(grid.currentIndex, 1);
  Settle(grid);
  EXPECT_NEAR(grid.ScrollPosition(), grid.listPageValue[1], 0.001);
}

}  // namespace
}  // namespace game::testing
