#include "engine/platform/plugin_thread.hpp"

#include <exception>

#include "engine/core/log.hpp"

namespace engine {

PluginThread::PluginThread(Log& log)
    : log_(log), thread_([this](std::stop_token stop) { Run(std::move(stop)); }) {}

PluginThread::~PluginThread() {
  thread_.request_stop();  // wakes the wait below through its stop token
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

void PluginThread::Run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested()) {
    if (tasks_.empty()) {
      wake_.wait(lock, stop, [&] { return !tasks_.empty(); });
      continue;
    }
    const Key first = tasks_.begin()->first;
    if (Clock::now() < first.first) {
      // Wakes at the due time, on a stop, or when a task due earlier arrives.
      wake_.wait_until(lock, stop, first.first,
                       [&] { return !tasks_.empty() && tasks_.begin()->first < first; });
      continue;
    }
    Task task = std::move(tasks_.begin()->second);
    tasks_.erase(tasks_.begin());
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
  }
}

}  // namespace engine
