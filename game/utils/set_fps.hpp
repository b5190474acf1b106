#pragma once

#include <optional>

#include "engine/core/component.hpp"
#include "engine/platform/device_info.hpp"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

// Sets the frame rate the game runs at when it first becomes active: with `autoAdapter`, 45 on
// low and middle devices and 60 on high ones (DevicePerformance); else `fps`.
class SetFPS : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  static constexpr int kLowFrameRate = 45;
  static constexpr int kHighFrameRate = 60;

  int fps = 60;
  bool autoAdapter = false;
  // The machine to judge; this one when unset.
  std::optional<engine::DeviceInfo> device;

  // The rate chosen for a device of class `performanceLevel` (0 to 2).
  int FrameRateFor(int performanceLevel) const;

  void Start() override;
};

}  // namespace game
