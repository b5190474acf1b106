/*
 * Lists two components by their registration functions in a static table, so the returned span
 * outlives the call.
 */
#include "game/platform/platform_kinds.hpp"

#include "game/platform/velzo_game.hpp"
#include "game/platform/velzo_notification.hpp"

namespace game {

std::span<const engine::ObjectKind> PlatformKinds() {
  static constexpr engine::ObjectKind kKinds[] = {
      {&VelzoGame::RegisterType},
      {&VelzoNotification::RegisterType},
  };
  return kKinds;
}

}  // namespace game
