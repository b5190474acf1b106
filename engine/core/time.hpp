#pragma once

#include <cstdint>

namespace engine {

// The engine's clocks for one frame. `time` is game time: it advances by `deltaTime` each frame
// and is what delayed calls, routines and tweens are measured on.
struct Time {
  double time = 0;                  // game time since start, seconds
  float deltaTime = 0;              // this frame's length, seconds
  double realtimeSinceStartup = 0;  // seconds of real time (fixed-step in headless runs)
  std::uint64_t frameCount = 0;     // frames completed
  float fixedDeltaTime = 0.02f;     // length of one physics step
  double fixedTime = 0;             // game time of the last physics step
  float timeScale = 1;              // exists for completeness; the game never changes it
  bool inFixedStep = false;
};

}  // namespace engine
