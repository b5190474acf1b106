/*
 * Looks up the clock and the bridge in the given engine on every call and keeps neither.
 */
#include "game/core/platform_access.hpp"

#include "engine/core/engine.hpp"
#include "engine/platform/device_clock.hpp"
#include "engine/platform/platform_services.hpp"
#include "game/core/i_sdk_bridge.hpp"

namespace game {

PlatformAccess::TimePoint PlatformAccess::Now(const engine::Engine& engine) {
  // A missing module and a module without a clock both fall through to the system clock.
  if (const auto* services = engine.Module<engine::PlatformServices>(); services && services->clock)
    return services->clock->Now();
  return std::chrono::system_clock::now();
}

ISdkBridge* PlatformAccess::Bridge(const engine::Engine& engine) {
  return engine.FindObjectOfType<ISdkBridge>(true);
}

// Negative when `to` lies before `from`.
double PlatformAccess::SecondsBetween(TimePoint from, TimePoint to) {
  return std::chrono::duration<double>(to - from).count();
}

}  // namespace game
