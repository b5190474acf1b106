#pragma once

#include "engine/core/math.hpp"
#include "game/player/collision_info.hpp"
#include "game/player/raycast_controller.hpp"

namespace engine {
struct RaycastHit2D;
class TypeRegistry;
}  // namespace engine

namespace game {

// Moves a character (the player, walking monsters, bosses) by a displacement its own logic
// worked out for this frame, after clipping it against the level with rays cast from the
// collider's corners and edges. It reports the sides that stopped the body, walks up and down
// slopes, lets the body jump up through one-way platforms (tag "Through") and drop through
// them on request, and probes for ground ahead. At most horizontalRayCount +
// verticalRayCount + 3 rays a move.
//
// Level tags it reads: "Through" (one-way platform). Callers read `collisions` after Move
// (GamePlayer reads horizontalTag for "Ground" walls) and raycastOrigins.bottomLeft.
class MotionController : public RaycastController {
 public:
  // Tuning.
  float maxClimbAngle = 80;    // steepest slope walked up, degrees
  float maxDescendAngle = 80;  // steepest slope walked down, degrees
  float checkGroundAheadLength = 0.7f;

  CollisionInfo collisions;
  // The input passed with the last move; its y of -1 asks to drop through one-way platforms.
  engine::Vec2 playerInput{};
  // Off while a character is dead: the body then ignores the level and falls through it.
  bool handlePhysic = true;
  // Report slope angles to an IRotationOnSlope on the same object.
  bool allowRotationOnSlope = true;
  float lastRotationTime = 0;  // game time of the last report

  static void RegisterType(engine::TypeRegistry& types);

  // First activation: ray spacing and origins, facing right.
  void Start() override;

  // Moves by `velocity` (this frame's displacement, not a speed) clipped against the level.
  // `standingOnPlatform`: a moving platform carries the body (it counts as grounded). Returns
  // the displacement applied.
  engine::Vec3 Move(engine::Vec3 velocity, bool standingOnPlatform);
  engine::Vec3 Move(engine::Vec3 velocity, engine::Vec2 input, bool standingOnPlatform = false);

 private:
  void HorizontalCollisions(engine::Vec3& velocity);
  void VerticalCollisions(engine::Vec3& velocity);
  void ClimbSlope(engine::Vec3& velocity, float slopeAngle);
  void DescendSlope(engine::Vec3& velocity);
  void CheckGroundedAhead();
  void ReportSlopeRotation();
  engine::RaycastHit2D Cast(engine::Vec2 origin, engine::Vec2 direction, float length);
  // The player's feet rays differ a little; the player is the object with a GamePlayer.
  bool IsPlayer();

  int isPlayer_ = -1;  // unknown until first asked (and again at first activation)
};

}  // namespace game
