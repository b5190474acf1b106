#include "game/screens/screen_types.hpp"

#include "engine/core/type_registry.hpp"
#include "game/screens/level_button.hpp"
#include "game/screens/select_level_controller.hpp"
#include "game/screens/select_world_controller.hpp"
#include "game/screens/select_world_scroll_view.hpp"

namespace game {

void RegisterScreenTypes(engine::TypeRegistry& types) {
  types.Register<LevelButton>("LevelButton")
      .Field("levelNumber", &LevelButton::levelNumber)
      .Property<bool>("locked", [](const LevelButton& b) { return b.locked(); })
      .Op("SetLevelButton", &LevelButton::SetLevelButton)
      .Op("UpdateLevelButton", &LevelButton::UpdateLevelButton)
      .Op("OnButtonPressed", &LevelButton::OnButtonPressed);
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
  types.Register<SelectWorldController>("SelectWorldController")
      .Op("UpdateIndicatorDots", &SelectWorldController::UpdateIndicatorDots);
  types.Register<SelectWorldScrollView>("SelectWorldScrollView")
      .Field("scrollPosition", &SelectWorldScrollView::scrollPosition)
      .Field("distance", &SelectWorldScrollView::distance);
}

}  // namespace game
