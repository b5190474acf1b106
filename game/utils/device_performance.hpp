#pragma once

namespace engine {
struct DeviceInfo;
class TypeRegistry;
}  // namespace engine

namespace game {

// The device class that picks the frame rate: 0 low, 1 middle, 2 high.
class DevicePerformance {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  static constexpr int kGraphicsVendorIntel = 0x8086;

  // The class of this machine (read once per call; cheap).
  static int GetDevicePerformanceLevel();
  // 0 for Intel graphics or fewer than 5 processors. Else, with graphics memory g and system
  // memory s in megabytes: g >= 6000 gives 2 for s >= 8000, 1 for s >= 4000, else 0; a smaller
  // g gives 0 when g < 2000 or s < 4000, else 1.
  static int GetDevicePerformanceLevel(const engine::DeviceInfo& device);
};

}  // namespace game
