/*
 * Answers which weekday it is and whether the device has a usable network interface, from the
 * local clock and the system's interface list.
 */
#include "game/flow/common_utils.hpp"

#include <memory>

#include "engine/core/type_registry.hpp"
#include "engine/platform/local_time.hpp"
#include "game/core/player_info_manager.hpp"

#if defined(__linux__) || defined(__ANDROID__) || defined(__APPLE__)
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#define BRAMBLIX_HAS_IFADDRS 1
#endif

namespace game {

int CommonUtils::GetDayIndexOfWeek() {
  return GetDayIndexOfWeek(PlayerInfoManager::Now());
}

int CommonUtils::GetDayIndexOfWeek(TimePoint now) {
  const int weekday = engine::ToLocal(now).weekday;  // 0 = Sunday .. 6 = Saturday
  // Only Sunday needs moving, from 0 to 7; Monday to Saturday are already 1 to 6.
  return weekday == 0 ? 7 : weekday;
}

bool CommonUtils::IsThereConnection() {
#ifdef BRAMBLIX_HAS_IFADDRS
  ifaddrs* raw = nullptr;
  if (getifaddrs(&raw) != 0) return true;  // the device does not tell: assume it can
  // The system allocates the list, so the pointer hands it to freeifaddrs however the function is
  // left.
  const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> list(raw, &freeifaddrs);
  bool reachable = false;
  for (const ifaddrs* i = list.get(); i && !reachable; i = i->ifa_next) {
    // An interface may be listed without an address.
    if (!i->ifa_addr) continue;
    const int family = i->ifa_addr->sa_family;
    if (family != AF_INET && family != AF_INET6) continue;
    const unsigned flags = i->ifa_flags;
    // One interface that is up, running and not loopback is enough, and ends the loop.
    reachable = (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  return reachable;
#else
  return true;
#endif
}

void CommonUtils::RegisterType(engine::TypeRegistry& types) {
  types.RegisterStatic("CommonUtils")
      .Op("GetDayIndexOfWeek", static_cast<int (*)()>(&CommonUtils::GetDayIndexOfWeek))
      .Op("IsThereConnection", &CommonUtils::IsThereConnection);
}

}  // namespace game
