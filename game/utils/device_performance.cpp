/*
 * Sorts a machine into a performance class by graphics vendor, processor count and memory. The
 * overload without arguments detects the device and leaves the decision to the other one.
 */
#include "game/utils/device_performance.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/platform/device_info.hpp"

namespace game {

int DevicePerformance::GetDevicePerformanceLevel() {
  return GetDevicePerformanceLevel(engine::DeviceInfo::Detect());
}

int DevicePerformance::GetDevicePerformanceLevel(const engine::DeviceInfo& device) {
  if (device.graphicsVendorId == kGraphicsVendorIntel || device.processorCount < 5) return 0;
  const int g = device.graphicsMemoryMB;
  const int s = device.systemMemoryMB;
  // Class 2 needs both memories large: g = 8000 with s = 6000 gives 1, and so does g = 4000 with s
  // = 16000.
  if (g >= 6000) return s >= 8000 ? 2 : s >= 4000 ? 1 : 0;
  return g < 2000 || s < 4000 ? 0 : 1;
}

void DevicePerformance::RegisterType(engine::TypeRegistry& types) {
  // The cast picks the overload without arguments; the bare name would be ambiguous.
  types.RegisterStatic("DevicePerformance")
      .Op("GetDevicePerformanceLevel",
          static_cast<int (*)()>(&DevicePerformance::GetDevicePerformanceLevel));
}

}  // namespace game
