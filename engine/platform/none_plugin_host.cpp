#include "engine/platform/none_plugin_host.hpp"

namespace engine {

NonePluginHost::NonePluginHost(Log& log) : PluginHost(log) {}

NonePluginHost::~NonePluginHost() {
  // Answers still queued would reach the sink through the base class: stop them first.
  std::unique_ptr<PluginThread> thread;
  {
    std::lock_guard lock(threadMutex_);
    closing_ = true;  // an answer posted by a running answer now goes nowhere
    thread = std::move(thread_);
  }
  thread.reset();  // joins outside the lock, which a running answer may be waiting for
}

void NonePluginHost::PostToPluginThread(std::function<void()> task) {
  std::lock_guard lock(threadMutex_);
  if (closing_) return;
  if (!thread_) thread_ = std::make_unique<PluginThread>(log());
  thread_->Post(std::move(task));
}

}  // namespace engine
