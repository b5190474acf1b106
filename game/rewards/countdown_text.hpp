#pragma once

#include <chrono>
#include <string>

namespace game {

// A wait as the game writes it: "01:02:03" (hours, minutes, seconds) when at least an hour is
// left, else "02:03". A negative wait reads as none.
std::string CountdownText(std::chrono::seconds left);

}  // namespace game
