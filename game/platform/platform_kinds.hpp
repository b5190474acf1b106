#pragma once

#include <span>

#include "engine/resources/object_kind.hpp"

namespace game {

// The SDK bridge (VelzoGame) and its reminder scheduler (VelzoNotification), for the automation
// driver.
std::span<const engine::ObjectKind> PlatformKinds();

}  // namespace game
