#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

// The game's physics layers. An object's layer is an index 0..31; a layer mask has bit
// (1 << index) set for every layer it takes in. The indices are stable: level files and
// templates store them, so a name keeps its number for good and new names take free numbers.
//
//   0 "Default"     anything not placed elsewhere
//   1 "Player"      the player's colliders
//   2 "Enemies"     enemy bodies and their trigger zones
//   3 "Platform"    solid level pieces: ground, slopes, one-way and moving platforms
//   4 "Wall"        walls and hidden blocks
//   5 "Items"       pick-ups and the items thrown out of blocks
//   6 "Projectile"  the player's and the enemies' shots
//   7 "Effects"     debris and other short-lived pieces
//   8..31           unnamed
inline constexpr int kLayerCount = 32;
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;

inline constexpr std::array<std::string_view, 8> kLayerNames{
    "Default", "Player", "Enemies", "Platform", "Wall", "Items", "Projectile", "Effects"};

// The index of a named layer; -1 if no layer has that name.
int LayerFromName(std::string_view name);
// The name of a layer; "" for an unnamed or out-of-range index.
std::string_view LayerName(int layer);
// The mask of the named layers; unknown names add nothing.
std::uint32_t LayerMask(std::initializer_list<std::string_view> names);
// The bit of one layer (0 for an index out of range, so a bad layer matches no mask).
constexpr std::uint32_t LayerBit(int layer) {
  return layer >= 0 && layer < kLayerCount ? (1u << layer) : 0u;
}

// Which layers' dynamic bodies collide with which (rows are symmetric). Characters are moved by
// raycasts, not by contacts, so this only matters for dynamic bodies: thrown items, debris,
// dropping monsters. Everything that moves collides with the level geometry (Default, Platform,
// Wall) and nothing else; the level geometry collides with everything; unnamed layers behave
// like Default.
using LayerCollisionMatrix = std::array<std::uint32_t, kLayerCount>;
LayerCollisionMatrix DefaultLayerCollisionMatrix();

}  // namespace engine
