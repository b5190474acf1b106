#pragma once

#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Collider2D;
class Engine;
class GameObject;
}  // namespace engine

namespace game {

class GamePlayer;

// What the enemies ask of a contact and of the level.

// The GamePlayer on the collider's object; null for any other collider.
GamePlayer* PlayerOfCollider(const engine::Collider2D& collider);

// The level's player (the game manager's), or null while there is none.
GamePlayer* LevelPlayer();

// A copy of the template at `position`, turned by `rotation` degrees, at the scene's root; null
// when the reference is empty or names no template (the latter logged).
engine::GameObject* SpawnEffectAt(engine::Engine& engine, const engine::TemplateRef& which,
                                  engine::Vec2 position, float rotation = 0);

}  // namespace game
