#pragma once

#include <span>

#include "engine/resources/object_kind.hpp"

namespace game {

// The shop, the reward dialogs, the daily features and the settings: the icon library, the coin
// and lives counters, and their dialogs ("Prefabs/Dialogs/...").
std::span<const engine::ObjectKind> RewardsKinds();

}  // namespace game
