/*
 * Joins the game to the publisher's plug-in. Awake keeps one bridge alive, starts the plug-in and
 * holds the first frame until it reports ready; from then on requests leave through three small
 * call forms that do nothing, or answer with a default, when no plug-in is present. Answers come
 * back through a callback object shared with the plug-in's thread, and Update delivers them on the
 * main loop, first the flagged ones and then the text messages. The text handlers call actions
 * stored in the bridge itself, which are separate from those that the Show and Buy requests
 * register with the callback object.
 */
#include "game/platform/velzo_game.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <thread>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/platform/plugin_host.hpp"
#include "game/flow/game_manager.hpp"
#include "game/platform/android_plugin_callback.hpp"
#include "game/platform/online_price_table.hpp"
#include "game/platform/velzo_notification.hpp"

namespace game {

namespace {

// True only for a text of exactly `length` bytes that `accept` passes one by one. The cast to
// unsigned char is needed because the <cctype> functions are undefined for negative values, which
// a plain char can hold for bytes above 127.
template <class Accept>
bool AllOf(const std::string& s, std::size_t length, Accept accept) {
  return s.size() == length && std::all_of(s.begin(), s.end(), [&accept](char c) {
           return accept(static_cast<unsigned char>(c));
         });
}

bool IsDigit(unsigned char c) {
  return std::isdigit(c) != 0;
}
bool IsHexDigit(unsigned char c) {
  return std::isxdigit(c) != 0;
}
// Letters, digits, '-' and '_'. The length check of AllOf counts bytes, so one accepted character
// is one byte.
bool IsKeyChar(unsigned char c) {
  return std::isalnum(c) != 0 || c == '-' || c == '_';
}

}  // namespace

// Set by the first Awake and cleared by OnDestroy of that same object, so it is null before the
// first bridge wakes and after it is gone.
VelzoGame* VelzoGame::instance = nullptr;

// The price table exists from construction, so it can be used with no plug-in at all. It is shared
// because the callback object gets it too and may outlive the bridge.
VelzoGame::VelzoGame() : OnlinePrices(std::make_shared<OnlinePriceTable>()) {}

VelzoGame::~VelzoGame() = default;

// The community group ------------------------------------------------------------------------

bool VelzoGame::SetGroupUin(const std::string& uin) {
  // A rejected text leaves the stored number as it was: "12345678" is taken, while "1234567" and
  // "1234567a" change nothing and answer false.
  if (!AllOf(uin, 8, IsDigit)) return false;
  qqGroupUin = uin;
  return true;
}

bool VelzoGame::SetAndroidGroupKey(const std::string& key) {
  // The stored key changes only when all 32 characters pass. JoinQQGroup relies on this: a key
  // that is still empty means that none was set.
  if (!AllOf(key, 32, IsKeyChar)) return false;
  qqAndroidGroupKey = key;
  return true;
}

bool VelzoGame::SetIOSGroupKey(const std::string& key) {
  if (!AllOf(key, 64, IsHexDigit)) return false;
  qqIOSGroupKey = key;
  return true;
}

// Lifecycle ----------------------------------------------------------------------------------

void VelzoGame::Awake() {
  VelzoLog("Start initialization");
  // Must come before InitPlugin, which passes this address on in InitGame. Turning debug on later
  // through SetDebug does not change it.
  if (isDebug) dataCollectServerUrl = dataCollectTestServerUrl;

  if (instance == nullptr) {
    instance = this;
  } else if (instance != this) {
    engine().Destroy(gameObject());  // a second bridge; the first one stays as it is
    return;
  }
  // Keeps the object across scene changes, so the callback object and the plug-in connection are
  // set up once.
  engine().DontDestroyOnLoad(gameObject());

  const auto* services = engine().Module<engine::PlatformServices>();
  // The module, its plug-in pointer and the plug-in itself may each be absent. The bridge then
  // stays alive without a callback object: Update returns at once and requests fall through to
  // their defaults.
  if (services && services->plugin && services->plugin->Present()) InitPlugin(*services->plugin);

  // Added only when the object does not carry the scheduler already, so one placed by hand is
  // kept. This runs after InitPlugin, when a present plug-in has reported ready.
  if (!GetComponent<VelzoNotification>()) gameObject().AddComponent<VelzoNotification>();
  VelzoLog("End initialization");
}

void VelzoGame::InitPlugin(engine::PluginHost& host) {
  // A plain pointer to a host owned elsewhere. PluginPresent reads it together with the callback
  // object, so both are set before the first request.
  mAndroidJavaObject = &host;
  host.MarkSecretArguments("JoinQQGroup");  // the community group's key stays out of every record
  // Receives the debug state of this moment; later changes reach it through SetDebug. The shared
  // price table lets the plug-in's thread report prices without touching the bridge.
  mAndroidPluginCallback = std::make_shared<AndroidPluginCallback>(log(), isDebug, OnlinePrices);
  // The callback is set before InitGame, since the plug-in may answer from its own thread as soon
  // as that call starts, and the wait below ends only when onInitOver has arrived.
  host.SetCallback(mAndroidPluginCallback);
  // The plug-in takes these arguments by position, so their order is part of the interface. The
  // product and subscription lists go first and the callback object last.
  host.Call("InitGame", {engine::MakeTextArray(SKUS), engine::MakeTextArray(SUBS_SKUS),
                         androidAdMobInterstitialId, androidAdMobRewardedId, androidAdMobBannerId,
                         androidAdMobNativeId, androidVelzoAppId, gpPublicKey, dataCollectServerUrl,
                         engine::PluginCallbackObject{}});

  // The first frame waits for the plug-in: nothing of the game may ask it anything before.
  // The plug-in answers from its own thread, never needing this one.
  using Clock = std::chrono::steady_clock;
  // The interval between warnings, not a time limit: only the flag ends the loop.
  constexpr auto kReport = std::chrono::seconds(5);
  auto nextReport = Clock::now() + kReport;
  // The acquire load pairs with the plug-in thread's store, so what that thread wrote before
  // raising the flag is visible here once the loop ends.
  while (!mAndroidPluginCallback->isInitOver.load(std::memory_order_acquire)) {
    // Gives the processor away between checks, at the price of noticing the flag about a
    // millisecond late.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (Clock::now() >= nextReport) {
      log().Warn("SDK bridge: still waiting for the plug-in to report onInitOver");
      // Steps on from the planned time and not from now, so warnings fall at about 5, 10 and 15
      // seconds without drifting.
      nextReport += kReport;
    }
  }
}

void VelzoGame::Start() {
  VelzoLog("Start");
}

void VelzoGame::Update() {
  // Null when no plug-in was present at Awake, and on a second bridge, which leaves Awake before
  // InitPlugin.
  if (!mAndroidPluginCallback) return;
  mAndroidPluginCallback->Deliver();
  // The messages are taken as one batch before the first is handled, so one that arrives meanwhile
  // waits for the next frame and does not lengthen this loop.
  for (const auto& [name, text] : mAndroidPluginCallback->TakeMessages()) HandleMessage(name, text);
}

void VelzoGame::OnDestroy() {
  // A second bridge is destroyed by its own Awake and comes through here too. Without this check
  // it would clear the pointer to the first one.
  if (instance != this) return;
  instance = nullptr;
  // The plug-in may still hold the callback object (and may already be gone itself): only
  // cut the object off from the game.
  if (mAndroidPluginCallback) mAndroidPluginCallback->Detach();
}

bool VelzoGame::PluginPresent() const {
  // Asks the host afresh on each request, so a plug-in that goes away later turns requests into
  // no-ops. The two pointers are tested first because they stay null without InitPlugin.
  return mAndroidJavaObject && mAndroidPluginCallback && mAndroidJavaObject->Present();
}

void VelzoGame::SetDebug(bool debug) {
  // The flag is held twice: here for the bridge's own log lines, and in the callback object, whose
  // copy is atomic because the plug-in's thread reads it. Setting isDebug directly would leave the
  // second one behind.
  isDebug = debug;
  if (mAndroidPluginCallback) mAndroidPluginCallback->SetDebug(debug);
}

// The three call forms -----------------------------------------------------------------------

void VelzoGame::Call(std::string_view method, std::vector<engine::PluginValue> args) {
  if (PluginPresent()) mAndroidJavaObject->Call(method, std::move(args));
}

bool VelzoGame::CallBool(std::string_view method, std::vector<engine::PluginValue> args) {
  // No plug-in reads as false, so the questions built on this form (ad loaded, paying user, rated)
  // answer "no" without checks of their own.
  return PluginPresent() && mAndroidJavaObject->CallBool(method, std::move(args));
}

std::optional<std::string> VelzoGame::CallString(std::string_view method,
                                                 std::vector<engine::PluginValue> args) {
  // An empty optional means that no plug-in was asked, which a caller can tell from an empty text.
  if (!PluginPresent()) return std::nullopt;
  return mAndroidJavaObject->CallString(method, std::move(args));
}

// Advertising --------------------------------------------------------------------------------

bool VelzoGame::IsRewardedVideoLoaded() {
  return CallBool("IsRewardedVideoLoaded");
}

void VelzoGame::ShowRewardedVideo(const std::string& adPositon, AdAction action) {
  // Without a plug-in the action is dropped and never called, so a caller must not wait for it.
  if (!PluginPresent()) return;
  // Registered before the request goes out, because the answer may come from another thread at
  // once; the other way round it could find the action of the previous request.
  mAndroidPluginCallback->SetShowRewardAdAction(std::move(action));
  Call("ShowRewardedVideo", {adPositon});
}

bool VelzoGame::IsInterstitialLoaded() {
  return CallBool("IsInterstitialLoaded");
}

void VelzoGame::ShowInterstitial(const std::string& adPositon, AdAction action) {
  if (!PluginPresent()) return;
  mAndroidPluginCallback->SetShowInterstitialAdAction(std::move(action));
  Call("ShowInterstitial", {adPositon});
}

bool VelzoGame::IsFullHouseAdLoaded() {
  return CallBool("IsFullHouseAdLoaded");
}

void VelzoGame::ShowFullHouseAd(const std::string& adPositon, AdAction action) {
  if (!PluginPresent()) return;
  // Shares the interstitial's single slot: a full-house ad asked for while an interstitial is
  // still open replaces that one's action, and the reverse holds too.
  mAndroidPluginCallback->SetShowInterstitialAdAction(std::move(action));
  Call("ShowFullHouseAd", {adPositon});
}

void VelzoGame::LoadAllAds() {
  Call("LoadAllAds", {});
}

void VelzoGame::ShowExitAd(ExitAction action) {
  if (!PluginPresent()) {
    // The given action is not called on this path.
    engine().RequestQuit();  // no exit ad to show: the game ends now
    return;
  }
  mAndroidPluginCallback->SetExitAdAction(std::move(action));
  Call("ShowExitAd", {});
}

void VelzoGame::ShowBannerAd(const std::string& adPositon) {
  Call("ShowBannerAd", {adPositon});
}

void VelzoGame::HideBannerAd(const std::string& adPositon) {
  Call("HideBannerAd", {adPositon});
}

// Tries a rewarded video first, then an interstitial. With neither loaded, which includes having
// no plug-in, the player sees a message, new ads are requested and `grantReward` is not called.
void VelzoGame::ShowRewardAd(const std::string& adPosition, VideoType videoType,
                             std::function<void()> grantReward, bool grantAtOnceInDebug) {
  // Both the caller's parameter and the game's debug mode are needed. The latter is GameManager's
  // switch, not this bridge's isDebug. No ad is shown and no event is sent.
  if (grantAtOnceInDebug && GameManager::isDebugMode) {
    if (grantReward) grantReward();
    return;
  }
  // Built here and captured by value, as the callback runs in a later frame, after this call's
  // locals are gone.
  const std::string label(engine::EnumName(videoType));
  // The callbacks are only ever called from this bridge's Update, so `this` is alive then.
  if (IsRewardedVideoLoaded()) {
    ShowRewardedVideo(adPosition, [this, grantReward, label](bool ok, const std::string&) {
      if (!ok) return;  // closed before the end: nothing earned
      // The reward comes before the event, so the count of watched ads is reported only once the
      // grant has returned. An empty function is allowed: the event is then still sent.
      if (grantReward) grantReward();
      Event("WatchVideoAds", label);
    });
  } else if (IsInterstitialLoaded()) {
    ShowInterstitial(adPosition, [this, grantReward, label](bool ok, const std::string&) {
      if (!ok) return;
      if (grantReward) grantReward();
      Event("WatchInterstitialAds", label);
    });
  } else {
    ShowToast(kAdNotReadyMessage);
    // Prepares for the next attempt only; this request is over and the player has to ask again.
    LoadAllAds();
  }
}

void VelzoGame::ShowToast(const std::string& message) {
  constexpr int kBottom = 1;
  // The display function is optional. Without one the message still reaches the log, so callers
  // need not check.
  if (showToast) {
    showToast(message, kBottom, kToastSeconds);
  } else {
    log().Print(engine::LogLevel::Info, "toast: ", message);
  }
}

// Purchases and store ------------------------------------------------------------------------

void VelzoGame::BuyItem(const std::string& sku, AdAction action) {
  if (!PluginPresent()) return;
  // One slot for purchases: a second BuyItem before the first is answered replaces its action, and
  // the next answer goes to the newer one. The product id in that answer tells which product it is
  // about.
  mAndroidPluginCallback->SetBuyItemAction(std::move(action));
  Call("BuyItem", {sku});
}

bool VelzoGame::IsPayUser() {
  return CallBool("IsPayUser");
}

// Pages, community and push ------------------------------------------------------------------

void VelzoGame::RateUs() {
  Call("RateUs", {});
}

bool VelzoGame::IsRateUs() {
  return CallBool("IsRateUs");
}

void VelzoGame::MoreGame() {
  Call("MoreGame", {});
}

bool VelzoGame::JoinQQGroup() {
  if (!PluginPresent()) return false;
  // Checked here so that the plug-in is not called with an empty key. False therefore covers a
  // missing plug-in, a missing key and a refusal by the plug-in.
  if (qqAndroidGroupKey.empty()) {
    VelzoLog("JoinQQGroup: the community group's key is not set");
    return false;
  }
  return CallBool("JoinQQGroup", {qqAndroidGroupKey});
}

std::optional<std::string> VelzoGame::FCMRegistrationToken() {
  return CallString("FCMRegistrationToken");
}

void VelzoGame::FCMSubscribing(const std::string& topic) {
  Call("FCMSubscribing", {topic});
}

void VelzoGame::FCMUnSubscribing(const std::string& topic) {
  Call("FCMUnSubscribing", {topic});
}

void VelzoGame::CreateLocalNotification(int delay, const std::optional<std::string>& title,
                                        bool useSound, bool useVibration,
                                        const std::string& message, int id) {
  Call("CreateLocalNotification",
       {delay, title.value_or(kDefaultNotificationTitle), useSound, useVibration, message, id});
}

void VelzoGame::CancelNotifications() {
  Call("CancelNotifications", {});
}

void VelzoGame::RequestATTAuth(std::function<void(int)> /*result*/) {
  // Tracking authorisation is asked on the other mobile platform only; here nothing is asked
  // and nothing answers.
}

int VelzoGame::GetVersionCode() {
  // -1 marks that no plug-in was there to ask.
  return PluginPresent() ? mAndroidJavaObject->VersionCode() : -1;
}

bool VelzoGame::IsInitOver() const {
  // InitPlugin creates the callback object and returns only after onInitOver, so once Awake is
  // done a non-null pointer means a ready plug-in. Without a plug-in this stays false.
  return mAndroidPluginCallback != nullptr;
}

// Analytics ----------------------------------------------------------------------------------

void VelzoGame::Event(const std::string& eventId) {
  // The three Event forms call the same plug-in method and are told apart by what follows the id:
  // nothing, a label or a map.
  Call("UMEvent", {eventId});
}

void VelzoGame::Event(const std::string& eventId, const std::string& label) {
  Call("UMEvent", {eventId, label});
}

void VelzoGame::Event(const std::string& eventId, const std::optional<Dictionary>& dictionary) {
  // Call checks this as well; leaving early spares building the map for nobody.
  if (!PluginPresent()) return;
  // An absent dictionary is sent as null and an empty one as an empty map, so the plug-in can tell
  // the two apart.
  engine::PluginValue map;  // null for a null dictionary
  if (dictionary) {
    engine::PluginMap filled;
    for (const auto& [key, value] : *dictionary) filled[key] = value;  // "put" per entry
    map = std::move(filled);
  }
  Call("UMEvent", {eventId, std::move(map)});
}

void VelzoGame::StartLevel(const std::string& level) {
  Call("UMStartLevel", {level});
}

void VelzoGame::FinishLevel(const std::string& level) {
  Call("UMFinishLevel", {level});
}

void VelzoGame::FailLevel(const std::string& level) {
  Call("UMFailLevel", {level});
}

void VelzoGame::LevelUp(int level, const std::string& character) {
  Call("LevelUp", {level, character});
}

void VelzoGame::FirebaseLogEvent(const std::string& eventId, const std::string& label) {
  Call("FirebaseLogEvent", {eventId, label});
}

void VelzoGame::EarnVirtualCurrency(const std::string& currencyName, int value) {
  Call("EarnVirtualCurrency", {currencyName, value});
}

void VelzoGame::SpendVirtualCurrency(const std::string& itemName, const std::string& currencyName,
                                     int value) {
  Call("SpendVirtualCurrency", {itemName, currencyName, value});
}

void VelzoGame::UMPay(double money, double coin) {
  // Shares its method name with the form below. Three arguments report bought coins and five
  // report a bought item, so neither the count nor the order may change.
  Call("UMPay", {money, coin, 1});
}

void VelzoGame::UMPay(double money, const std::string& item, double price) {
  Call("UMPay", {money, item, 1, price, 1});
}

void VelzoGame::UMUse(const std::string& item, int number, double price) {
  Call("UMUse", {item, number, price});
}

void VelzoGame::UMBuyItem(const std::string& item, int number, double price) {
  Call("UMBuyItem", {item, number, price});
}

void VelzoGame::UMBonus(const std::string& item, int number, double price, int trigger) {
  // Four arguments describe an item, while the form below sends two for coins under the same name.
  Call("UMBonus", {item, number, price, trigger});
}

void VelzoGame::UMBonus(double coin, int trigger) {
  Call("UMBonus", {coin, trigger});
}

// Text messages ------------------------------------------------------------------------------

void VelzoGame::HandleMessage(const std::string& name, const std::string& text) {
  // Names are compared exactly, including case and spelling, so they must match what the sender
  // uses. An unknown name is logged and dropped, which lets the remaining messages of the frame go
  // on.
  if (name == "onRewardedAdClosed") {
    onRewardedAdClosed(text);
  } else if (name == "onInterstitialAdClosed") {
    onInterstitialAdClosed(text);
  } else if (name == "onBuyItemResponse") {
    onBuyItemResponse(text);
  } else if (name == "OnRequstProductInfoResponse") {
    OnRequstProductInfoResponse(text);
  } else if (name == "GetAuthorizationStatus") {
    GetAuthorizationStatus(text);
  } else {
    log().Print(engine::LogLevel::Warn, "SDK bridge: a text message for ", name,
                ", which the bridge does not handle; ignored");
  }
}

void VelzoGame::onRewardedAdClosed(const std::string& message) {
  VelzoLog("callback onRewardedAdClosed: " + message);
  // With no action waiting the message is dropped, so a repeated close message cannot pay out
  // twice.
  if (!showRewardAdAction) return;
  // Taken out before the call, so a callback that asks for the next video keeps its own.
  const AdAction action = std::exchange(showRewardAdAction, nullptr);
  // SplitMessage gives at least one field, so [0] exists even for an empty message, which counts
  // as not ok. Only the exact text "1" is a success: "1\tx" is ok, "0" and "true" are not.
  action(SplitMessage(message)[0] == "1", "RewardedAd");
}

void VelzoGame::onInterstitialAdClosed(const std::string& message) {
  VelzoLog("callback onInterstitialAdClosed");
  if (!showInterstitialAdAction) return;
  // Emptied first for the same reason as above: the action may store a new one, which clearing
  // afterwards would wipe out.
  const AdAction action = std::exchange(showInterstitialAdAction, nullptr);
  action(SplitMessage(message)[0] == "1", "InterstitialAd");
}

void VelzoGame::onBuyItemResponse(const std::string& message) {
  VelzoLog("callback onBuyItemSuccess: " + message);
  const std::vector<std::string> fields = SplitMessage(message);
  // Checked before the action is taken out, so a message that is too short leaves the purchase
  // waiting for a proper answer.
  if (fields.size() < 2) return;
  if (!buyItemAction) return;
  VelzoLog("parameters: " + std::to_string(fields.size()));
  VelzoLog("parameters1: " + fields[0]);
  VelzoLog("parameters2: " + fields[1]);
  const AdAction action = std::exchange(buyItemAction, nullptr);
  // For example "1\tcoins_1" calls the action with true and "coins_1", while "0\tcoins_1" passes
  // false with the same id.
  action(fields[0] == "1", fields[1]);
}

void VelzoGame::OnRequstProductInfoResponse(const std::string& message) {
  VelzoLog("callback OnRequstProductInfoResponse: " + message);
  const std::vector<std::string> fields = SplitMessage(message);
  // Fields 2 and 3 are read below, so at least four are needed. "a\tb\t0.99\tcoins_1" stores the
  // price "0.99" for "coins_1".
  if (fields.size() < 4) return;
  VelzoLog("callback OnRequstProductInfoResponse productInfoArray: " +
           std::to_string(fields.size()));
  VelzoLog("OnRequstProductInfoResponse productId: " + fields[3]);
  VelzoLog("OnRequstProductInfoResponse productPrice: " + fields[2]);
  // A price that is already known for the product stays, so repeated messages change nothing.
  OnlinePrices->AddIfAbsent(fields[3], fields[2]);
}

void VelzoGame::GetAuthorizationStatus(const std::string& message) {
  VelzoLog("callback GetAuthorizationStatus");
  // Unlike the ad and purchase actions this one is not taken out, so it is called again for each
  // later status.
  if (!getAuthorizationStatusAction) return;
  int status = 0;
  const char* first = message.data();
  const char* last = first + message.size();
  const auto [end, error] = std::from_chars(first, last, status);
  // The whole text must be the number: "3" gives 3, while "", "3 " and a value too large for int
  // are refused. Without the end test "3x" would pass as 3.
  if (error != std::errc{} || end != last) {
    log().Warn("SDK bridge: GetAuthorizationStatus came without a whole number; ignored");
    return;
  }
  getAuthorizationStatusAction(status);
}

// Utilities ----------------------------------------------------------------------------------

void VelzoGame::VelzoLog(const std::string& msg) const {
  if (isDebug) log().Info("Velzo " + msg);
}

void VelzoGame::VelzoLog(const std::string& message,
                         const std::vector<std::string>& arguments) const {
  // The placeholders are filled in only when the line will be written.
  if (isDebug) log().Info("Velzo " + FormatMessage(message, arguments));
}

std::string VelzoGame::MyDictionaryToJson(const Dictionary& dict) {
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : dict) {
    // The comma goes before each entry but the first, so an empty dictionary gives {} and no comma
    // is left at the end.
    if (!first) out += ",";
    first = false;
    out += "\"" + key + "\": \"" + value + "\"";
  }
  return out + "}";
}

// Replaces {0}, {1} and so on by the argument of that index. Anything else in braces stays as
// written: with two arguments "{2}", "{}" and "{x}" come out unchanged. Inserted text is not
// searched again, so an argument that contains "{0}" is kept as it is.
std::string VelzoGame::FormatMessage(std::string_view message,
                                     const std::vector<std::string>& arguments) {
  std::string out;
  std::size_t i = 0;
  while (i < message.size()) {
    if (message[i] == '{') {
      const std::size_t close = message.find('}', i + 1);
      if (close != std::string_view::npos && close > i + 1) {
        std::size_t index = 0;
        const auto digits = message.substr(i + 1, close - i - 1);
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // All characters between the braces must be digits and the index must exist, otherwise
        // "{1x}" would be read as 1 or the access would run past the end.
        if (error == std::errc{} && end == digits.data() + digits.size() &&
            index < arguments.size()) {
          out += arguments[index];
          i = close + 1;
          continue;
        }
      }
    }
    // A brace that starts no valid placeholder is copied alone and the search resumes right behind
    // it. So "{{0}" with the argument "A" first yields "{" and then finds "{0}", giving "{A".
    out += message[i++];
  }
  return out;
}

// Splits at tabs and keeps empty fields, so positions stay fixed: "1\t\tx" gives "1", "" and "x",
// and "1\t" gives "1" and "". An empty message gives one empty field, so the result is never empty
// and [0] may be read without a check.
std::vector<std::string> VelzoGame::SplitMessage(std::string_view message) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = message.find('\t', start);
    // With no further tab npos is passed on as the length, which takes the rest of the text. After
    // a trailing tab `start` equals the size, which substr accepts and answers with an empty text.
    fields.emplace_back(message.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return fields;
}

// Makes fields and operations reachable by name. isDebug is a property and not a plain field, so
// that setting it goes through SetDebug and reaches the callback object too. Event is overloaded,
// so the alias below picks the form with a label; without the cast its address would be ambiguous.
void VelzoGame::RegisterType(engine::TypeRegistry& types) {
  using EventWithLabel = void (VelzoGame::*)(const std::string&, const std::string&);
  types.Register<VelzoGame>("VelzoGame")
      .Field("androidAdMobInterstitialId", &VelzoGame::androidAdMobInterstitialId)
      .Field("androidAdMobRewardedId", &VelzoGame::androidAdMobRewardedId)
      .Field("androidAdMobBannerId", &VelzoGame::androidAdMobBannerId)
      .Field("androidAdMobNativeId", &VelzoGame::androidAdMobNativeId)
      .Field("androidVelzoAppId", &VelzoGame::androidVelzoAppId)
      .Field("dataCollectServerUrl", &VelzoGame::dataCollectServerUrl)
      .Field("SKUS", &VelzoGame::SKUS)
      .Field("SUBS_SKUS", &VelzoGame::SUBS_SKUS)
      .Field("gpPublicKey", &VelzoGame::gpPublicKey)
      .Property<bool>(
          "isDebug", [](const VelzoGame& v) { return v.isDebug; },
          [](VelzoGame& v, bool on) { v.SetDebug(on); })
      .Op("PluginPresent", &VelzoGame::PluginPresent)
      .Op("IsInitOver", &VelzoGame::IsInitOver)
      .Op("IsRewardedVideoLoaded", &VelzoGame::IsRewardedVideoLoaded)
      .Op("IsInterstitialLoaded", &VelzoGame::IsInterstitialLoaded)
      .Op("IsFullHouseAdLoaded", &VelzoGame::IsFullHouseAdLoaded)
      .Op("LoadAllAds", &VelzoGame::LoadAllAds)
      .Op("ShowBannerAd", &VelzoGame::ShowBannerAd)
      .Op("HideBannerAd", &VelzoGame::HideBannerAd)
      .Op("IsPayUser", &VelzoGame::IsPayUser)
      .Op("RateUs", &VelzoGame::RateUs)
      .Op("IsRateUs", &VelzoGame::IsRateUs)
      .Op("MoreGame", &VelzoGame::MoreGame)
      .Op("JoinQQGroup", &VelzoGame::JoinQQGroup)
      .Op("FCMSubscribing", &VelzoGame::FCMSubscribing)
      .Op("FCMUnSubscribing", &VelzoGame::FCMUnSubscribing)
      .Op("CancelNotifications", &VelzoGame::CancelNotifications)
      .Op("GetVersionCode", &VelzoGame::GetVersionCode)
      .Op("Event", static_cast<EventWithLabel>(&VelzoGame::Event))
      .Op("StartLevel", &VelzoGame::StartLevel)
      .Op("FinishLevel", &VelzoGame::FinishLevel)
      .Op("FailLevel", &VelzoGame::FailLevel)
      .Op("LevelUp", &VelzoGame::LevelUp)
      .Op("FirebaseLogEvent", &VelzoGame::FirebaseLogEvent)
      .Op("EarnVirtualCurrency", &VelzoGame::EarnVirtualCurrency)
      .Op("SpendVirtualCurrency", &VelzoGame::SpendVirtualCurrency)
      .Op("UMUse", &VelzoGame::UMUse)
      .Op("UMBuyItem", &VelzoGame::UMBuyItem)
      // The text messages of the other mobile platform, addressed to the bridge by name.
      .Op("onRewardedAdClosed", &VelzoGame::onRewardedAdClosed)
      .Op("onInterstitialAdClosed", &VelzoGame::onInterstitialAdClosed)
      .Op("onBuyItemResponse", &VelzoGame::onBuyItemResponse)
      .Op("OnRequstProductInfoResponse", &VelzoGame::OnRequstProductInfoResponse)
      .Op("GetAuthorizationStatus", &VelzoGame::GetAuthorizationStatus);
}

}  // namespace game
