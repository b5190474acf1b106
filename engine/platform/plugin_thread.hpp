#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>

namespace engine {

class Log;

// The plug-in's own thread: runs posted tasks one after another, each when it falls due
// (tasks due at the same moment run in the order they were posted). Due times are measured on
// the steady clock, so moving the device clock does not hurry or hold up an answer; or, for
// tasks posted with PostAfterFrames, in game frames, so that a headless run gets its answers in
// the same frames however fast the machine is. Destroying it drops the tasks not yet begun and
// waits for the one running. Tasks must not destroy it.
class PluginThread {
 public:
  using Clock = std::chrono::steady_clock;
  using Task = std::function<void()>;

  // `log` receives the message of a task that throws; it must outlive the thread.
  explicit PluginThread(Log& log);
  ~PluginThread();
  PluginThread(const PluginThread&) = delete;
  PluginThread& operator=(const PluginThread&) = delete;

  void Post(Task task, Clock::duration delay = Clock::duration::zero());
  // Due at the `frames`-th AdvanceFrame from now (at the next one for 0).
  void PostAfterFrames(Task task, std::uint64_t frames);
  // The game starts a frame (on its main thread): runs every frame-counted task now due, on
  // this thread, and returns once they have all run, so the game sees their answers in this
  // frame. Tasks they post for later frames wait for those frames.
  void AdvanceFrame();

 private:
  using Key = std::pair<Clock::time_point, std::uint64_t>;  // due time, then posting order

  void Run(std::stop_token stop);
  bool FrameTaskDue() const;  // with mutex_ held

  Log& log_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::condition_variable_any settled_;  // a frame-counted task has run
  std::map<Key, Task> tasks_;
  std::map<std::pair<std::uint64_t, std::uint64_t>, Task> frameTasks_;  // due frame, order
  std::uint64_t posted_ = 0;
  std::uint64_t frame_ = 0;  // AdvanceFrame calls so far
  bool runningFrameTask_ = false;
  std::jthread thread_;  // last: starts once the members above exist, stops before they go
};

}  // namespace engine
