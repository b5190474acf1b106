/*
 * Once per frame this picks the follow camera in charge, has it work out its placement, and copies
 * the result onto the driver's own object.
 */
#include "engine/render/follow_camera_driver.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/follow_camera.hpp"
#include "engine/render/render_module.hpp"

namespace engine {

FollowCamera* FollowCameraDriver::active() const {
  FollowCamera* best = nullptr;
  // The strict comparison keeps the first one listed when priorities tie; with none registered the
  // result is null and LateUpdate leaves the object alone.
  for (FollowCamera* f : engine().ModuleOrCreate<RenderModule>().followCameras())
    if (!best || f->priority > best->priority) best = f;
  return best;
}

void FollowCameraDriver::LateUpdate() {
  FollowCamera* follow = active();
  if (!follow) return;
  Camera* camera = GetComponent<Camera>();
  const auto& render = engine().ModuleOrCreate<RenderModule>();
  const float aspect =
      static_cast<float>(render.screenWidth()) / static_cast<float>(render.screenHeight());
  follow->UpdateState(time().deltaTime, aspect);
  const Vec3 goal = follow->transform().position();
  Vec3 pos = transform().position();
  // Only x and y are taken over, so the object keeps its own depth.
  transform().SetPosition({goal.x, goal.y, pos.z});
  if (camera) camera->orthographicSize = follow->orthographicSize;
}

}  // namespace engine
