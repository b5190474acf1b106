#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/plugin_callback_sink.hpp"
#include "engine/platform/plugin_value.hpp"

namespace engine {

class Log;

// The publisher's SDK plug-in as the game reaches it: calls by method name with boxed
// arguments, answering nothing, a bool or a text; answers come back on the plug-in's own
// thread through the callback sink. Every call is recorded, in call order, before the plug-in
// sees it (the driver's "sdk_calls"); Answer/AnswerMessage make the plug-in call the game back
// as if it had answered by itself (the driver's "sdk_answer", tests).
//
// Hosts: NonePluginHost (no plug-in: queries answer false or null), SimulatedPluginHost (a
// plug-in that behaves like the publisher's, for desktop play and tests), JniPluginHost (the
// real plug-in in a Java VM: on Android, and on the desktop against a stand-in).
//
// The calls may come from any thread. The log given to a host must outlive it.
class PluginHost {
 public:
  // The oldest records are dropped beyond this many, so a long session cannot grow without end.
  static constexpr std::size_t kKeptCalls = 10000;

  virtual ~PluginHost();
  PluginHost(const PluginHost&) = delete;
  PluginHost& operator=(const PluginHost&) = delete;

  // A call without an answer.
  void Call(std::string_view method, std::vector<PluginValue> args = {});
  // A call answering a bool (false when the plug-in cannot answer).
  bool CallBool(std::string_view method, std::vector<PluginValue> args = {});
  // A call answering a text; nullopt is the plug-in's null.
  std::optional<std::string> CallString(std::string_view method,
                                        std::vector<PluginValue> args = {});

  // The game's callback object; the plug-in answers through it from its own thread. Answers
  // that arrive while none is set are dropped with a warning.
  void SetCallback(std::shared_ptr<PluginCallbackSink> sink);

  // Every call made so far, oldest first.
  // Calls of `method` carry secrets (a key, a token): their text arguments are recorded as
  // "(secret)", so no call record, driver answer or log shows them.
  void MarkSecretArguments(std::string method);

  std::vector<PluginCallRecord> Calls() const;
  void ClearCalls();

  // Has the plug-in call `method` on the callback object, from its own thread, soon after.
  void Answer(std::string method, std::vector<PluginValue> args);
  // Has the plug-in send the text message `message` with `text`, from its own thread.
  void AnswerMessage(std::string message, std::string text);

  // Whether a plug-in is there at all; without one the game takes its "no plug-in" paths.
  virtual bool Present() const = 0;
  // The version code of the installed game as the platform reports it; -1 when unknown.
  virtual int VersionCode() const = 0;

 protected:
  explicit PluginHost(Log& log);

  Log& log() const { return log_; }
  std::shared_ptr<PluginCallbackSink> Sink() const;
  // Whether calls of `method` carry secrets (MarkSecretArguments): nothing of them but their
  // shape may reach a log.
  bool IsSecretCall(std::string_view method) const;

  // Hands a callback to the sink; to be run on the plug-in thread.
  void DeliverCall(std::string_view method, const std::vector<PluginValue>& args) const;
  void DeliverMessage(std::string_view message, std::string_view text) const;

 private:
  // What the plug-in does with a call; the call is already recorded.
  virtual void OnCall(std::string_view method, const std::vector<PluginValue>& args) = 0;
  virtual bool OnCallBool(std::string_view method, const std::vector<PluginValue>& args) = 0;
  virtual std::optional<std::string> OnCallString(std::string_view method,
                                                  const std::vector<PluginValue>& args) = 0;
  // Runs `task` on the plug-in's thread. The host's destructor must stop that thread before
  // this base class goes.
  virtual void PostToPluginThread(std::function<void()> task) = 0;
  // How Answer reaches the game: by default the callback is handed to the sink on the plug-in
  // thread; a host whose plug-in has a callback object of its own calls that instead.
  virtual void PostAnswer(std::string method, std::vector<PluginValue> args);

  void Record(std::string_view method, const std::vector<PluginValue>& args);

  Log& log_;
  mutable std::mutex mutex_;
  std::deque<PluginCallRecord> calls_;
  std::vector<std::string> secretMethods_;
  std::shared_ptr<PluginCallbackSink> sink_;
};

}  // namespace engine
