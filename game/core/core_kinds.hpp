#pragma once

#include <span>

#include "engine/resources/object_kind.hpp"

namespace game {

// The player-data rules: GameConfig's constants, the lives, coins and daily systems, and the
// static classes read by name (GamePlayerPrefs, CryptoPlayerPrefs, PlayerInfoManager,
// FileUtils).
std::span<const engine::ObjectKind> CoreKinds();

}  // namespace game
