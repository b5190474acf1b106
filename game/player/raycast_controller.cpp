/*
 * Measures the body's collider, pulls the box in by the skin width and derives from it the corners
 * and gaps that ray casting uses. InsetBounds is the shared first step; without a collider it
 * returns false and both calculations leave their results alone.
 */
#include "game/player/raycast_controller.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/layer_mask_field.hpp"
#include "engine/physics/physics_world.hpp"

namespace game {

void RaycastController::RegisterType(engine::TypeRegistry& types) {
  using engine::LayerMaskField;
  // skinWidth is a class constant, so it gets a getter and no setter.
  types.Register<RaycastController>("RaycastController")
      .Property<float>("skinWidth",
                       [](const RaycastController&) { return RaycastController::skinWidth; })
      .Property<LayerMaskField>(
          "collisionMask",
          [](const RaycastController& c) { return LayerMaskField{c.collisionMask}; },
          [](RaycastController& c, LayerMaskField m) { c.collisionMask = m.bits; })
      .Field("horizontalRayCount", &RaycastController::horizontalRayCount)
      .Field("verticalRayCount", &RaycastController::verticalRayCount)
      .Field("horizontalRaySpacing", &RaycastController::horizontalRaySpacing)
      .Field("verticalRaySpacing", &RaycastController::verticalRaySpacing)
      .Field("boxCollider", &RaycastController::boxCollider)
      .Field("raycastOrigins", &RaycastController::raycastOrigins)
      .Op("UpdateRaycastOrigins", &RaycastController::UpdateRaycastOrigins)
      .Op("CalculateRaySpacing", &RaycastController::CalculateRaySpacing);
}

using engine::Bounds2D;

void RaycastController::Awake() {
  if (!boxCollider) boxCollider = GetComponent<engine::Collider2D>();
}

void RaycastController::Start() {
  CalculateRaySpacing();
  UpdateRaycastOrigins();
}

engine::PhysicsWorld& RaycastController::physics() {
  // Looked up on first use and kept, so later calls skip the module search.
  if (!physics_) physics_ = &engine().ModuleOrCreate<engine::PhysicsWorld>();
  return *physics_;
}

bool RaycastController::InsetBounds(Bounds2D& out) {
  engine::Collider2D* collider = boxCollider.Get();
  if (!collider) {
    // Asked again in case one was added after creation.
    boxCollider = GetComponent<engine::Collider2D>();
    collider = boxCollider.Get();
  }
  if (!collider) {
    if (!reportedMissingCollider_) {
      // Set before logging so that a body asking every frame reports the problem once.
      reportedMissingCollider_ = true;
      log().Print(engine::LogLevel::Error, "\"", gameObject().name(),
                  "\" moves by rays but has no 2D collider: it cannot move");
    }
    return false;
  }
  out = collider->bounds();
  // The amount applies to the whole size, hence the factor of two: -0.03 takes 0.015 off each
  // side.
  out.Expand(skinWidth * -2);
  return true;
}

void RaycastController::UpdateRaycastOrigins() {
  RefreshRaycastOrigins();
}

bool RaycastController::RefreshRaycastOrigins() {
  Bounds2D b;
  if (!InsetBounds(b)) return false;
  raycastOrigins.bottomLeft = {b.min.x, b.min.y};
  raycastOrigins.bottomRight = {b.max.x, b.min.y};
  raycastOrigins.topLeft = {b.min.x, b.max.y};
  raycastOrigins.topRight = {b.max.x, b.max.y};
  return true;
}

void RaycastController::CalculateRaySpacing() {
  Bounds2D b;
  if (!InsetBounds(b)) return;
  // One ray would make the divisor below zero. The raised count is written back to the field, so
  // casting loops and spacing agree.
  horizontalRayCount = std::max(horizontalRayCount, 2);
  verticalRayCount = std::max(verticalRayCount, 2);
  // Sideways rays are stacked along the height: a box 1 high shrinks to 0.97, and 4 rays leave 3
  // gaps of about 0.323.
  horizontalRaySpacing = b.size().y / static_cast<float>(horizontalRayCount - 1);
  verticalRaySpacing = b.size().x / static_cast<float>(verticalRayCount - 1);
}

}  // namespace game
