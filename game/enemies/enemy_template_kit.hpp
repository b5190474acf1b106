#pragma once

#include <string_view>

#include "engine/core/math.hpp"

namespace engine {
class GameObject;
class SkeletonAnimation;
}  // namespace engine

// The pieces the enemies' templates share, on top of the game's builder kit: how a monster is
// drawn, the walker's body, the stomp trigger, the hurting body of a hazard and a level zone.
namespace game::enemy_kit {

// Monsters are drawn above the level's tiles and items.
constexpr int kMonsterSortingOrder = 5;

// The frame art `art` on a "Sprite" child of `o` (where TiltPicture turns it), starting with
// the animation `start`.
engine::SkeletonAnimation& MonsterPicture(engine::GameObject& o, std::string_view art,
                                          std::string_view start);

// A walker's body of `size` with its feet at the object's origin: a trigger on "Enemies", a
// motion controller solid against "Platform" and "Wall", contact damage and the stomp trigger
// on top of the head.
void WalkerBody(engine::GameObject& o, engine::Vec2 size);

// The "KillOnHead" child of `body` at height `top`: a trigger lying on top of it, a little
// narrower than the body's `bodyWidth`.
void StompHead(engine::GameObject& body, float top, float bodyWidth);

// A hazard's body: a trigger of `size` centred at `offset` on "Enemies", with contact damage.
void HurtingBody(engine::GameObject& o, engine::Vec2 size, engine::Vec2 offset = {});

// A zone the level draws as a rectangle (the rectangle sizes the trigger), on "Items", where
// only triggers meet it.
void ZoneBody(engine::GameObject& o);

}  // namespace game::enemy_kit
