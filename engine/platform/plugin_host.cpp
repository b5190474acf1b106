/*
 * Sends a plug-in call down one path: Call, CallBool and CallString first store a record and then
 * pass the arguments to the matching virtual of the concrete host. Answers travel the other way,
 * as tasks posted to the plug-in thread, which look up the sink when they run and hand it the
 * callback. One mutex guards the records, the secret method names and the sink. It is released
 * before a virtual or the sink runs, so either may call back into the host.
 */
#include "engine/platform/plugin_host.hpp"

#include <algorithm>

#include "engine/core/log.hpp"

namespace engine {

PluginHost::PluginHost(Log& log) : log_(log) {}

PluginHost::~PluginHost() = default;

void PluginHost::MarkSecretArguments(std::string method) {
  std::lock_guard lock(mutex_);
  secretMethods_.push_back(std::move(method));
}

bool PluginHost::IsSecretCall(std::string_view method) const {
  std::lock_guard lock(mutex_);
  return std::find(secretMethods_.begin(), secretMethods_.end(), method) != secretMethods_.end();
}

void PluginHost::Record(std::string_view method, const std::vector<PluginValue>& args) {
  std::lock_guard lock(mutex_);
  // Masking works on this copy, so the plug-in still receives the real texts.
  PluginCallRecord record{std::string(method), args};
  // IsSecretCall would lock the same non-recursive mutex again, so the search is repeated here.
  if (std::find(secretMethods_.begin(), secretMethods_.end(), method) != secretMethods_.end()) {
    for (PluginValue& v : record.args)
      if (std::holds_alternative<std::string>(v)) v = std::string("(secret)");
  }
  calls_.push_back(std::move(record));
  // A call adds one record, so dropping one is enough: call 10001 pushes out the first.
  if (calls_.size() > kKeptCalls) calls_.pop_front();
}

void PluginHost::Call(std::string_view method, std::vector<PluginValue> args) {
  Record(method, args);
  OnCall(method, args);
}

bool PluginHost::CallBool(std::string_view method, std::vector<PluginValue> args) {
  Record(method, args);
  return OnCallBool(method, args);
}

std::optional<std::string> PluginHost::CallString(std::string_view method,
                                                  std::vector<PluginValue> args) {
  Record(method, args);
  return OnCallString(method, args);
}

void PluginHost::SetCallback(std::shared_ptr<PluginCallbackSink> sink) {
  std::lock_guard lock(mutex_);
  sink_ = std::move(sink);
}

// Hands out a shared owner, so the sink outlives a callback in progress even if SetCallback
// replaces it meanwhile.
std::shared_ptr<PluginCallbackSink> PluginHost::Sink() const {
  std::lock_guard lock(mutex_);
  return sink_;
}

std::vector<PluginCallRecord> PluginHost::Calls() const {
  std::lock_guard lock(mutex_);
  return {calls_.begin(), calls_.end()};
}

void PluginHost::ClearCalls() {
  std::lock_guard lock(mutex_);
  calls_.clear();
}

void PluginHost::Answer(std::string method, std::vector<PluginValue> args) {
  PostAnswer(std::move(method), std::move(args));
}

void PluginHost::PostAnswer(std::string method, std::vector<PluginValue> args) {
  // The task owns its strings and values, since it runs after this function has returned.
  PostToPluginThread(
      [this, method = std::move(method), args = std::move(args)] { DeliverCall(method, args); });
}

void PluginHost::AnswerMessage(std::string message, std::string text) {
  PostToPluginThread([this, message = std::move(message), text = std::move(text)] {
    DeliverMessage(message, text);
  });
}

void PluginHost::DeliverCall(std::string_view method, const std::vector<PluginValue>& args) const {
  // The sink is called outside the lock: it may well call the plug-in again.
  if (auto sink = Sink()) {
    sink->OnPluginCall(method, args);
  } else {
    log_.Print(LogLevel::Warn, "Plug-in answer ", method, " dropped: no callback object is set");
  }
}

void PluginHost::DeliverMessage(std::string_view message, std::string_view text) const {
  if (auto sink = Sink()) {
    sink->OnPluginMessage(message, text);
  } else {
    log_.Print(LogLevel::Warn, "Plug-in message ", message, " dropped: no callback object is set");
  }
}

}  // namespace engine
