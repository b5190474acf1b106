/*
 * Settles the frame rate once, in Start, and hands it to the render module, which is created if it
 * does not exist yet.
 */
#include "game/utils/set_fps.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_module.hpp"
#include "game/utils/device_performance.hpp"

namespace game {

int SetFPS::FrameRateFor(int performanceLevel) const {
  if (!autoAdapter) return fps;
  // Level 2 gives 60; levels 0 and 1 give 45.
  return performanceLevel >= 2 ? kHighFrameRate : kLowFrameRate;
}

void SetFPS::Start() {
  int rate = fps;
  if (autoAdapter) {
    // A preset device takes the place of detection, which runs only when autoAdapter needs it.
    const engine::DeviceInfo info = device ? *device : engine::DeviceInfo::Detect(&log());
    rate = FrameRateFor(DevicePerformance::GetDevicePerformanceLevel(info));
  }
  engine().ModuleOrCreate<engine::RenderModule>().SetTargetFrameRate(rate);
}

void SetFPS::RegisterType(engine::TypeRegistry& types) {
  types.Register<SetFPS>("SetFPS")
      .Field("fps", &SetFPS::fps)
      .Field("autoAdapter", &SetFPS::autoAdapter);
}

}  // namespace game
