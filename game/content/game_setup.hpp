#pragma once

#include "engine/core/engine.hpp"
#include "engine/platform/launch_options.hpp"

namespace game {

// Everything the game brings to an engine: its registered types, templates and scenes.
// Called once at start-up, before the first scene opens.
void SetUpGame(engine::Engine& engine, const engine::LaunchOptions& options);

// The scene the game opens with.
inline constexpr const char* kFirstScene = "Home";

}  // namespace game
