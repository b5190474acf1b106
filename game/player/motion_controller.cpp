#include "game/player/motion_controller.hpp"

#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/raycast_hit_2d.hpp"
#include "game/player/game_player.hpp"
#include "game/player/i_rotation_on_slope.hpp"

namespace game {

using engine::RaycastHit2D;
using engine::Vec2;
using engine::Vec3;

namespace {

// Below this height a body has fallen out of the level; it is frozen where it is.
constexpr float kFreezeBelowY = -15;
constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;
// Rays for short steps keep a minimum reach, so a body at rest still feels what it touches.
// A step rising as fast as the slope still climbs it: the slope's angle comes from a ray's hit
// normal, a rounding away from its drawn value.
constexpr float kClimbRiseTolerance = 1e-4f;
constexpr float kShortStep = 0.045f;
constexpr float kShortRay = 0.09f;
// The player's lowest sideways ray sits a little lower (it catches low steps), and its
// downward rays reach a little further one after the other.
constexpr float kPlayerFootDrop = 0.01f;
constexpr float kPlayerRayGrowth = 0.0002f;
constexpr double kDropThroughTime = 0.2;
constexpr float kGroundAheadBack = 0.2f;  // the probe starts this far back from the front foot
constexpr double kRotationReportPeriod = 0.2;

constexpr const char* kOneWayTag = "Through";

float SignOf(float x) {
  return x >= 0 ? 1.0f : -1.0f;
}

float RayLength(float displacement) {
  const float d = std::fabs(displacement);
  return d < kShortStep ? kShortRay : d + RaycastController::skinWidth;
}

// Unsigned angle between a surface normal and world up, in degrees.
float AngleFromUp(Vec2 normal) {
  const float lengths = normal.Length();  // times |up| = 1
  if (lengths < 1e-15f) return 0;
  const float cosine = std::fmax(-1.0f, std::fmin(1.0f, normal.y / lengths));
  return std::acos(cosine) * kRadToDeg;
}

}  // namespace

void MotionController::RegisterType(engine::TypeRegistry& types) {
  using Move3 = Vec3 (MotionController::*)(Vec3, Vec2, bool);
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

void MotionController::Start() {
  RaycastController::Start();
  collisions.faceDir = 1;
  isPlayer_ = -1;  // asked again now that the object is complete
}

RaycastHit2D MotionController::Cast(Vec2 origin, Vec2 direction, float length) {
  return physics().Raycast(origin, direction, length, collisionMask);
}

bool MotionController::IsPlayer() {
  if (isPlayer_ < 0) isPlayer_ = GetComponent<GamePlayer>() ? 1 : 0;
  return isPlayer_ == 1;
}

Vec3 MotionController::Move(Vec3 velocity, bool standingOnPlatform) {
  return Move(velocity, Vec2{0, 0}, standingOnPlatform);
}

Vec3 MotionController::Move(Vec3 velocity, Vec2 input, bool standingOnPlatform) {
  engine::Transform& t = transform();
  if (t.position().y < kFreezeBelowY) return {};
  if (!RefreshRaycastOrigins()) return {};  // no collider: nothing can be clipped
  collisions.Reset();
  collisions.velocityOld = velocity;
  playerInput = input;

  if (velocity.x != 0) collisions.faceDir = static_cast<int>(SignOf(velocity.x));
  if (velocity.y < 0) DescendSlope(velocity);
  if (handlePhysic) {
    // Sideways rays go out even when standing still, so walls are felt every frame.
    HorizontalCollisions(velocity);
    if (velocity.y != 0) VerticalCollisions(velocity);
  }
  CheckGroundedAhead();

  t.Translate(velocity);
  if (standingOnPlatform) collisions.below = true;
  ReportSlopeRotation();
  return velocity;
}

void MotionController::HorizontalCollisions(Vec3& velocity) {
  const float directionX = static_cast<float>(collisions.faceDir);
  float rayLength = RayLength(velocity.x);
  const bool player = IsPlayer();

  // Every ray is cast: a nearer wall found by a later ray shortens the step further.
  for (int i = 0; i < horizontalRayCount; ++i) {
    Vec2 origin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    origin.y += horizontalRaySpacing * static_cast<float>(i);
    if (i == 0 && player) origin.y -= kPlayerFootDrop;
    const RaycastHit2D hit = Cast(origin, {directionX, 0}, rayLength);
    // A ray starting inside something (distance 0) does not stop the body sideways, and
    // one-way platforms never do.
    if (!hit || hit.distance == 0 || hit.collider->CompareTag(kOneWayTag)) continue;

    const float slopeAngle = AngleFromUp(hit.normal);
    if (i == 0 && slopeAngle <= maxClimbAngle) {
      // A climbable slope at the feet.
      if (collisions.descendingSlope) {
        collisions.descendingSlope = false;
        velocity = collisions.velocityOld;
      }
      float distanceToSlopeStart = 0;
      if (slopeAngle != collisions.slopeAngleOld) {
        // A new slope: walk up to its foot first, climb with the rest.
        distanceToSlopeStart = hit.distance - skinWidth;
        velocity.x -= distanceToSlopeStart * directionX;
      }
      ClimbSlope(velocity, slopeAngle);
      velocity.x += distanceToSlopeStart * directionX;
    }

    if (!collisions.climbingSlope || slopeAngle > maxClimbAngle) {
      // A wall.
      velocity.x = (hit.distance - skinWidth) * directionX;
      rayLength = hit.distance;
      if (collisions.climbingSlope) {
        // Stopped by a wall while on a slope: stay on the slope.
        velocity.y = std::tan(collisions.slopeAngle * kDegToRad) * std::fabs(velocity.x);
      }
      collisions.left = directionX == -1;
      collisions.right = directionX == 1;
      collisions.horizontalTag = hit.collider->tag();
    }
  }
}

void MotionController::ClimbSlope(Vec3& velocity, float slopeAngle) {
  const float moveDistance = std::fabs(velocity.x);
  const float climbY = std::sin(slopeAngle * kDegToRad) * moveDistance;
  // A jump rising faster than the slope keeps its own step.
  if (velocity.y > climbY + kClimbRiseTolerance) return;
  velocity.y = climbY;
  velocity.x = std::cos(slopeAngle * kDegToRad) * moveDistance * SignOf(velocity.x);
  collisions.below = true;
  collisions.climbingSlope = true;
  collisions.slopeAngle = slopeAngle;
}

void MotionController::VerticalCollisions(Vec3& velocity) {
  const float directionY = SignOf(velocity.y);
  float rayLength = RayLength(velocity.y);
  const bool playerFalling = directionY == -1 && IsPlayer();

  for (int i = 0; i < verticalRayCount; ++i) {
    Vec2 origin = directionY == -1 ? raycastOrigins.bottomLeft : raycastOrigins.topLeft;
    // The rays start where the body will be after its sideways step.
    origin.x += verticalRaySpacing * static_cast<float>(i) + velocity.x;
    if (playerFalling) rayLength += static_cast<float>(i) * kPlayerRayGrowth;
    const RaycastHit2D hit = Cast(origin, {0, directionY}, rayLength);
    if (!hit) continue;

    if (hit.collider->CompareTag(kOneWayTag)) {
      if (directionY == 1 || hit.distance == 0 || collisions.fallingThroughPlatform) continue;
      if (playerInput.y == -1) {
        // Drop through; for a moment every one-way platform lets the body pass.
        collisions.fallingThroughPlatform = true;
        Invoke(kDropThroughTime, [this] { collisions.fallingThroughPlatform = false; });
        continue;
      }
    }

    velocity.y = (hit.distance - skinWidth) * directionY;
    rayLength = hit.distance;
    if (collisions.climbingSlope) {
      // A ceiling over a slope shortens the step along the slope too.
      velocity.x = velocity.y / std::tan(collisions.slopeAngle * kDegToRad) * SignOf(velocity.x);
    }
    collisions.below = directionY == -1;
    collisions.above = directionY == 1;
  }

  if (collisions.climbingSlope) {
    // The slope may change within this step: look along the step from its new height.
    const float directionX = SignOf(velocity.x);
    Vec2 origin = directionX == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
    origin.y += velocity.y;
    const RaycastHit2D hit = Cast(origin, {directionX, 0}, std::fabs(velocity.x) + skinWidth);
    if (hit) {
      const float slopeAngle = AngleFromUp(hit.normal);
      if (slopeAngle != collisions.slopeAngle) {
        velocity.x = (hit.distance - skinWidth) * directionX;
        collisions.slopeAngle = slopeAngle;
      }
    }
  }
}

void MotionController::DescendSlope(Vec3& velocity) {
  const float directionX = SignOf(velocity.x);
  // The trailing foot: the one that leaves the slope last.
  const Vec2 origin = directionX == -1 ? raycastOrigins.bottomRight : raycastOrigins.bottomLeft;
  const RaycastHit2D hit = Cast(origin, {0, -1}, engine::PhysicsWorld::kUnlimited);
  if (!hit) return;
  const float slopeAngle = AngleFromUp(hit.normal);
  // Only a slope that falls away in the walking direction.
  if (slopeAngle == 0 || slopeAngle > maxDescendAngle || SignOf(hit.normal.x) != directionX) return;
  // Only when the body is close enough to the slope to follow it down.
  if (hit.distance - skinWidth > std::tan(slopeAngle * kDegToRad) * std::fabs(velocity.x)) return;
  const float moveDistance = std::fabs(velocity.x);
  const float descendY = std::sin(slopeAngle * kDegToRad) * moveDistance;
  velocity.x = std::cos(slopeAngle * kDegToRad) * moveDistance * SignOf(velocity.x);
  velocity.y -= descendY;
  collisions.slopeAngle = slopeAngle;
  collisions.descendingSlope = true;
  collisions.below = true;
}

void MotionController::CheckGroundedAhead() {
  const float face = static_cast<float>(collisions.faceDir);
  Vec2 origin = collisions.faceDir == -1 ? raycastOrigins.bottomLeft : raycastOrigins.bottomRight;
  origin.x -= kGroundAheadBack * face;
  if (Cast(origin, {0, -1}, checkGroundAheadLength)) collisions.isGrounedAhead = true;
}

void MotionController::ReportSlopeRotation() {
  if (!allowRotationOnSlope) return;
  const double now = time().time;
  if (now - lastRotationTime <= kRotationReportPeriod) return;
  IRotationOnSlope* listener = GetComponent<IRotationOnSlope>();
  if (!listener) return;
  lastRotationTime = static_cast<float>(now);
  const float face = static_cast<float>(collisions.faceDir);
  float z = 0;
  if (collisions.climbingSlope && collisions.slopeAngle != 0)
    z = collisions.slopeAngle * face;
  else if (collisions.descendingSlope && collisions.slopeAngle != 0)
    z = -(collisions.slopeAngle * face);
  listener->RotationOnSlope(z);
}

}  // namespace game
