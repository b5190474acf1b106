#pragma once

#include <span>

#include "engine/resources/object_kind.hpp"

namespace game {

// The player's kinds: the ray-cast motion, the character ("Player") with his gun and ghost
// trail, the shots, and his templates (PlayerTemplatePaths): the shot, a ghost and his
// effects. Bases first.
std::span<const engine::ObjectKind> PlayerKinds();

}  // namespace game
