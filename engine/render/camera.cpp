/*
 * Registers enabled cameras with the render module and converts points between world, screen and
 * viewport space. The conversions start from View(), a fresh snapshot of position, size and
 * screen, so they follow changes at once. The viewport methods go through the screen ones and
 * scale by the screen size.
 */
#include "engine/render/camera.hpp"

#include "engine/core/engine.hpp"
#include "engine/render/render_module.hpp"

namespace engine {

Camera* Camera::main(Engine& engine) {
  // Looks the module up without creating it, so the result is null when there is none.
  auto* render = engine.Module<RenderModule>();
  return render ? render->mainCamera() : nullptr;
}

void Camera::OnEnable() {
  engine().ModuleOrCreate<RenderModule>().Add(*this);
}
void Camera::OnDisable() {
  engine().ModuleOrCreate<RenderModule>().Remove(*this);
}

CameraView Camera::View() const {
  const auto& render = engine().ModuleOrCreate<RenderModule>();
  CameraView v;
  v.center = transform().position().xy();
  // A zero, negative or NaN size becomes 1e-4, which keeps the visible height positive.
  v.orthographicSize = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
  v.screenWidth = render.screenWidth();
  v.screenHeight = render.screenHeight();
  v.preparedPixelsPerUnit = render.WorldPrepScale(1);
  return v;
}

float Camera::aspect() const {
  const CameraView v = View();
  return static_cast<float>(v.screenWidth) / static_cast<float>(v.screenHeight);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  const CameraView v = View();
  const Vec2 topLeft = v.ToScreen(world.xy());
  // ToScreen counts y from the top, so it is turned over here: on a 720-pixel screen, 100 from the
  // top becomes 620. The z returned is the distance from the camera's z.
  return {topLeft.x, static_cast<float>(v.screenHeight) - topLeft.y,
          world.z - transform().position().z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const CameraView v = View();
  const float ppu = v.pixelsPerUnit();
  // Undoes WorldToScreenPoint, measuring from the screen's middle: x = 1000 on a 1280-pixel screen
  // at 72 pixels per unit lies 5 units right of the centre.
  return {v.center.x + (screen.x - static_cast<float>(v.screenWidth) * 0.5f) / ppu,
          v.center.y + (screen.y - static_cast<float>(v.screenHeight) * 0.5f) / ppu,
          transform().position().z + screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const CameraView v = View();
  const Vec3 s = WorldToScreenPoint(world);
  return {s.x / static_cast<float>(v.screenWidth), s.y / static_cast<float>(v.screenHeight), s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  const CameraView v = View();
  // z is passed on unscaled, as a distance in world units.
  return ScreenToWorldPoint({viewport.x * static_cast<float>(v.screenWidth),
                             viewport.y * static_cast<float>(v.screenHeight), viewport.z});
}

}  // namespace engine
