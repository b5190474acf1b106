/*
 * Creates one dot image per configured world under a group object and gives the selected world's
 * dot a different sprite from the rest. Start fills the handle list that UpdateIndicatorDots
 * walks, so a call before Start only logs and returns; the selection is read afresh from the game
 * manager each time.
 */
#include "game/screens/select_world_controller.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/core/game_config.hpp"
#include "game/flow/game_manager.hpp"

namespace game {

void SelectWorldController::Start() {
  if (!indicatorDotGroup) {
    log().Error("SelectWorldController " + gameObject().name() + ": no dot group");
    return;
  }
  for (int i = 0; i < GameConfig::worldNumber; ++i) {
    engine::GameObject& dot =
        engine().CreateGameObject("dot" + std::to_string(i), &indicatorDotGroup->transform());
    engine::RectTransform::Of(dot);
    auto& image = dot.AddComponent<engine::Image>();
    image.sprite = unSelectDotSprite;
    if (unSelectDotSprite) image.SetNativeSize();
    indicatorDots.emplace_back(&image);
  }
  UpdateIndicatorDots();
}

void SelectWorldController::UpdateIndicatorDots() {
  if (indicatorDots.empty()) {
    log().Info("indicatorDots===>");
    return;
  }
  // Worlds count from 1 and dots from 0, so selected world 3 lights index 2. Without a game
  // manager the first dot is lit.
  const int selected = GameManager::Instance ? GameManager::Instance->selectedWorld : 1;
  for (int i = 0; i < static_cast<int>(indicatorDots.size()); ++i) {
    if (indicatorDots[i])
      indicatorDots[i]->sprite = i == selected - 1 ? selectDotSprite : unSelectDotSprite;
  }
}

void SelectWorldController::RegisterType(engine::TypeRegistry& types) {
  types.Register<SelectWorldController>("SelectWorldController")
      .Op("UpdateIndicatorDots", &SelectWorldController::UpdateIndicatorDots);
}

}  // namespace game
