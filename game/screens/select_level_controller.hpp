#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
struct Sprite;
class TypeRegistry;
}  // namespace engine

namespace game {

class LevelButton;

// The level page's paged grid ("LevelScrollView", next to a horizontal scroll view): pages of
// level buttons of the selected world, page dots, previous and next buttons. A swipe turns the
// page even when short; the grid eases to the page and then goes idle.
//
// Idle (isDrag true) -> Dragging -> Snapping (isDrag false until within 0.001) -> Idle.
class SelectLevelController : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // How the page layout follows the screen's shape (a = width x 100 / height).
  struct PageLayout {
    int pageMaxLevel = 10;
    int columns = 5;
    float cellWidth = 200;
    float cellHeight = 225;
    float pageScale = 1;
  };
  static PageLayout LayoutFor(int screenWidth, int screenHeight, int basePageMaxLevel);
  // The page value nearest to `position` (the lower page on a tie).
  static int NearestPage(const std::vector<float>& pageValues, float position);

  engine::Handle<engine::RectTransform> pageContent;
  float normalSpeed = 5;
  float sensitivity = 0.15f;
  engine::TemplateRef levelButtonTemplate;
  engine::Handle<engine::GameObject> preBtn;
  engine::Handle<engine::GameObject> nextBtn;
  engine::Handle<engine::GameObject> indicatorDotGroup;
  std::shared_ptr<engine::Sprite> selectDotSprite;
  std::shared_ptr<engine::Sprite> unSelectDotSprite;
  std::vector<engine::Handle<engine::Image>> indicatorDots;
  int totalLevel = 30;
  int pageMaxLevel = 10;
  int pageCount = 0;
  std::vector<float> listPageValue;
  float currentIndex = 0;
  float m_targetPos = 0;
  bool isDrag = false;
  float beginDragPos = 0;
  float endDragPos = 0;
  float smooting = 5;

  // Renumbers the buttons for the selected world and opens the page of its reached level.
  void UpdateLevleInfo();
  // Eases to page `page` (from 1), clamped to the pages there are.
  void SetCurrentPage(int page);
  void PreButtonPressed();
  void NextButtonPressed();
  // Arrived on a page: page buttons and dots for it.
  void MovedEnd();
  void OnBeginDrag();
  void OnEndDrag();

  // The buttons in page order.
  const std::vector<engine::Handle<LevelButton>>& levelButtons() const { return buttons_; }
  float ScrollPosition() const;

  void Awake() override;
  void Update() override;

 private:
  void BuildPages();
  void SetScrollPosition(float value);
  void HidePageButtons();
  void StepPage(int delta);

  engine::Handle<engine::ScrollRect> scrollRect_;
  std::vector<engine::Handle<LevelButton>> buttons_;
};

}  // namespace game
