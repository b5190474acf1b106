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
//
// A side-scroller's framing on top of that, each off by default:
// - Look-ahead: the framing position sits `lookAhead` (a fraction of the screen's width) behind
//   the centre in the direction the target runs, so more of what comes is in view. A turn
//   counts once the target has run the other way for `turnTime` seconds (a quick tap back
//   does not swing the view); the framing then crosses over in about `lookAheadTime` seconds.
// - Platform snapping: a jump does not move the view. The view frames the height the target
//   last stood at (a target that is an ICameraTarget says when it stands; any other stands
//   whenever it does not move up or down) and eases there when the target lands higher or
//   lower. A target that drops below the dead zone under that height is followed at once (a
//   fall, a pit), and one that would come within `topMargin` (a fraction of the height) of
//   the view's top pushes the view up at once (springs, wall jumps).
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

  // Look-ahead in the running direction.
  float lookAhead = 0;
  float turnTime = 0.25f;
  float lookAheadTime = 0.5f;
  // Platform snapping.
  bool platformSnapping = false;
  float topMargin = 0.12f;

  // The running direction the view looks ahead to (1 right, -1 left) and how far the framing
  // has crossed over to it (-1 .. 1).
  int facing() const { return facing_; }
  float lookAheadShare() const { return lookShare_; }
  // The height the view frames under platform snapping.
  float framedHeight() const { return groundY_; }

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
  // The x framing position this frame, after the look-ahead.
  float FramingX(float dt, float targetX);
  // The camera's y under platform snapping, before damping; `instant` when it must not lag.
  float SnappedY(float cameraY, const GameObject& followed, float halfH, bool& instant);

  bool snap_ = true;
  int facing_ = 1;
  float lookShare_ = 1;
  float lastX_ = 0, lastY_ = 0;
  float turnFor_ = 0;  // seconds the target has run against `facing_`
  float groundY_ = 0;
};

}  // namespace engine
