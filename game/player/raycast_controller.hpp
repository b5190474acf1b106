#pragma once

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/physics/bounds_2d.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/player/raycast_origins.hpp"

namespace engine {
class PhysicsWorld;
class TypeRegistry;
}  // namespace engine

namespace game {

// What every body that finds its way with rays shares: characters (MotionController) and the
// moving, sinking and vanishing platforms. The rays start at the corners and along the edges of
// the body's collider, pulled in by the skin width so that a body resting against a surface
// still sees it.
class RaycastController : public engine::Component {
 public:
  // Inset of every ray origin from the collider's edges.
  static constexpr float skinWidth = 0.015f;

  // Layers whose colliders block the body (set per object in the editor).
  std::uint32_t collisionMask = 0;
  // Rays cast sideways / up and down; raised to 2 when the spacing is computed.
  int horizontalRayCount = 4;
  int verticalRayCount = 4;
  float horizontalRaySpacing = 0;  // vertical distance between sideways rays
  float verticalRaySpacing = 0;    // horizontal distance between up/down rays
  // The body's collider; the collider of the same object when not set.
  engine::Handle<engine::Collider2D> boxCollider;
  RaycastOrigins raycastOrigins;

  static void RegisterType(engine::TypeRegistry& types);

  // Creation: takes the collider of the same object if none is set.
  void Awake() override;
  // First activation: ray spacing, then ray origins.
  void Start() override;

  // The collider's world bounds shrunk by the skin on every side; its corners become the
  // origins. Leaves them as they were (and logs once) when the object has no collider.
  void UpdateRaycastOrigins();
  // Ray counts below 2 become 2; the spacing spreads them over the shrunk bounds.
  void CalculateRaySpacing();

 protected:
  // The physics world of this object's engine, found once.
  engine::PhysicsWorld& physics();
  // The shrunk bounds; false (and one logged error) when there is no collider to measure.
  bool InsetBounds(engine::Bounds2D& out);
  // UpdateRaycastOrigins, telling whether there was a collider to take them from.
  bool RefreshRaycastOrigins();

 private:
  engine::PhysicsWorld* physics_ = nullptr;
  bool reportedMissingCollider_ = false;
};

}  // namespace game
