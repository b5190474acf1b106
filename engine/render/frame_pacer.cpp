/*
 * Holds the caller to a frame rate by sleeping until a running deadline, and returns the clamped
 * time since the previous call.
 */
#include "engine/render/frame_pacer.hpp"

#include <algorithm>
#include <thread>

namespace engine {

float FramePacer::NextFrame(int targetFps) {
  const auto period = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / std::clamp(targetFps, 1, 1000)));
  // The first call has nothing to measure, so it returns one nominal period without sleeping.
  if (!started_) {
    started_ = true;
    last_ = Clock::now();
    deadline_ = last_ + period;
    return std::chrono::duration<float>(period).count();
  }
  if (Clock::now() < deadline_) std::this_thread::sleep_until(deadline_);
  // Keep the cadence, unless a stall left it more than a frame behind.
  deadline_ = std::max(deadline_ + period, Clock::now());
  const auto now = Clock::now();
  const float measured = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  return std::clamp(measured, 0.0f, kMaxFrameTime);
}

}  // namespace engine
