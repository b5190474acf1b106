/*
 * Sets up two box colliders: a disabled trigger that serves as a plain rectangle, and an enabled
 * one placed on the wall layer.
 */
#include "game/flow/map_bounds_template.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"

namespace game {

void BuildMapBoundsTemplate(engine::GameObject& root) {
  auto& box = root.AddComponent<engine::BoxCollider2D>();
  box.SetIsTrigger(true);
  box.SetEnabled(false);
}

void BuildLeftBorderTemplate(engine::GameObject& root) {
  root.SetLayer(engine::LayerFromName("Wall"));
  root.AddComponent<engine::BoxCollider2D>();
}

}  // namespace game
