/*
 * Turns the two margins into rectangle offsets in Awake; changes made to the fields afterwards are
 * not applied.
 */
#include "game/utils/safe_area_positioner.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/ui/rect_transform.hpp"

namespace game {

void SafeAreaPositioner::Awake() {
  engine::RectTransform& rect = engine::RectTransform::Of(gameObject());
  _rectTransform = &rect;
  // The safe area is only stored; the offsets below come from the fixed margins alone.
  if (const auto* services = engine().Module<engine::PlatformServices>();
      services && services->screen)
    _safeArea = services->screen->SafeArea();
  // The max offset is negated to pull that edge inwards. The default portrait margins give min (0,
  // 30) and max (0, -52).
  if (isLandspace) {
    _offsetMin = {BottomSpace, 0};
    _offsetMax = {-TopSpace, 0};
  } else {
    _offsetMin = {0, BottomSpace};
    _offsetMax = {0, -TopSpace};
  }
  rect.SetOffsetMin(_offsetMin);
  rect.SetOffsetMax(_offsetMax);
}

void SafeAreaPositioner::RegisterType(engine::TypeRegistry& types) {
  types.Register<SafeAreaPositioner>("SafeAreaPositioner")
      .Field("TopSpace", &SafeAreaPositioner::TopSpace)
      .Field("BottomSpace", &SafeAreaPositioner::BottomSpace)
      .Field("isLandspace", &SafeAreaPositioner::isLandspace);
}

}  // namespace game
