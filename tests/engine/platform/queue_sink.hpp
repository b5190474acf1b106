#pragma once

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/platform/plugin_callback_sink.hpp"

namespace engine::test_support {

// A callback object that queues what the plug-in tells it, noting the thread it came from, so
// a test can wait for one answer without guessing how long the plug-in takes.
class QueueSink : public PluginCallbackSink {
 public:
  struct Received {
    std::string method;  // or the message name
    std::vector<PluginValue> args;
    std::string text;  // of a message
    bool message = false;
    std::thread::id thread;
  };

  void OnPluginCall(std::string_view method, const std::vector<PluginValue>& args) override {
    Push(Received{std::string(method), args, {}, false, std::this_thread::get_id()});
  }
  void OnPluginMessage(std::string_view message, std::string_view text) override {
    Push(Received{std::string(message), {}, std::string(text), true, std::this_thread::get_id()});
  }

  // Takes the oldest callback named `method`, waiting up to `timeout` for it to come.
  std::optional<Received> WaitFor(std::string_view method,
                                  std::chrono::seconds timeout = std::chrono::seconds(5)) {
    std::unique_lock lock(mutex_);
    std::optional<Received> found;
    arrived_.wait_for(lock, timeout, [&] {
      auto it = std::find_if(queue_.begin(), queue_.end(),
                             [&](const Received& r) { return r.method == method; });
      if (it == queue_.end()) return false;
      found = std::move(*it);
      queue_.erase(it);
      return true;
    });
    return found;
  }

  // Names of everything received and not yet taken, oldest first.
  std::vector<std::string> Waiting() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    for (const auto& r : queue_) names.push_back(r.method);
    return names;
  }

 private:
  void Push(Received r) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(r));
    }
    arrived_.notify_all();
  }

  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<Received> queue_;
};

}  // namespace engine::test_support
