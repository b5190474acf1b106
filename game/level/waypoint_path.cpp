/*
 * Turns waypoints and game time into a displacement for each frame. PlaceWaypoints comes first;
 * every moving step then advances the stored progress and index, so a traveller should ask once
 * per frame.
 */
#include "game/level/waypoint_path.hpp"

#include <algorithm>
#include <cmath>

namespace game {

// With easeAmount 1, a is 2 and x = 0.25 gives 0.0625 / (0.0625 + 0.5625) = 0.1: a slow start.
float WaypointPath::Ease(float x) const {
  const float a = easeAmount + 1;
  const float up = std::pow(x, a);
  return up / (up + std::pow(1 - x, a));
}

void WaypointPath::PlaceWaypoints(engine::Vec3 start) {
  globalWaypoints.clear();
  for (const engine::Vec3& w : localWaypoints) globalWaypoints.push_back(w + start);
}

engine::Vec3 WaypointPath::CalculatePlatformMovement(float now, float deltaTime,
                                                     engine::Vec3 position, bool* reachedWaypoint,
                                                     engine::Vec3* arrivedAt) {
  if (reachedWaypoint) *reachedWaypoint = false;
  const int n = static_cast<int>(globalWaypoints.size());
  if (now < nextMoveTime || n < 2) return {};
  // A cyclic route lets the index run past the end, and this wraps it. Negative values wrap too:
  // -1 of 3 becomes 2.
  fromWaypointIndex = ((fromWaypointIndex % n) + n) % n;
  const int to = (fromWaypointIndex + 1) % n;
  const engine::Vec3 from = globalWaypoints[fromWaypointIndex];
  const engine::Vec3 dest = globalWaypoints[to];
  const float length = engine::Vec3::Distance(from, dest);
  // Two waypoints at one place are passed at once rather than divided by a zero length.
  percentBetweenWaypoints =
      length > 0 ? percentBetweenWaypoints + deltaTime * speed / length : 1.0f;
  percentBetweenWaypoints = std::clamp(percentBetweenWaypoints, 0.0f, 1.0f);
  const float eased = std::clamp(Ease(percentBetweenWaypoints), 0.0f, 1.0f);
  const engine::Vec3 next = from + (dest - from) * eased;
  if (percentBetweenWaypoints >= 1) {
    percentBetweenWaypoints = 0;
    ++fromWaypointIndex;
    // With three waypoints, reaching index 2 reverses the list and restarts at 0, so the way back
    // runs through the same forward code.
    if (!cyclic && fromWaypointIndex >= n - 1) {
      fromWaypointIndex = 0;
      std::reverse(globalWaypoints.begin(), globalWaypoints.end());
    }
    nextMoveTime = now + waitTime;
    if (reachedWaypoint) *reachedWaypoint = true;
    if (arrivedAt) *arrivedAt = next;
  }
  return next - position;
}

}  // namespace game
