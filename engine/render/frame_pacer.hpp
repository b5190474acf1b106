#pragma once

#include <chrono>

namespace engine {

// The windowed loop's clock: the frame time it hands the engine is the measured time since the
// last frame, at most 1/15 s (a long stall does not make the game jump). It sleeps until the
// next frame of the target rate is due, so the game never runs faster than that rate: SDL's
// software renderer does not wait for the display, and a GPU's vsync may be off or faster.
class FramePacer {
 public:
  static constexpr float kMaxFrameTime = 1.0f / 15.0f;

  float NextFrame(int targetFps);

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point last_{};
  Clock::time_point deadline_{};
  bool started_ = false;
};

}  // namespace engine
