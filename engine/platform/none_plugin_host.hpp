#pragma once

#include <memory>
#include <mutex>

#include "engine/platform/plugin_host.hpp"
#include "engine/platform/plugin_thread.hpp"

namespace engine {

// No plug-in (the desktop default): calls are recorded and otherwise do nothing, bool queries
// answer false, text queries null. It starts a thread only when Answer or AnswerMessage is
// used, so tests and the driver can still play the plug-in's part.
class NonePluginHost final : public PluginHost {
 public:
  explicit NonePluginHost(Log& log);
  ~NonePluginHost() override;

  bool Present() const override { return false; }
  int VersionCode() const override { return -1; }

 private:
  void OnCall(std::string_view, const std::vector<PluginValue>&) override {}
  bool OnCallBool(std::string_view, const std::vector<PluginValue>&) override { return false; }
  std::optional<std::string> OnCallString(std::string_view,
                                          const std::vector<PluginValue>&) override {
    return std::nullopt;
  }
  void PostToPluginThread(std::function<void()> task) override;

  std::mutex threadMutex_;
  bool closing_ = false;
  std::unique_ptr<PluginThread> thread_;
};

}  // namespace engine
