/*
 * Gathers the flow's types and level templates in one table for the engine to register and build
 * from.
 */
#include "game/flow/flow_kinds.hpp"

#include "game/flow/base_dialog.hpp"
#include "game/flow/base_scene.hpp"
#include "game/flow/check_point.hpp"
#include "game/flow/common_utils.hpp"
#include "game/flow/confirm_dialog.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/game_scene.hpp"
#include "game/flow/home_scene.hpp"
#include "game/flow/level_manager.hpp"
#include "game/flow/level_scene.hpp"
#include "game/flow/loading_scene.hpp"
#include "game/flow/map_bounds_template.hpp"

namespace game {

std::span<const engine::ObjectKind> FlowKinds() {
  // A row holds a registration function, then optionally a template name and its builder. Rows
  // with nullptr register no type and only offer a template. The table is static because the
  // returned span points into it and must stay valid after the call.
  static constexpr engine::ObjectKind kKinds[] = {
      {&BaseScene::RegisterType},
      {&BaseDialog::RegisterType},
      {&ConfirmDialog::RegisterType},
      {&CommonUtils::RegisterType},
      {&HomeScene::RegisterType},
      {&LevelScene::RegisterType},
      {&LoadingScene::RegisterType},
      {&GameScene::RegisterType},
      {&GameManager::RegisterType},
      {&LevelManager::RegisterType, "LevelManager", &LevelManager::BuildTemplate},
      {&CheckPoint::RegisterType, "CheckPoint", &CheckPoint::BuildTemplate},
      {nullptr, "MapBounds", &BuildMapBoundsTemplate},
      {nullptr, "LeftBorder", &BuildLeftBorderTemplate},
  };
  return kKinds;
}

}  // namespace game
