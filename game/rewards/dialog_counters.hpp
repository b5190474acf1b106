#pragma once

#include "engine/core/game_object.hpp"

namespace game {

class InterfacePieces;

// The coin balance shown over a reward dialog, at the top right of the screen.
engine::GameObject& BuildCoinsCounter(InterfacePieces& ui, engine::GameObject& root);

}  // namespace game
