#pragma once

#include "engine/core/game_object.hpp"

namespace game {

class InterfacePieces;

// The counters shown over the daily dialogs at the top of the screen (reward icons fly to
// them): the coin balance at the right, the lives to its left.
engine::GameObject& BuildCoinsCounter(InterfacePieces& ui, engine::GameObject& root);
engine::GameObject& BuildLivesCounter(InterfacePieces& ui, engine::GameObject& root);

}  // namespace game
