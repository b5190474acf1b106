#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.hpp"

namespace engine {
class GameObject;
}

namespace game {

// The wooden plank of the moving platforms and the two-unit planks of the sinking and
// vanishing ones, as the art draws them (half a unit thick).
inline constexpr engine::Vec2 kWoodPlankSize{3, 0.5f};
inline constexpr engine::Vec2 kShortPlankSize{2, 0.5f};

// What a platform carries or pushes: the player and the monsters.
std::uint32_t PassengerLayers();

// The body every platform of the level shares: a solid box of `size` on the "Platform" layer,
// tagged "Ground", that blocks the player and the monsters from every side, drawn with the fixed
// sprite `sprite` (or nothing when empty: an animated platform draws itself).
void BuildMovingPlatformBody(engine::GameObject& root, engine::Vec2 size, std::string sprite);

// Rays along a plank of `width` close enough that none can miss the player's feet (0.7 wide)
// standing between two of them.
int RayCountAcross(float width);

}  // namespace game
