#pragma once

#include <span>

#include "engine/resources/object_kind.hpp"

namespace game {

// The rewards folder's kinds: the shop and reward dialogs, the daily features and their
// widgets, the settings.
std::span<const engine::ObjectKind> RewardsKinds();

}  // namespace game
