#pragma once

#include <span>

#include "engine/resources/object_kind.hpp"

namespace game {

// The scenes' and levels' flow: the dialog framework (BaseScene, BaseDialog, ConfirmDialog,
// CommonUtils), the four scene controllers, the game
// manager, and the level pieces a level file names by class ("LevelManager", "CheckPoint",
// "MapBounds", "LeftBorder").
std::span<const engine::ObjectKind> FlowKinds();

}  // namespace game
