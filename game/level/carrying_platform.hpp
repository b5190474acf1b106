#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/handle.hpp"
#include "game/level/passenger_movement.hpp"
#include "game/player/raycast_controller.hpp"

namespace engine {
class Transform;
}

namespace game {

class MotionController;

// A platform that carries what stands on it and pushes what it runs into: short rays from its
// edges find the bodies of `passengerMask` in the way of this frame's displacement, and each is
// moved through its own motion controller, so a carried body still collides with the level. A
// rider goes first when the platform rises (so it is never swallowed) and after it when the
// platform sinks or slides (so it is not left hanging); a body in front is pushed first.
class CarryingPlatform : public RaycastController {
 public:
  // Layers of the bodies that can be carried or pushed.
  std::uint32_t passengerMask = 0;
  // This frame's passengers, rebuilt every frame.
  std::vector<PassengerMovement> passengerMovement;
  // Each passenger's motion controller, looked up once.
  std::unordered_map<engine::Transform*, engine::Handle<MotionController>> passengerDictionary;

 protected:
  // The passengers for the displacement `velocity`. The downward rays reach `downwardReach`
  // beyond the displacement (the skin width for most platforms).
  void CalculatePassengerMovement(engine::Vec3 velocity, float downwardReach = skinWidth);
  // Moves the passengers whose `moveBeforePlatform` is `beforeMovePlatform`.
  void MovePassengers(bool beforeMovePlatform);
  // Passengers first, then the platform by `velocity` in the world, then the riders.
  void Carry(engine::Vec3 velocity);

 private:
  // Adds `t` with its movement unless it was handled already this frame.
  void AddPassenger(engine::Transform& t, engine::Vec3 velocity, bool standing, bool before);
  std::vector<engine::Transform*> handled_;
};

}  // namespace game
