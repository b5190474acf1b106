/*
 * Does nothing but register the three settings under their names; no behaviour here depends on
 * them.
 */
#include "game/utils/safe_area_fitter.hpp"

#include "engine/core/type_registry.hpp"

namespace game {

void SafeAreaFitter::RegisterType(engine::TypeRegistry& types) {
  types.Register<SafeAreaFitter>("SafeAreaFitter")
      .Field("drag", &SafeAreaFitter::drag)
      .Field("offset", &SafeAreaFitter::offset)
      .Field("isLandscape", &SafeAreaFitter::isLandscape);
}

}  // namespace game
