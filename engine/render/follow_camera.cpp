#include "engine/render/follow_camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/i_camera_target.hpp"
#include "engine/render/render_module.hpp"

namespace engine {

namespace {

// The framing position stays this far in from the screen's sides, whatever the look-ahead.
constexpr float kFramingEdge = 0.08f;

// The share of a remaining distance covered in `dt` when about 99% is covered in `damping`.
float DampShare(float damping, float dt) {
  if (damping <= 0 || dt <= 0) return 1;
  return 1 - std::exp(-4.605f * dt / damping);
}

// Camera coordinate along one axis that keeps the target within the dead zone around the
// framing position. `half` is half the view along the axis.
float Framed(float camera, float target, float half, float screen, float deadZone) {
  const float view = 2 * half;
  const float lo = camera - half + (screen - deadZone * 0.5f) * view;
  const float hi = camera - half + (screen + deadZone * 0.5f) * view;
  if (target < lo) return camera + (target - lo);
  if (target > hi) return camera + (target - hi);
  return camera;
}

float Confined(float camera, float half, float min, float size) {
  if (2 * half >= size) return min + size * 0.5f;
  return std::clamp(camera, min + half, min + size - half);
}

}  // namespace

void FollowCamera::Follow(GameObject* newTarget) {
  target = newTarget;
  snap_ = true;
}

void FollowCamera::SetConfiner(const Rect& bounds) {
  confiner = bounds;
  confine = true;
}

void FollowCamera::OnEnable() {
  engine().ModuleOrCreate<RenderModule>().Add(*this);
}
void FollowCamera::OnDisable() {
  engine().ModuleOrCreate<RenderModule>().Remove(*this);
}

float FollowCamera::FramingX(float dt, float targetX) {
  if (lookAhead == 0) return screenX;
  // A turn counts once the target has kept running the other way for a while.
  const float moved = targetX - lastX_;
  const float still = 1e-4f;
  if ((facing_ > 0 && moved < -still) || (facing_ < 0 && moved > still)) {
    turnFor_ += dt;
    if (turnFor_ >= turnTime) facing_ = -facing_, turnFor_ = 0;
  } else if (std::fabs(moved) > still) {
    turnFor_ = 0;
  }
  const float goal = static_cast<float>(facing_);
  const float step = lookAheadTime > 0 ? 2 * dt / lookAheadTime : 2;
  lookShare_ =
      goal > lookShare_ ? std::min(goal, lookShare_ + step) : std::max(goal, lookShare_ - step);
  // Behind the centre, not off the screen (a level that keeps its player near the left edge).
  return std::clamp(screenX - lookAhead * lookShare_, kFramingEdge, 1 - kFramingEdge);
}

float FollowCamera::SnappedY(float cameraY, const GameObject& followed, float halfH,
                             bool& instant) {
  const float y = followed.transform().position().y;
  const auto* standing = followed.GetComponent<ICameraTarget>();
  const bool stands = standing ? standing->StandsForCamera() : std::fabs(y - lastY_) < 1e-4f;
  if (stands) groundY_ = y;
  const float view = 2 * halfH;
  const float framed = groundY_ - (screenY - 0.5f) * view;  // the camera that frames the height
  // Below the dead zone under the framed height: follow at once, the target on its edge.
  const float bottom =
      cameraY - halfH + (screenY - std::clamp(deadZoneHeight, 0.0f, 1.0f) * 0.5f) * view;
  if (y < bottom) {
    instant = true;
    groundY_ = std::min(groundY_, y);
    return cameraY + (y - bottom);
  }
  // Near the view's top: pushed up at once.
  const float top = cameraY + halfH - topMargin * view;
  if (y > top) {
    instant = true;
    return cameraY + (y - top);
  }
  return framed;
}

void FollowCamera::UpdateState(float dt, float aspect) {
  Transform& t = transform();
  Vec3 pos = t.position();
  const float halfH = std::max(orthographicSize, 1e-3f);
  const float halfW = halfH * (aspect > 0 ? aspect : 16.0f / 9.0f);
  if (GameObject* followed = target.Get()) {
    const Vec2 goal = followed->transform().position().xy();
    if (snap_) {
      // No dead zone either: the first placement frames the target exactly.
      lastX_ = goal.x;
      turnFor_ = 0;
      lookShare_ = static_cast<float>(facing_);
      const float x = lookAhead == 0 ? screenX
                                     : std::clamp(screenX - lookAhead * lookShare_, kFramingEdge,
                                                  1 - kFramingEdge);
      pos.x = goal.x - (x - 0.5f) * 2 * halfW;
      pos.y = goal.y - (screenY - 0.5f) * 2 * halfH;
      groundY_ = goal.y;
    } else {
      const float framingX = FramingX(dt, goal.x);
      const float fx =
          Framed(pos.x, goal.x, halfW, framingX, std::clamp(deadZoneWidth, 0.0f, 1.0f));
      pos.x += (fx - pos.x) * DampShare(xDamping, dt);
      if (platformSnapping) {
        bool instant = false;
        const float fy = SnappedY(pos.y, *followed, halfH, instant);
        pos.y = instant ? fy : pos.y + (fy - pos.y) * DampShare(yDamping, dt);
      } else {
        const float fy =
            Framed(pos.y, goal.y, halfH, screenY, std::clamp(deadZoneHeight, 0.0f, 1.0f));
        pos.y += (fy - pos.y) * DampShare(yDamping, dt);
      }
    }
    lastX_ = goal.x;
    lastY_ = goal.y;
    snap_ = false;
  }
  if (confine) {
    pos.x = Confined(pos.x, halfW, confiner.x, confiner.width);
    pos.y = Confined(pos.y, halfH, confiner.y, confiner.height);
  }
  t.SetPosition(pos);
}

}  // namespace engine
