#pragma once

#include <span>

#include "engine/resources/object_kind.hpp"

namespace game {

// The menus' screens and the result dialogs: the level map's carousel, page grid and level
// button ("Prefabs/LevelButton"), the backgrounds, the start mask, the win, revive, lose and pause
// dialogs ("Prefabs/Dialogs/...") and the game scene's two result panels.
std::span<const engine::ObjectKind> ScreenKinds();

}  // namespace game
