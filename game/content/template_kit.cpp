/*
 * Builds the common parts of an object in code: each function adds components to an object, or
 * makes a child, gives them their first values and returns the main one by reference so that a
 * builder can go on tuning it. Drawn art is a pair: a SpriteRenderer holds the order and material,
 * and an art component beside it names what to show.
 */
#include "game/content/template_kit.hpp"

#include <utility>

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/content/art_skeletons.hpp"
#include "game/content/art_sprite.hpp"
#include "game/content/skeleton_art_sprite.hpp"

namespace game::kit {

using engine::GameObject;
using engine::Vec2;

GameObject& Child(GameObject& parent, std::string_view name, Vec2 at) {
  GameObject& child = parent.engine().CreateGameObject(std::string(name), &parent.transform());
  child.transform().SetLocalPosition({at.x, at.y, 0});
  // The child takes the layer its parent has at this moment, so give the parent its layer first.
  child.SetLayer(parent.layer());
  return child;
}

engine::BoxCollider2D& TriggerBox(GameObject& o, Vec2 size, Vec2 offset) {
  auto& box = o.AddComponent<engine::BoxCollider2D>();
  box.SetSize(size);
  box.SetOffset(offset);
  box.SetIsTrigger(true);
  return box;
}

engine::CircleCollider2D& TriggerCircle(GameObject& o, float radius) {
  auto& circle = o.AddComponent<engine::CircleCollider2D>();
  circle.SetRadius(radius);
  circle.SetIsTrigger(true);
  return circle;
}

engine::SkeletonAnimation& Picture(GameObject& o, std::string_view art, std::string_view start,
                                   int order, std::shared_ptr<engine::Material> material) {
  auto& renderer = o.AddComponent<engine::SpriteRenderer>();
  renderer.sortingOrder = order;
  renderer.sharedMaterial = std::move(material);
  auto& skeleton = o.AddComponent<engine::SkeletonAnimation>();
  // The art module is created on first use. Art that yields no skeleton is no error here: the
  // component stays without one, still gets its start name and is still returned.
  if (auto data = o.engine().ModuleOrCreate<ArtSkeletons>().Skeleton(art, start))
    skeleton.SetSkeleton(std::move(data));
  skeleton.startAnimation = std::string(start);
  // The sprite name is left at its default here; Sprite is the function that fills it.
  o.AddComponent<SkeletonArtSprite>();
  return skeleton;
}

engine::SpriteRenderer& Sprite(GameObject& o, std::string sprite, int order,
                               std::shared_ptr<engine::Material> material) {
  auto& renderer = o.AddComponent<engine::SpriteRenderer>();
  renderer.sortingOrder = order;
  renderer.sharedMaterial = std::move(material);
  o.AddComponent<SkeletonArtSprite>().sprite = std::move(sprite);
  return renderer;
}

engine::Animator& Animate(GameObject& o,
                          std::shared_ptr<const engine::AnimatorController> controller) {
  auto& animator = o.AddComponent<engine::Animator>();
  // A null controller leaves the animator as it was built.
  if (controller) animator.SetController(std::move(controller));
  return animator;
}

// The animator is passed in, not looked up on `o`, so it may belong to another object.
engine::SpriteRenderer& AnimatedSprite(GameObject& o, int order, engine::Animator* animator,
                                       std::string sprite) {
  auto& renderer = o.AddComponent<engine::SpriteRenderer>();
  renderer.sortingOrder = order;
  auto& art = o.AddComponent<ArtSprite>();
  art.animator = animator;
  art.sprite = std::move(sprite);
  return renderer;
}

}  // namespace game::kit
