#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"

namespace engine {

// A camera placement that follows a target (the player). It works out where the camera
// should stand; the FollowCameraDriver on the main camera moves the camera there each frame.
//
// Framing: the target is kept at the screen position (`screenX`, `screenY`, fractions of the
// screen from the bottom left). Inside a dead zone around that position (`deadZoneWidth` x
// `deadZoneHeight`, fractions of the screen) the target moves without the camera; outside it
// the camera catches up, taking about `xDamping` / `yDamping` seconds (0: at once). With
// `confine` set the view never leaves `confiner` (the level's bounds), and is centred on it
// along an axis where the view is larger.
class FollowCamera : public Component {
 public:
  Handle<GameObject> target;
  float orthographicSize = 5;
  float screenX = 0.5f;
  float screenY = 0.5f;
  float deadZoneWidth = 0;
  float deadZoneHeight = 0;
  float xDamping = 0.3f;
  float yDamping = 0.5f;
  bool confine = false;
  Rect confiner;  // world rectangle, x, y its bottom-left corner
  // The live follow camera with the highest priority is the one the driver uses.
  int priority = 10;

  void Follow(GameObject* newTarget);
  void SetConfiner(const Rect& bounds);
  // The next update places the camera on its framing without damping.
  void SnapNextUpdate() { snap_ = true; }

  // Moves this object to where the camera should stand after `dt` seconds, for a screen of
  // the given aspect (width / height).
  void UpdateState(float dt, float aspect);

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool snap_ = true;
};

}  // namespace engine
