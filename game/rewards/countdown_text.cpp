/*
 * Splits the wait by integer division: 3723 seconds read "01:02:03" and 123 read "02:03". Hours
 * aren't wrapped into days, so 100 hours read "100:00:00".
 */
#include "game/rewards/countdown_text.hpp"

#include <cstdio>

namespace game {

std::string CountdownText(std::chrono::seconds left) {
  const long long total = left.count() > 0 ? left.count() : 0;
  const long long hours = total / 3600;
  const long long minutes = total / 60 % 60;
  const long long seconds = total % 60;
  char buffer[32];
  if (hours > 0)
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", hours, minutes, seconds);
  else
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", minutes, seconds);
  return buffer;
}

}  // namespace game
