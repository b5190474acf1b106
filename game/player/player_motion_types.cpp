/*
 * Describes the ray-casting base and the motion controller to the type registry in one call,
 * giving their tuning, state and callable operations by name. The base goes in first because the
 * controller's entry refers to it.
 */
#include "game/player/player_motion_types.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/physics/layer_mask_field.hpp"
#include "game/player/motion_controller.hpp"

namespace game {

void RegisterPlayerMotionTypes(engine::TypeRegistry& types) {
  using engine::LayerMaskField;
  using engine::Vec2;
  using engine::Vec3;
  // A repeated call, or one made after MotionController::RegisterType has run on the same
  // registry, changes nothing.
  if (types.Find("MotionController")) return;

  // skinWidth has a getter and no setter, as it is shared by the class and not held per object.
  // collisionMask passes through LayerMaskField in both directions, while the component itself
  // keeps the plain bits.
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

  using Move3 = Vec3 (MotionController::*)(Vec3, Vec2, bool);
  // Names the same members as MotionController::RegisterType, so a field added to one list belongs
  // in the other too. Move is overloaded, and the cast picks the form that takes the input.
  types.Register<MotionController>("MotionController")
      .Base<RaycastController>()
      .Field("maxClimbAngle", &MotionController::maxClimbAngle)
      .Field("maxDescendAngle", &MotionController::maxDescendAngle)
      .Field("checkGroundAheadLength", &MotionController::checkGroundAheadLength)
      .Field("collisions", &MotionController::collisions)
      .Field("playerInput", &MotionController::playerInput)
      .Field("handlePhysic", &MotionController::handlePhysic)
      .Field("allowRotationOnSlope", &MotionController::allowRotationOnSlope)
      .Field("lastRotationTime", &MotionController::lastRotationTime)
      .Op("Move", static_cast<Move3>(&MotionController::Move));
}

}  // namespace game
