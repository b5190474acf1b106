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
// the steady clock, so moving the device clock does not hurry or hold up an answer. Destroying
// it drops the tasks not yet begun and waits for the one running. Tasks must not destroy it.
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

 private:
  using Key = std::pair<Clock::time_point, std::uint64_t>;  // due time, then posting order

  void Run(std::stop_token stop);

  Log& log_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::map<Key, Task> tasks_;
  std::uint64_t posted_ = 0;
  std::jthread thread_;  // last: starts once the members above exist, stops before they go
};

}  // namespace engine
