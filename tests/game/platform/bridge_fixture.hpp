#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/none_plugin_host.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/platform/plugin_host.hpp"
#include "engine/platform/plugin_thread.hpp"
#include "game/platform/android_plugin_callback.hpp"
#include "game/platform/velzo_game.hpp"
#include "tests/game/core/core_fixture.hpp"

namespace game::testing {

// A plug-in whose bool answers a test sets: "InitGame" is answered by onInitOver from its own
// thread, every other call is only recorded. Sync() waits until every answer posted so far
// has reached the callback object.
class ScriptedPluginHost final : public engine::PluginHost {
 public:
  explicit ScriptedPluginHost(engine::Log& log) : PluginHost(log), thread_(log) {}

  bool Present() const override { return true; }
  int VersionCode() const override { return 42; }

  // The answer of each bool query; a query not listed answers false.
  void SetBool(const std::string& method, bool answer) {
    std::lock_guard lock(mutex_);
    bools_[method] = answer;
  }
  // The arguments the plug-in itself last received with a bool query (the call record may
  // mask secrets; the plug-in must still get them).
  std::vector<engine::PluginValue> LastBoolArgs() {
    std::lock_guard lock(mutex_);
    return lastBoolArgs_;
  }
  void Sync() {
    std::promise<void> done;
    auto reached = done.get_future();
    PostToPluginThread([&done] { done.set_value(); });
    reached.wait();
  }

 private:
  void OnCall(std::string_view method, const std::vector<engine::PluginValue>&) override {
    if (method == "InitGame") PostToPluginThread([this] { DeliverCall("onInitOver", {}); });
  }
  bool OnCallBool(std::string_view method, const std::vector<engine::PluginValue>& args) override {
    std::lock_guard lock(mutex_);
    lastBoolArgs_ = args;
    auto it = bools_.find(std::string(method));
    return it != bools_.end() && it->second;
  }
  std::optional<std::string> OnCallString(std::string_view,
                                          const std::vector<engine::PluginValue>&) override {
    return "push-token";
  }
  void PostToPluginThread(std::function<void()> task) override { thread_.Post(std::move(task)); }

  std::mutex mutex_;
  std::map<std::string, bool> bools_;
  std::vector<engine::PluginValue> lastBoolArgs_;
  engine::PluginThread thread_;  // last: stopped before the rest goes
};

// Holds the plug-in hosts; a base class so that they outlive the engine of CoreTest.
struct PluginHosts {
  engine::Log hostLog{engine::LogLevel::Off, false};
  ScriptedPluginHost scripted{hostLog};
  engine::NonePluginHost none{hostLog};
};

// The player-data engine (CoreTest: in-memory store, fake clock in a fixed zone) with a
// plug-in host and a bridge object made as the start-up scene makes it.
class BridgeTest : protected PluginHosts, public CoreTest {
 protected:
  BridgeTest() { UseHost(scripted); }

  void UseHost(engine::PluginHost& host) {
    engine().Module<engine::PlatformServices>()->plugin = &host;
    host_ = &host;
  }
  engine::PluginHost& host() { return *host_; }

  // A bridge object; `configure` fills the editor values before it wakes.
  VelzoGame& MakeBridge(const std::function<void(VelzoGame&)>& configure = {}) {
    engine::Template t;
    t.name = "VelzoGame";
    t.build = [](engine::GameObject& root) { root.AddComponent<VelzoGame>(); };
    engine::GameObject& object = engine().Instantiate(t, nullptr, [&](engine::GameObject& o) {
      o.SetName("VelzoGame");
      if (configure) configure(*o.GetComponent<VelzoGame>());
    });
    return *object.GetComponent<VelzoGame>();
  }

  // The calls made since the last ClearCalls, by method name only, in order.
  std::vector<std::string> CallNames() const {
    std::vector<std::string> names;
    for (const auto& c : host_->Calls()) names.push_back(c.method);
    return names;
  }
  std::vector<engine::PluginCallRecord> CallsOf(std::string_view method) const {
    std::vector<engine::PluginCallRecord> out;
    for (auto& c : host_->Calls())
      if (c.method == method) out.push_back(c);
    return out;
  }

  // An answer from the plug-in's own thread, stored before this returns (scripted host).
  void Answer(std::string method, std::vector<engine::PluginValue> args) {
    scripted.Answer(std::move(method), std::move(args));
    scripted.Sync();
  }
  void AnswerMessage(std::string message, std::string text) {
    scripted.AnswerMessage(std::move(message), std::move(text));
    scripted.Sync();
  }

  bool Logged(std::string_view text) { return LogLinesContaining(text) > 0; }

 private:
  engine::PluginHost* host_ = nullptr;
};

}  // namespace game::testing
