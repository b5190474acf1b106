/*
 * Moves a platform together with the bodies around it. CalculatePassengerMovement casts rays from
 * the current raycastOrigins and fills passengerMovement, and MovePassengers then applies one half
 * of that list before the platform moves and the other half after. Carry runs these steps in order
 * but does not refresh raycastOrigins, so they must be up to date when it is called.
 */
#include "game/level/carrying_platform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/player/motion_controller.hpp"

namespace game {

namespace {
float Sign(float v) {
  return v < 0 ? -1.0f : 1.0f;
}
}  // namespace

void CarryingPlatform::AddPassenger(engine::Transform& t, engine::Vec3 velocity, bool standing,
                                    bool before) {
  // The first entry for a body wins, so one met by several rays, or by more than one of the passes
  // below, is still moved only once per calculation.
  if (std::find(handled_.begin(), handled_.end(), &t) != handled_.end()) return;
  handled_.push_back(&t);
  passengerMovement.push_back({&t, velocity, standing, before});
}

void CarryingPlatform::CalculatePassengerMovement(engine::Vec3 velocity, float downwardReach) {
  handled_.clear();
  passengerMovement.clear();
  engine::PhysicsWorld& world = physics();
  const RaycastOrigins& o = raycastOrigins;

  // Moving vertically: a body above a rising platform rides, one below a sinking one is pushed.
  if (velocity.y != 0) {
    const float dirY = Sign(velocity.y);
    // The skin is added because the gap is measured as the hit distance less the skin; a ray of
    // the bare displacement would fall short by that much.
    const float rayLength = std::fabs(velocity.y) + (dirY < 0 ? downwardReach : skinWidth);
    for (int i = 0; i < verticalRayCount; ++i) {
      engine::Vec2 origin = dirY < 0 ? o.bottomLeft : o.topLeft;
      origin.x += verticalRaySpacing * static_cast<float>(i);
      const engine::RaycastHit2D hit = world.Raycast(origin, {0, dirY}, rayLength, passengerMask);
      if (!hit || hit.distance == 0) continue;
      const float pushX = dirY > 0 ? velocity.x : 0;
      // The body moves only by what is left after the platform has closed the gap: rising 0.1
      // towards a body 0.04 beyond the skin pushes it up by 0.06.
      const float pushY = velocity.y - (hit.distance - skinWidth) * dirY;
      AddPassenger(hit.collider->transform(), {pushX, pushY, 0}, dirY > 0, true);
    }
  }

  // Moving sideways: a body in front is pushed, and nudged down by the skin to stay on its floor.
  if (velocity.x != 0) {
    const float dirX = Sign(velocity.x);
    const float rayLength = std::fabs(velocity.x) + skinWidth;
    for (int i = 0; i < horizontalRayCount; ++i) {
      engine::Vec2 origin = dirX < 0 ? o.bottomLeft : o.bottomRight;
      origin.y += horizontalRaySpacing * static_cast<float>(i);
      const engine::RaycastHit2D hit = world.Raycast(origin, {dirX, 0}, rayLength, passengerMask);
      if (!hit || hit.distance == 0) continue;
      const float pushX = velocity.x - (hit.distance - skinWidth) * dirX;
      AddPassenger(hit.collider->transform(), {pushX, -skinWidth, 0}, false, true);
    }
  }

  // Sinking or sliding: whoever stands on top goes along, after the platform has moved.
  if (velocity.y < 0 || (velocity.y == 0 && velocity.x != 0)) {
    // Rising platforms skip this pass, because the first one has already found their riders.
    // Entries made here are the only ones that move after the platform.
    const float rayLength = skinWidth * 2;
    for (int i = 0; i < verticalRayCount; ++i) {
      engine::Vec2 origin = o.topLeft;
      origin.x += verticalRaySpacing * static_cast<float>(i);
      const engine::RaycastHit2D hit = world.Raycast(origin, {0, 1}, rayLength, passengerMask);
      if (!hit || hit.distance == 0) continue;
      AddPassenger(hit.collider->transform(), {velocity.x, velocity.y, 0}, true, false);
    }
  }
}

void CarryingPlatform::MovePassengers(bool beforeMovePlatform) {
  for (const PassengerMovement& p : passengerMovement) {
    if (p.moveBeforePlatform != beforeMovePlatform) continue;
    auto found = passengerDictionary.find(p.transform);
    // Looked up again when the stored handle is empty, so a controller that has gone does not
    // block its replacement. A body without a controller is not moved.
    if (found == passengerDictionary.end() || !found->second)
      found = passengerDictionary
                  .insert_or_assign(p.transform,
                                    p.transform->gameObject().GetComponent<MotionController>())
                  .first;
    if (MotionController* controller = found->second.Get())
      controller->Move(p.velocity, p.standingOnPlatform);
  }
}

void CarryingPlatform::Carry(engine::Vec3 velocity) {
  CalculatePassengerMovement(velocity);
  MovePassengers(true);
  transform().Translate(velocity);
  MovePassengers(false);
}

}  // namespace game
