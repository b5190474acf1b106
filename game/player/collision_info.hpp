#pragma once

#include <string>

#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"

namespace game {

// Where the last MotionController.Move left the body: which sides stopped it, the slope it
// walked, and what persists from move to move (facing, dropping through a one-way platform).
struct CollisionInfo {
  bool above = false;
  bool below = false;
  bool left = false;
  bool right = false;
  // Tag of the last collider that stopped the body sideways ("Ground" walls can be slid on).
  std::string horizontalTag;
  bool isGrounedAhead = false;
  bool climbingSlope = false;
  bool descendingSlope = false;
  float slopeAngle = 0;
  float slopeAngleOld = 0;
  engine::Vec3 velocityOld{};  // the displacement as asked for at the start of the move
  int faceDir = 1;             // last non-zero horizontal direction asked for
  bool fallingThroughPlatform = false;

  // Clears the per-move state; faceDir, velocityOld and fallingThroughPlatform stay.
  void Reset() {
    above = below = false;
    left = right = false;
    isGrounedAhead = false;
    climbingSlope = descendingSlope = false;
    slopeAngleOld = slopeAngle;
    slopeAngle = 0;
    horizontalTag.clear();
  }
};

}  // namespace game

// Shown to the automation driver and the debug inspector as an object of its fields.
template <>
struct engine::FieldCodec<game::CollisionInfo> {
  static constexpr const char* kind = "struct";
  static Value Encode(const game::CollisionInfo& c);
  static bool Decode(const Value& v, game::CollisionInfo& out, const FieldContext& ctx,
                     std::string& error);
};
