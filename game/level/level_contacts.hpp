#pragma once

#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Collider2D;
class Engine;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GamePlayer;

// What the level objects ask of a contact and of the level.

// The player a collider belongs to: the GamePlayer of the collider's object; null for any other
// collider.
GamePlayer* PlayerOf(const engine::Collider2D& collider);

// The level's player (GameManager's), or null while there is none.
GamePlayer* CurrentPlayer();

// A copy of the template at `position` (z kept from the template) under `parent`, placed before
// it wakes; null, with a log line, when no template has that path. An empty reference makes
// nothing and logs nothing.
engine::GameObject* SpawnTemplate(engine::Engine& engine, const engine::TemplateRef& which,
                                  engine::Vec2 position, engine::Transform* parent);

}  // namespace game
