/*
 * Carries the Android plug-in's answers over to the game's main thread. A plug-in call is checked,
 * its payload stored and a flag raised; Deliver later finds the flag and runs the registered
 * action. Without an action the flag stays up and the answer waits. Ad and purchase answers have
 * one slot per kind, so a newer one replaces an undelivered one, while text messages queue until
 * TakeMessages. Separate mutexes guard the log, the actions, the payloads and the messages.
 */
#include "game/platform/android_plugin_callback.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/log.hpp"
#include "game/platform/online_price_table.hpp"

namespace game {

namespace {

const char* TrueFalse(bool value) {
  return value ? "True" : "False";
}

// An optional text argument: a text or null (read as empty). False for anything else.
bool ReadText(const std::vector<engine::PluginValue>& args, std::size_t i, std::string& out) {
  if (i >= args.size()) return false;
  if (engine::KindOf(args[i]) == engine::PluginValueKind::Null) {
    out.clear();
    return true;
  }
  const std::string* text = engine::AsText(args[i]);
  if (!text) return false;
  out = *text;
  return true;
}

}  // namespace

// The log is kept as a plain pointer and not owned, so it has to stay alive until Detach clears
// it.
AndroidPluginCallback::AndroidPluginCallback(engine::Log& log, bool debug,
                                             std::shared_ptr<OnlinePriceTable> prices)
    : debug_(debug), prices_(std::move(prices)), log_(&log) {}

void AndroidPluginCallback::VelzoLog(const std::string& message) const {
  // Tested before the lock so that a silent build pays little. Relaxed order is enough because the
  // flag announces no other data.
  if (!debug_.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(logMutex_);
  if (log_) log_->Info("Velzo " + message);
}

// Warnings ignore the debug switch; only Detach silences them.
void AndroidPluginCallback::Warn(const std::string& message) const {
  std::lock_guard lock(logMutex_);
  if (log_) log_->Warn(message);
}

// Turns an exception from the call into a warning, so one failing action does not keep Deliver
// from the remaining answers. The text in `what` is joined directly to the error and brings its
// own trailing space.
void AndroidPluginCallback::Run(const char* what, const std::function<void()>& call) const {
  try {
    call();
  } catch (const std::exception& e) {
    Warn(std::string("Velzo ") + what + e.what());
  } catch (...) {
    Warn(std::string("Velzo ") + what + "unknown error");
  }
}

void AndroidPluginCallback::Detach() {
  {
    // This inner scope frees the log lock before the actions lock is taken, so the two are not
    // held together. Waiting for the lock also means that no log write is still using the pointer
    // once it is cleared.
    std::lock_guard lock(logMutex_);
    log_ = nullptr;
  }
  std::lock_guard lock(actionsMutex_);
  showInterstitialAdAction_ = nullptr;
  showRewardAdAction_ = nullptr;
  buyItemAction_ = nullptr;
  exitAdAction_ = nullptr;
}

// Registering --------------------------------------------------------------------------------

void AndroidPluginCallback::SetShowInterstitialAdAction(AdAction action) {
  // The plug-in thread may look at the purchase action while the game registers one, hence a lock
  // shared by all the setters. An empty action unregisters, and later answers wait again.
  std::lock_guard lock(actionsMutex_);
  showInterstitialAdAction_ = std::move(action);
}

void AndroidPluginCallback::SetShowRewardAdAction(AdAction action) {
  std::lock_guard lock(actionsMutex_);
  showRewardAdAction_ = std::move(action);
}

void AndroidPluginCallback::SetBuyItemAction(AdAction action) {
  std::lock_guard lock(actionsMutex_);
  buyItemAction_ = std::move(action);
}

void AndroidPluginCallback::SetExitAdAction(ExitAction action) {
  std::lock_guard lock(actionsMutex_);
  exitAdAction_ = std::move(action);
}

// Delivery (main thread) ---------------------------------------------------------------------

void AndroidPluginCallback::Deliver() {
  // Each flag is lowered before its callback runs: an answer that comes while the callback is
  // running (the callback asked for the next ad) is then kept for the next frame.
  if (callInterstitialAdAction.load(std::memory_order_acquire)) {
    AdAction action;
    {
      // The action is copied under the lock and called outside it, so it can register another
      // action without blocking on this mutex.
      std::lock_guard lock(actionsMutex_);
      action = showInterstitialAdAction_;
    }
    if (action) {
      std::string adapter;
      {
        // The plug-in side writes the payload and raises the flag under this same lock. Lowering
        // the flag and copying the text together therefore loses no answer that arrives in
        // between.
        std::lock_guard lock(payloadMutex_);
        callInterstitialAdAction.store(false, std::memory_order_release);
        adapter = interstitialMediationAdapter_;
      }
      // An interstitial that closed was shown: always ok.
      Run("error =======>interstitial ", [&] { action(true, adapter); });
    }
  }

  if (callRewardAdAction.load(std::memory_order_acquire)) {
    AdAction action;
    {
      std::lock_guard lock(actionsMutex_);
      action = showRewardAdAction_;
    }
    if (action) {
      bool result = false;
      std::string adapter;
      {
        std::lock_guard lock(payloadMutex_);
        callRewardAdAction.store(false, std::memory_order_release);
        // Both values are copied in one locked step, so the result and the adapter come from the
        // same answer.
        result = rewardResult_;
        adapter = rewardMediationAdapter_;
      }
      Run("error =======>reward ", [&] { action(result, adapter); });
    }
  }

  if (callBuyItemAction.load(std::memory_order_acquire)) {
    AdAction action;
    {
      std::lock_guard lock(actionsMutex_);
      action = buyItemAction_;
    }
    if (action) {
      bool result = false;
      std::string sku;
      {
        std::lock_guard lock(payloadMutex_);
        callBuyItemAction.store(false, std::memory_order_release);
        result = payResult_;
        sku = paySUK_;
      }
      // The flag is already down here, so a purchase action that throws is reported by Run and not
      // called again for that answer.
      Run("error =======>paySUK ", [&] { action(result, sku); });
    }
  }

  if (callExitAdAction.load(std::memory_order_acquire)) {
    ExitAction action;
    {
      std::lock_guard lock(actionsMutex_);
      action = exitAdAction_;
    }
    if (action) {
      // An exit answer has no payload, so the flag alone is enough. Two closings before a delivery
      // become one call.
      callExitAdAction.store(false, std::memory_order_release);
      Run("error =======>exit ", [&] { action(); });
    }
  }
}

std::vector<AndroidPluginCallback::TextMessage> AndroidPluginCallback::TakeMessages() {
  // The strings are moved out and the queue cleared under one lock, so each message is handed out
  // once. One that arrives meanwhile waits for the next call.
  std::lock_guard lock(messagesMutex_);
  std::vector<TextMessage> out(std::make_move_iterator(messages_.begin()),
                               std::make_move_iterator(messages_.end()));
  messages_.clear();
  return out;
}

// Payload reads ------------------------------------------------------------------------------

bool AndroidPluginCallback::rewardResult() const {
  // Delivery does not clear the payloads, so these getters return the latest answer even after its
  // action has run. Each locks on its own: two getter calls in a row may see two different
  // answers.
  std::lock_guard lock(payloadMutex_);
  return rewardResult_;
}

std::string AndroidPluginCallback::rewardMediationAdapter() const {
  std::lock_guard lock(payloadMutex_);
  return rewardMediationAdapter_;
}

std::string AndroidPluginCallback::interstitialMediationAdapter() const {
  std::lock_guard lock(payloadMutex_);
  return interstitialMediationAdapter_;
}

std::string AndroidPluginCallback::paySUK() const {
  std::lock_guard lock(payloadMutex_);
  return paySUK_;
}

bool AndroidPluginCallback::payResult() const {
  std::lock_guard lock(payloadMutex_);
  return payResult_;
}

// The plug-in's side (plug-in thread) --------------------------------------------------------

void AndroidPluginCallback::OnPluginCall(std::string_view method,
                                         const std::vector<engine::PluginValue>& args) {
  using engine::AsBool;
  // Shared by the branches below, which return right after it, so a malformed answer raises no
  // flag and changes no payload.
  const auto malformed = [&] {
    // The shape only: the values are the plug-in's and may be anything.
    Warn("SDK bridge: the plug-in's answer " + std::string(method) + " came with " +
         engine::DescribeArgs(args) + "; ignored");
  };
  std::string text;
  if (method == "onInitOver") {
    onInitOver();
  } else if (method == "onRewardedAdClosed") {
    // The count is tested before the first argument is read, so a short list is not indexed past
    // its end. A wrong count and a value that is not a bool both end as an empty optional.
    const auto result = args.size() == 2 ? AsBool(args[0]) : std::nullopt;
    if (!result || !ReadText(args, 1, text)) return malformed();
    onRewardedAdClosed(*result, text);
  } else if (method == "onInterstitialAdClosed") {
    if (args.size() != 1 || !ReadText(args, 0, text)) return malformed();
    onInterstitialAdClosed(text);
  } else if (method == "onBuyItemResponse") {
    const auto result = args.size() == 2 ? AsBool(args[0]) : std::nullopt;
    if (!result || !ReadText(args, 1, text)) return malformed();
    onBuyItemResponse(*result, text);
  } else if (method == "onSkuDetailsResponse") {
    const engine::PluginTextArray* ids = args.size() == 2 ? engine::AsTextArray(args[0]) : nullptr;
    // Each conversion depends on the one before, so the single null test below covers a wrong
    // count, bad ids and bad prices.
    const engine::PluginTextArray* prices = ids ? engine::AsTextArray(args[1]) : nullptr;
    if (!prices) return malformed();
    onSkuDetailsResponse(*ids, *prices);
  } else if (method == "onSubsItemStateUpdate") {
    const auto renewing = args.size() == 2 ? AsBool(args[0]) : std::nullopt;
    const auto time = args.size() == 2 ? engine::AsLong(args[1]) : std::nullopt;
    if (!renewing || !time) return malformed();
    onSubsItemStateUpdate(*renewing, *time);
  } else if (method == "OnExitAdClosed") {
    OnExitAdClosed();
  } else {
    Warn("SDK bridge: the plug-in called " + std::string(method) +
         ", which the callback interface does not have; ignored");
  }
}

void AndroidPluginCallback::OnPluginMessage(std::string_view message, std::string_view text) {
  // Text messages are handled on the main loop, like every other answer.
  std::lock_guard lock(messagesMutex_);
  // The views own no text, and the main loop reads the message later, so both parts are copied
  // into strings.
  messages_.emplace_back(std::string(message), std::string(text));
}

void AndroidPluginCallback::onInitOver() {
  // Deliver has no step for this answer; the raised flag is what the game can look at.
  isInitOver.store(true, std::memory_order_release);
  VelzoLog("callback onInitOver");
}

void AndroidPluginCallback::onRewardedAdClosed(bool result, const std::string& mediationAdapter) {
  // Logged before the payload lock is taken, so the log lock is not nested inside it.
  VelzoLog(std::string("callback onRewardedAdClosed: ") + TrueFalse(result));
  std::lock_guard lock(payloadMutex_);
  rewardMediationAdapter_ = mediationAdapter;
  rewardResult_ = result;
  callRewardAdAction.store(true, std::memory_order_release);
}

void AndroidPluginCallback::onInterstitialAdClosed(const std::string& mediationAdapter) {
  VelzoLog("callback onInterstitialAdClosed");
  std::lock_guard lock(payloadMutex_);
  interstitialMediationAdapter_ = mediationAdapter;
  callInterstitialAdAction.store(true, std::memory_order_release);
}

void AndroidPluginCallback::onBuyItemResponse(bool result, const std::string& sku) {
  VelzoLog("callback onBuyItemSuccess: " + sku);
  if (result) {
    bool registered = false;
    {
      std::lock_guard lock(actionsMutex_);
      // Looked up only to decide on the log line below. The scope ends before the payload lock,
      // which keeps the two locks apart.
      registered = static_cast<bool>(buyItemAction_);
    }
    // Paid, but nobody asked: it waits, raised, for the next purchase callback.
    if (!registered) VelzoLog("error =======>" + sku);
  }
  std::lock_guard lock(payloadMutex_);
  // Failed purchases are stored and announced as well, so the action hears about both outcomes
  // through its result argument.
  paySUK_ = sku;
  payResult_ = result;
  callBuyItemAction.store(true, std::memory_order_release);
}

void AndroidPluginCallback::onSkuDetailsResponse(const engine::PluginTextArray& productIds,
                                                 const engine::PluginTextArray& hardCurrencies) {
  VelzoLog("callback onSkuDetailsResponse: " + std::to_string(productIds.size()));
  if (productIds.size() != hardCurrencies.size()) {
    Warn("SDK bridge: the plug-in reported " + std::to_string(productIds.size()) +
         " products with " + std::to_string(hardCurrencies.size()) +
         " prices; only the pairs are taken");
  }
  // Three products with two prices give two pairs; the third product is left out.
  const std::size_t pairs = std::min(productIds.size(), hardCurrencies.size());
  for (std::size_t i = 0; i < pairs; ++i) {
    const auto& id = productIds[i];
    const auto& price = hardCurrencies[i];
    // A missing id or price drops only its own pair, and the loop goes on with the next.
    if (!id || !price) {
      VelzoLog("callback onSkuDetailsResponse Error: " + id.value_or("null"));
      continue;
    }
    // Without a price table the pairs are read and dropped.
    if (prices_) prices_->AddIfAbsent(*id, *price);
  }
}

// The subscription state goes to the debug log only; no flag is raised and nothing is stored.
void AndroidPluginCallback::onSubsItemStateUpdate(bool isAutoRenewing, std::int64_t purchaseTime) {
  VelzoLog("callback onSubsItemStateUpdate " + std::to_string(purchaseTime) + "_" +
           TrueFalse(isAutoRenewing));
}

void AndroidPluginCallback::OnExitAdClosed() {
  callExitAdAction.store(true, std::memory_order_release);
  VelzoLog("callback OnExitAdClosed");
}

}  // namespace game
