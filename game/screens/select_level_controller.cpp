/*
 * Builds the level grid page by page and moves it between pages. Awake creates the pages, buttons
 * and dots once; after that swipes, the arrow buttons and UpdateLevleInfo each choose a target
 * page, and Update brings the scroll view there. The shared state is currentIndex, m_targetPos and
 * isDrag: clearing isDrag starts the movement, and Update sets it again on arrival. listPageValue
 * holds the scroll position of each page and stays empty if the pages could not be built, which
 * the page-changing methods check first.
 */
#include "game/screens/select_level_controller.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_module.hpp"
#include "engine/ui/grid_layout_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/flow/game_manager.hpp"
#include "game/screens/level_button.hpp"

namespace game {

namespace {

// Close enough to the target page to call the snap done.
constexpr float kArrived = 0.001f;

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

SelectLevelController::PageLayout SelectLevelController::LayoutFor(int screenWidth,
                                                                   int screenHeight,
                                                                   int basePageMaxLevel) {
  PageLayout layout;
  layout.pageMaxLevel = basePageMaxLevel;
  // Multiplying in floating point keeps the fraction: 1280 by 720 gives about 177.8. A height of
  // zero gives 0 and so the narrowest layout.
  const float a = screenHeight > 0 ? static_cast<float>(screenWidth) * 100 / screenHeight : 0;
  // Narrow screens lose a column and two levels per page, so a base of 10 goes from two rows of
  // five to two rows of four. For example, 1024 by 768 gives about 133, hence 8 levels, 4 columns
  // and a scale of 0.9; 2400 by 1080 gives about 222, hence 5 columns with cells 220 wide.
  if (a < 175) {
    layout.pageMaxLevel -= 2;
    layout.columns = 4;
    layout.cellWidth = 200;
  } else {
    layout.columns = 5;
    layout.cellWidth = a > 200 ? 220 : 200;
  }
  layout.cellHeight = 225;
  layout.pageScale = a < 150 ? 0.9f : 1;
  return layout;
}

int SelectLevelController::NearestPage(const std::vector<float>& pageValues, float position) {
  int best = 0;
  for (int i = 1; i < static_cast<int>(pageValues.size()); ++i) {
    // The strict comparison leaves a tie with the lower page. An empty list yields 0, which is not
    // a valid index, so callers test for that beforehand.
    if (std::fabs(pageValues[i] - position) < std::fabs(pageValues[best] - position)) best = i;
  }
  return best;
}

void SelectLevelController::Awake() {
  scrollRect_ = GetComponent<engine::ScrollRect>();
  if (scrollRect_) {
    scrollRect_->onBeginDrag.AddListener([this] { OnBeginDrag(); });
    scrollRect_->onEndDrag.AddListener([this] { OnEndDrag(); });
  } else {
    log().Error("SelectLevelController " + gameObject().name() + ": no scroll view on the object");
  }
  BuildPages();
  // Replaces whatever sensitivity was set before Awake. The easing speed is copied from
  // normalSpeed here, so a later change to normalSpeed does not affect it.
  sensitivity = 0.22f;
  smooting = normalSpeed;
}

void SelectLevelController::BuildPages() {
  int width = 1280, height = 720;
  if (auto* render = engine().Module<engine::RenderModule>()) {
    width = render->screenWidth();
    height = render->screenHeight();
  }
  const PageLayout layout = LayoutFor(width, height, pageMaxLevel);
  // At least one level per page keeps the divisions by this value valid. The field is overwritten
  // with the adjusted number, so running this method again on a narrow screen would take off
  // another two.
  pageMaxLevel = std::max(1, layout.pageMaxLevel);
  // Rounded up so that a partly filled page counts: 30 levels at 8 per page give 37 / 8 = 4 pages.
  pageCount = (std::max(0, totalLevel) + pageMaxLevel - 1) / pageMaxLevel;
  if (!pageContent) {
    log().Error("SelectLevelController " + gameObject().name() + ": no page content");
    return;
  }
  engine::Vec2 pageSize{1280, 720};
  if (auto* own = GetComponent<engine::RectTransform>()) {
    const auto r = own->rect();
    pageSize = {r.width, r.height};
  }
  for (int i = 0; i < pageCount; ++i) {
    // Pages are spread evenly over the scroll range 0 to 1: four pages lie at 0, 1/3, 2/3 and 1. A
    // single page gets 0, which avoids dividing by zero.
    listPageValue.push_back(pageCount > 1 ? static_cast<float>(i) / (pageCount - 1) : 0.0f);
    engine::GameObject& page =
        engine().CreateGameObject("Page" + std::to_string(i), &pageContent->transform());
    auto& rect = engine::RectTransform::Of(page);
    rect.sizeDelta = pageSize;
    auto& grid = page.AddComponent<engine::GridLayoutGroup>();
    grid.startCorner = engine::GridLayoutGroup::Corner::UpperLeft;
    grid.startAxis = engine::GridLayoutGroup::Axis::Horizontal;
    grid.childAlignment = engine::TextAnchor::MiddleCenter;
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = layout.columns;
    grid.cellSize = {layout.cellWidth, layout.cellHeight};
    page.transform().SetLocalScale({layout.pageScale, layout.pageScale, 1});
    // Level numbers start at 1, and the last page stops at totalLevel: with 30 levels at 8 per
    // page, the page with index 3 holds 25 to 30.
    for (int n = i * pageMaxLevel + 1; n <= std::min(totalLevel, (i + 1) * pageMaxLevel); ++n) {
      engine::GameObject* button =
          engine().Instantiate(levelButtonTemplate.path, &page.transform());
      if (!button) {
        log().Error("SelectLevelController: no level button template \"" +
                    levelButtonTemplate.path + "\"");
        continue;
      }
      button->SetName("LevelButton" + std::to_string(n));
      if (auto* levelButton = button->GetComponent<LevelButton>()) {
        levelButton->SetLevelButton(n);
        buttons_.emplace_back(levelButton);
      }
    }
  }
  if (indicatorDotGroup) {
    for (int i = 0; i < pageCount; ++i) {
      engine::GameObject& dot =
          engine().CreateGameObject("dot" + std::to_string(i), &indicatorDotGroup->transform());
      engine::RectTransform::Of(dot);
      auto& image = dot.AddComponent<engine::Image>();
      // Every dot starts unselected; MovedEnd marks the current one when the grid comes to rest.
      image.sprite = unSelectDotSprite;
      if (unSelectDotSprite) image.SetNativeSize();
      indicatorDots.emplace_back(&image);
    }
  }
}

float SelectLevelController::ScrollPosition() const {
  // Without a scroll view the target itself is reported, so Update sees the page as reached at
  // once and does not wait forever.
  return scrollRect_ ? scrollRect_->horizontalNormalizedPosition() : m_targetPos;
}

void SelectLevelController::SetScrollPosition(float value) {
  if (scrollRect_) scrollRect_->SetHorizontalNormalizedPosition(value);
}

void SelectLevelController::HidePageButtons() {
  Show(preBtn, false);
  Show(nextBtn, false);
}

void SelectLevelController::UpdateLevleInfo() {
  int number = 1;
  for (auto& button : buttons_) {
    if (number > totalLevel) break;
    // A button that no longer exists still uses up its number, so those after it keep theirs.
    if (button) button->SetLevelButton(number);
    ++number;
  }
  const int world = GameManager::Instance ? GameManager::Instance->selectedWorld : 1;
  // The saved level starts at 1 for a world with no record, and the clamp keeps a stored value
  // outside the level range from choosing a page that does not exist.
  const int reached = std::clamp(
      GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::WorldLevelReached + std::to_string(world), 1), 1,
      std::max(1, totalLevel));
  // Rounded up to a page number counted from 1: at 8 per page, level 8 gives page 1 and level 9
  // gives page 2.
  SetCurrentPage((reached + pageMaxLevel - 1) / pageMaxLevel);
}

// Takes a page number from 1 and stores an index from 0. The scroll view is moved straight to the
// page, so the next Update finds it arrived and only has to refresh the arrows and dots.
void SelectLevelController::SetCurrentPage(int page) {
  if (listPageValue.empty()) return;
  isDrag = false;
  HidePageButtons();
  const int index = std::clamp(page - 1, 0, static_cast<int>(listPageValue.size()) - 1);
  currentIndex = static_cast<float>(index);
  m_targetPos = listPageValue[index];
  SetScrollPosition(m_targetPos);
}

// Sets just the target and leaves the scroll position alone, so Update eases there. At either end
// the clamp keeps the same page, and the arrows hidden here return on arrival.
void SelectLevelController::StepPage(int delta) {
  if (listPageValue.empty()) return;
  isDrag = false;
  HidePageButtons();
  const int index = std::clamp(static_cast<int>(currentIndex) + delta, 0,
                               static_cast<int>(listPageValue.size()) - 1);
  currentIndex = static_cast<float>(index);
  m_targetPos = listPageValue[index];
}

void SelectLevelController::PreButtonPressed() {
  StepPage(-1);
}
void SelectLevelController::NextButtonPressed() {
  StepPage(1);
}

void SelectLevelController::Update() {
  // Covers both a drag in progress and a grid at rest.
  if (isDrag) return;
  const float position = ScrollPosition();
  if (std::fabs(position - m_targetPos) >= kArrived) {
    // Each frame covers a share of the remaining distance: at speed 5 a frame of 0.02 s covers a
    // tenth of it. The cap at 1 stops a long frame from overshooting the page.
    const float t = std::min(1.0f, time().deltaTime * smooting);
    SetScrollPosition(position + (m_targetPos - position) * t);
    return;
  }
  MovedEnd();
  // Marks the grid as idle, so MovedEnd runs once per arrival and not on each frame.
  isDrag = true;
}

void SelectLevelController::MovedEnd() {
  // With fewer than two pages there is nowhere to turn, so arrows and dots are left untouched.
  if (pageCount < 2) return;
  const int index = static_cast<int>(currentIndex);
  if (index == 0) {
    Show(preBtn, false);
    Show(nextBtn, true);
  } else {
    Show(preBtn, true);
    Show(nextBtn, index != pageCount - 1);
  }
  for (int i = 0; i < static_cast<int>(indicatorDots.size()); ++i) {
    if (indicatorDots[i])
      indicatorDots[i]->sprite = i == index ? selectDotSprite : unSelectDotSprite;
  }
}

void SelectLevelController::OnBeginDrag() {
  // Holds Update off, so the easing does not pull against the finger.
  isDrag = true;
  beginDragPos = ScrollPosition();
  HidePageButtons();
}

void SelectLevelController::OnEndDrag() {
  isDrag = false;
  const float position = ScrollPosition();
  // Pushes the release point further in the direction of the swipe so that a short one still turns
  // the page. With four pages, a swipe from 0 to 0.05 counts as 0.27, which is nearer to 1/3 than
  // to 0. The result may leave the range 0 to 1; NearestPage then picks the first or last page.
  endDragPos = position > beginDragPos ? position + sensitivity : position - sensitivity;
  if (listPageValue.empty()) return;
  const int page = NearestPage(listPageValue, endDragPos);
  m_targetPos = listPageValue[page];
  currentIndex = static_cast<float>(page);
}

void SelectLevelController::RegisterType(engine::TypeRegistry& types) {
  types.Register<SelectLevelController>("SelectLevelController")
      .Field("normalSpeed", &SelectLevelController::normalSpeed)
      .Field("sensitivity", &SelectLevelController::sensitivity)
      .Field("levelButtonTemplate", &SelectLevelController::levelButtonTemplate)
      .Field("totalLevel", &SelectLevelController::totalLevel)
      .Field("pageMaxLevel", &SelectLevelController::pageMaxLevel)
      .Field("pageCount", &SelectLevelController::pageCount)
      .Field("currentIndex", &SelectLevelController::currentIndex)
      .Field("m_targetPos", &SelectLevelController::m_targetPos)
      .Field("isDrag", &SelectLevelController::isDrag)
      .Op("UpdateLevleInfo", &SelectLevelController::UpdateLevleInfo)
      .Op("SetCurrentPage", &SelectLevelController::SetCurrentPage)
      .Op("PreButtonPressed", &SelectLevelController::PreButtonPressed)
      .Op("NextButtonPressed", &SelectLevelController::NextButtonPressed);
}

}  // namespace game
