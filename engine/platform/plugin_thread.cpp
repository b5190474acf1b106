/*
 * Runs tasks from two ordered maps on one worker thread: tasks_ is keyed by due time, frameTasks_
 * by due frame, and both use the same posting counter to break ties. Post and PostAfterFrames fill
 * the maps under the mutex; Run takes out the first task due and releases the lock while it runs.
 * AdvanceFrame ties the worker to the game: it counts the frame, wakes the worker and blocks until
 * no frame task is due or running.
 */
#include "engine/platform/plugin_thread.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/log.hpp"

namespace engine {

PluginThread::PluginThread(Log& log)
    : log_(log), thread_([this](std::stop_token stop) { Run(std::move(stop)); }) {}

PluginThread::~PluginThread() {
  thread_.request_stop();  // wakes the waits below through its stop token
  if (thread_.joinable()) thread_.join();
}

void PluginThread::Post(Task task, Clock::duration delay) {
  if (!task) return;
  if (delay < Clock::duration::zero()) delay = Clock::duration::zero();
  {
    std::lock_guard lock(mutex_);
    tasks_.emplace(Key{Clock::now() + delay, posted_++}, std::move(task));
  }
  wake_.notify_one();
}

// With frame_ at 5, frames of 0 or 1 both give due frame 6, and 3 gives 8.
void PluginThread::PostAfterFrames(Task task, std::uint64_t frames) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  // Not due before the next frame: nothing waits for it until then.
  frameTasks_.emplace(std::pair{frame_ + std::max<std::uint64_t>(frames, 1), posted_++},
                      std::move(task));
}

void PluginThread::AdvanceFrame() {
  std::stop_token stop = thread_.get_stop_token();
  std::unique_lock lock(mutex_);
  ++frame_;
  if (!FrameTaskDue()) return;
  wake_.notify_one();
  // Both conditions are needed: a task leaves the map before it runs, so the map alone would end
  // the wait too early.
  settled_.wait(lock, stop, [&] { return !FrameTaskDue() && !runningFrameTask_; });
}

bool PluginThread::FrameTaskDue() const {
  return !frameTasks_.empty() && frameTasks_.begin()->first.first <= frame_;
}

void PluginThread::Run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested()) {
    Task task;
    bool frameTask = false;
    // Frame tasks go first, as AdvanceFrame may be blocking the game on them.
    if (FrameTaskDue()) {
      task = std::move(frameTasks_.begin()->second);
      frameTasks_.erase(frameTasks_.begin());
      frameTask = runningFrameTask_ = true;
    } else if (tasks_.empty()) {
      wake_.wait(lock, stop, [&] { return !tasks_.empty() || FrameTaskDue(); });
      continue;
    } else {
      // Copied, because the map can change while the wait has the lock released.
      const Key first = tasks_.begin()->first;
      if (Clock::now() < first.first) {
        // Wakes at the due time, on a stop, when a task due earlier arrives or a frame begins.
        wake_.wait_until(lock, stop, first.first, [&] {
          return FrameTaskDue() || (!tasks_.empty() && tasks_.begin()->first < first);
        });
        continue;
      }
      task = std::move(tasks_.begin()->second);
      tasks_.erase(tasks_.begin());
    }
    // Unlocked, so the task can post further tasks.
    lock.unlock();
    try {
      task();
    } catch (const std::exception& e) {
      log_.Print(LogLevel::Error, "Plug-in thread: a callback failed: ", e.what());
    } catch (...) {
      log_.Error("Plug-in thread: a callback failed with an unknown error");
    }
    task = nullptr;  // its captures go now, outside the lock
    lock.lock();
    if (frameTask) {
      runningFrameTask_ = false;
      settled_.notify_all();
    }
  }
}

}  // namespace engine
