#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/plugin_callback_sink.hpp"
#include "engine/platform/plugin_value.hpp"

namespace engine {
class Log;
}

namespace game {

class OnlinePriceTable;

// The callback object the SDK bridge hands to the publisher's plug-in ("InitGame"). The
// plug-in calls its methods by name from its own thread; each answer is stored here and
// raised as a flag, and the bridge's delivery step, run on the main loop every frame, hands it
// to the callback the game registered.
//
// Threads: the plug-in thread writes a payload (result, ad network, product id) and then
// raises its flag with release order; the main thread reads the flag with acquire order and
// only then the payload. Payload and lowering the flag also share one small lock, so a second
// answer of the same kind that arrives while the first is being read cannot tear its texts.
// Registered callbacks are only ever called on the main thread.
//
// It lives as long as the plug-in holds it, which may be longer than the bridge: Detach() cuts
// it off from the log and drops the game's callbacks.
class AndroidPluginCallback final : public engine::PluginCallbackSink {
 public:
  // (ok, detail): the ad network's name for ads, the product id for purchases.
  using AdAction = std::function<void(bool ok, const std::string& detail)>;
  using ExitAction = std::function<void()>;
  // A text message of the other mobile platform: (handler name, message text).
  using TextMessage = std::pair<std::string, std::string>;

  // `log` receives the "Velzo " lines while `debug` is on, and the warnings about answers that
  // make no sense at any time. Both must stay valid until Detach().
  AndroidPluginCallback(engine::Log& log, bool debug, std::shared_ptr<OnlinePriceTable> prices);

  // The plug-in has finished initialising; set once, never cleared.
  std::atomic<bool> isInitOver{false};
  // An answer waits for delivery.
  std::atomic<bool> callInterstitialAdAction{false};
  std::atomic<bool> callRewardAdAction{false};
  std::atomic<bool> callBuyItemAction{false};
  std::atomic<bool> callExitAdAction{false};

  // Registering the callback of a request (main thread). A callback stays until the next
  // request of its kind replaces it.
  void SetShowInterstitialAdAction(AdAction action);
  void SetShowRewardAdAction(AdAction action);
  void SetBuyItemAction(AdAction action);
  void SetExitAdAction(ExitAction action);

  // The delivery step (main thread), in this order: interstitial (always ok), rewarded video,
  // purchase, exit ad. A raised flag without a registered callback of its kind stays raised.
  // Four flag reads when nothing is waiting.
  void Deliver();

  // Text messages received since the last call, oldest first (main thread).
  std::vector<TextMessage> TakeMessages();

  void SetDebug(bool debug) { debug_.store(debug, std::memory_order_relaxed); }
  // The bridge is going: no more log lines, callbacks let go. Answers still arrive and are
  // stored, but nobody delivers them.
  void Detach();

  // The payload of the last answers, for the log and tests.
  bool rewardResult() const;
  std::string rewardMediationAdapter() const;
  std::string interstitialMediationAdapter() const;
  std::string paySUK() const;
  bool payResult() const;

  // engine::PluginCallbackSink, on the plug-in's thread.
  void OnPluginCall(std::string_view method, const std::vector<engine::PluginValue>& args) override;
  void OnPluginMessage(std::string_view message, std::string_view text) override;

  // The callback interface, by the names the plug-in calls (plug-in thread).
  void onInitOver();
  void onRewardedAdClosed(bool result, const std::string& mediationAdapter);
  void onInterstitialAdClosed(const std::string& mediationAdapter);
  void onBuyItemResponse(bool result, const std::string& sku);
  void onSkuDetailsResponse(const engine::PluginTextArray& productIds,
                            const engine::PluginTextArray& hardCurrencies);
  void onSubsItemStateUpdate(bool isAutoRenewing, std::int64_t purchaseTime);
  void OnExitAdClosed();

 private:
  // A "Velzo " line, only in debug mode.
  void VelzoLog(const std::string& message) const;
  // A warning about an answer the plug-in should not have sent; written in any mode.
  void Warn(const std::string& message) const;
  // Calls a game callback, so that one that throws neither stops the frame nor the others.
  void Run(const char* what, const std::function<void()>& call) const;

  std::atomic<bool> debug_;
  std::shared_ptr<OnlinePriceTable> prices_;

  mutable std::mutex logMutex_;
  engine::Log* log_;

  mutable std::mutex actionsMutex_;
  AdAction showInterstitialAdAction_;
  AdAction showRewardAdAction_;
  AdAction buyItemAction_;
  ExitAction exitAdAction_;

  mutable std::mutex payloadMutex_;
  bool rewardResult_ = false;
  std::string rewardMediationAdapter_;
  std::string interstitialMediationAdapter_;
  std::string paySUK_;
  bool payResult_ = false;

  std::mutex messagesMutex_;
  std::deque<TextMessage> messages_;
};

}  // namespace game
