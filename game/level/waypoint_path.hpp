#pragma once

#include <vector>

#include "engine/core/math.hpp"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace game {

// A route along waypoints, shared by everything in a level that travels one (moving platforms,
// path followers, the gliding tree): the waypoints are offsets from where the traveller starts;
// it eases in and out between two of them, waits `waitTime` at each, and without `cyclic` runs
// to the last one and back the same way.
class WaypointPath {
 public:
  std::vector<engine::Vec3> localWaypoints;   // relative to the start position
  std::vector<engine::Vec3> globalWaypoints;  // in the world, placed when the traveller starts
  float speed = 1;                            // units per second along the route
  bool cyclic = false;                        // from the last waypoint on to the first
  float waitTime = 0;                         // seconds at each waypoint
  float easeAmount = 0;                       // 0: linear
  int fromWaypointIndex = 0;                  // the waypoint last left
  float percentBetweenWaypoints = 0;          // 0..1 towards the next one
  float nextMoveTime = 0;                     // game time the wait at a waypoint ends

  // x^a / (x^a + (1 - x)^a) with a = easeAmount + 1.
  float Ease(float x) const;

  // The waypoints in the world for a traveller starting at `start`.
  void PlaceWaypoints(engine::Vec3 start);

  // The displacement from `position` for a frame of `deltaTime` at game time `now`; zero while
  // waiting at a waypoint or with fewer than two. `reachedWaypoint` tells whether this frame
  // arrived at one, and `arrivedAt` where.
  engine::Vec3 CalculatePlatformMovement(float now, float deltaTime, engine::Vec3 position,
                                         bool* reachedWaypoint = nullptr,
                                         engine::Vec3* arrivedAt = nullptr);

  // Registers the route's fields on a traveller type T deriving from WaypointPath.
  template <class T>
  static void RegisterFields(engine::TypeBuilder<T>& type) {
    type.Field("localWaypoints", &WaypointPath::localWaypoints)
        .Field("globalWaypoints", &WaypointPath::globalWaypoints)
        .Field("speed", &WaypointPath::speed)
        .Field("cyclic", &WaypointPath::cyclic)
        .Field("waitTime", &WaypointPath::waitTime)
        .Field("easeAmount", &WaypointPath::easeAmount)
        .Field("fromWaypointIndex", &WaypointPath::fromWaypointIndex)
        .Field("percentBetweenWaypoints", &WaypointPath::percentBetweenWaypoints)
        .Field("nextMoveTime", &WaypointPath::nextMoveTime);
  }
};

}  // namespace game
