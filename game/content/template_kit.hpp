#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"

namespace engine {
class Animator;
class AnimatorController;
class BoxCollider2D;
class CircleCollider2D;
class GameObject;
class Material;
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

// The pieces every template is built of: children, trigger shapes and the art that shows an
// object. A template's builder takes these, adds its own class's component and wires handles;
// the tuning of that component lives in the class itself.
namespace game::kit {

// A child of `parent` named `name` at local position `at`, on its parent's layer.
engine::GameObject& Child(engine::GameObject& parent, std::string_view name, engine::Vec2 at = {});

// A trigger box of `size` centred at `offset` from the object.
engine::BoxCollider2D& TriggerBox(engine::GameObject& o, engine::Vec2 size,
                                  engine::Vec2 offset = {});
// A trigger circle of `radius` on the object.
engine::CircleCollider2D& TriggerCircle(engine::GameObject& o, float radius);

// The frame art of `art` played as a skeleton on `o` (its Art/Anim/<art>.anim.json), starting
// with the animation `start`, drawn at `order`.
engine::SkeletonAnimation& Picture(engine::GameObject& o, std::string_view art,
                                   std::string_view start, int order,
                                   std::shared_ptr<engine::Material> material = {});

// A fixed sprite ("Art/Player#player/dead") drawn on `o` at `order`.
engine::SpriteRenderer& Sprite(engine::GameObject& o, std::string sprite, int order,
                               std::shared_ptr<engine::Material> material = {});

// An animator on `o` playing `controller` (none when it failed to load).
engine::Animator& Animate(engine::GameObject& o,
                          std::shared_ptr<const engine::AnimatorController> controller);

// A sprite on `o` showing the frames of `animator`, or the fixed `sprite` while it has none.
engine::SpriteRenderer& AnimatedSprite(engine::GameObject& o, int order, engine::Animator* animator,
                                       std::string sprite = {});

}  // namespace game::kit
