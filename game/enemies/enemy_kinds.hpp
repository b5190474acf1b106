#pragma once

#include <span>

#include "engine/resources/object_kind.hpp"

namespace game {

// The enemies' kinds: the walking base, the contact rules, the trigger zones and the boss
// health bar, the monsters and their spawner, each with its template under its class name
// (the names level files use), and the hedgehog's spine. Bases first.
std::span<const engine::ObjectKind> EnemyKinds();

}  // namespace game
