#pragma once

#include <span>

#include "engine/resources/object_kind.hpp"

namespace game {

// The interface utilities: the sound manager with its pool and pooled player, transitions and
// fades, the confirmation dialogs, the spinner with the waiting dialog, the toast, safe-area
// fitting, frame-rate helpers and the interface's small widgets.
std::span<const engine::ObjectKind> UtilsKinds();

}  // namespace game
