/*
 * Converts a CollisionInfo to an object of named values and back, for the tools that inspect and
 * set it. Decode accepts a partial object and changes its target only when all the given fields
 * are valid.
 */
#include "game/player/collision_info.hpp"

namespace engine {

Value FieldCodec<game::CollisionInfo>::Encode(const game::CollisionInfo& c) {
  // The keys must match those in Decode, which skips a missing name without an error, so a
  // misspelt key would be lost silently.
  return Value{{"above", c.above},
               {"below", c.below},
               {"left", c.left},
               {"right", c.right},
               {"horizontalTag", c.horizontalTag},
               {"isGrounedAhead", c.isGrounedAhead},
               {"climbingSlope", c.climbingSlope},
               {"descendingSlope", c.descendingSlope},
               {"slopeAngle", c.slopeAngle},
               {"slopeAngleOld", c.slopeAngleOld},
               {"velocityOld", FieldCodec<Vec3>::Encode(c.velocityOld)},
               {"faceDir", c.faceDir},
               {"fallingThroughPlatform", c.fallingThroughPlatform}};
}

bool FieldCodec<game::CollisionInfo>::Decode(const Value& v, game::CollisionInfo& out,
                                             const FieldContext& ctx, std::string& error) {
  if (!v.is_object()) return error = "expected an object of contact flags", false;
  // Reading into a copy leaves `out` untouched on failure and lets absent fields keep their
  // present values.
  game::CollisionInfo read = out;
  auto field = [&](const char* name, auto& target) {
    if (!v.contains(name)) return true;
    using T = std::decay_t<decltype(target)>;
    if (FieldCodec<T>::Decode(v.at(name), target, ctx, error)) return true;
    error = std::string(name) + ": " + error;
    return false;
  };
  // The chain stops at the first field that fails, so the error names that one.
  const bool ok =
      field("above", read.above) && field("below", read.below) && field("left", read.left) &&
      field("right", read.right) && field("horizontalTag", read.horizontalTag) &&
      field("isGrounedAhead", read.isGrounedAhead) && field("climbingSlope", read.climbingSlope) &&
      field("descendingSlope", read.descendingSlope) && field("slopeAngle", read.slopeAngle) &&
      field("slopeAngleOld", read.slopeAngleOld) && field("velocityOld", read.velocityOld) &&
      field("faceDir", read.faceDir) &&
      field("fallingThroughPlatform", read.fallingThroughPlatform);
  if (!ok) return false;
  // GamePlayer::Update compares faceDir with 1 and -1 to end a wall slide; 0 would match neither.
  if (read.faceDir != 1 && read.faceDir != -1) return error = "faceDir: expected 1 or -1", false;
  out = read;
  return true;
}

}  // namespace engine
