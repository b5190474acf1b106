#pragma once

#include <span>

#include "engine/resources/object_kind.hpp"

namespace game {

// The heads-up display: GameUi, the in-game menu, the booster buttons, the hearts, the hold
// buttons, the panels' exit motion and the floating score text "Prefabs/Effects/FloatingText".
std::span<const engine::ObjectKind> HudKinds();

}  // namespace game
