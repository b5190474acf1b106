#pragma once

#include "engine/core/game_object.hpp"
#include "engine/physics/physics_layers.hpp"

namespace game {

// Drawing order within the world: level markers behind, pick-ups in front, effects on top.
inline constexpr int kMarkerOrder = 2;
inline constexpr int kBlockOrder = 5;
inline constexpr int kPickUpOrder = 10;
inline constexpr int kEffectOrder = 20;

// Level objects lie on "Items": the characters' motion rays and the shots never meet them, and
// their triggers still see every collider.
inline void PutOnItems(engine::GameObject& o) {
  o.SetLayer(engine::LayerFromName("Items"));
}

}  // namespace game
