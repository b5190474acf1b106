#pragma once

#include <string_view>
#include <vector>

#include "engine/platform/plugin_value.hpp"

namespace engine {

// The game's side of the plug-in's callback interface. Both handlers are called on the
// plug-in's own thread, never on the main loop: an implementation stores what it is told
// (behind atomics or a lock) and lets the main loop act on it in the next frame. A handler must
// not destroy the host that calls it.
class PluginCallbackSink {
 public:
  virtual ~PluginCallbackSink() = default;

  // A callback method called by name, e.g. "onRewardedAdClosed"(true, "Sim").
  virtual void OnPluginCall(std::string_view method, const std::vector<PluginValue>& args) = 0;
  // A text message addressed to the game, e.g. "onBuyItemResponse" with "1\tcoins.99"
  // (fields separated by tabs).
  virtual void OnPluginMessage(std::string_view message, std::string_view text) = 0;
};

}  // namespace engine
