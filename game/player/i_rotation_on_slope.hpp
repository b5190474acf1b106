#pragma once

namespace game {

// Implemented by monsters that tilt their sprite on slopes. The motion controller on the same
// object calls it at most every 0.2 s of game time with the tilt to show, in degrees about z.
class IRotationOnSlope {
 public:
  virtual void RotationOnSlope(float zDegrees) = 0;

 protected:
  ~IRotationOnSlope() = default;
};

}  // namespace game
