#pragma once

#include <span>

#include "engine/resources/object_kind.hpp"

namespace game {

// The level objects: the pick-ups ("Gold", "PlayerBullet", "Booster", "Health"), the ad gift,
// the finish markers, the tutorial trigger, "CheckPositon", the blocks with their debris and the
// items they throw out ("Prefabs/Items/Spawn..."), springs, flames and kill zones, each under the
// class name a level file uses for it, and the effects they spawn.
std::span<const engine::ObjectKind> LevelKinds();

}  // namespace game
