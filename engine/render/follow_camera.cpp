#include "engine/render/follow_camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/render_module.hpp"

namespace engine {

namespace {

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

void FollowCamera::UpdateState(float dt, float aspect) {
  Transform& t = transform();
  Vec3 pos = t.position();
  const float halfH = std::max(orthographicSize, 1e-3f);
  const float halfW = halfH * (aspect > 0 ? aspect : 16.0f / 9.0f);
  if (GameObject* followed = target.Get()) {
    const Vec2 goal = followed->transform().position().xy();
    const float fx = Framed(pos.x, goal.x, halfW, screenX, std::clamp(deadZoneWidth, 0.0f, 1.0f));
    const float fy = Framed(pos.y, goal.y, halfH, screenY, std::clamp(deadZoneHeight, 0.0f, 1.0f));
    if (snap_) {
      // No dead zone either: the first placement frames the target exactly.
      pos.x = goal.x - (screenX - 0.5f) * 2 * halfW;
      pos.y = goal.y - (screenY - 0.5f) * 2 * halfH;
    } else {
      pos.x += (fx - pos.x) * DampShare(xDamping, dt);
      pos.y += (fy - pos.y) * DampShare(yDamping, dt);
    }
    snap_ = false;
  }
  if (confine) {
    pos.x = Confined(pos.x, halfW, confiner.x, confiner.width);
    pos.y = Confined(pos.y, halfH, confiner.y, confiner.height);
  }
  t.SetPosition(pos);
}

}  // namespace engine
