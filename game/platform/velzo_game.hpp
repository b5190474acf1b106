#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/platform/plugin_value.hpp"
#include "game/core/i_sdk_bridge.hpp"
#include "game/core/video_type.hpp"

namespace engine {
class PluginHost;
class TypeRegistry;
}  // namespace engine

namespace game {

class AndroidPluginCallback;
class OnlinePriceTable;

// The one door to the publisher's SDK plug-in: rewarded videos, interstitial, full-house and
// exit ads, banners, purchases and their localized prices, analytics, the rate-us and
// more-games pages, the players' community group, push topics and local reminders. Everyone
// reaches it through `instance`; no other code talks to the plug-in.
//
// Calls go by method name, with boxed arguments in the plug-in's exact order, to the engine's
// plug-in host. Answers come back on the plug-in's own thread into the callback object
// (AndroidPluginCallback) and are handed to the game's callbacks here, on the main loop, the
// frame after. Without a plug-in (the desktop's "none" host) every query answers false, every
// request does nothing and its callback is never called, and the exit ad quits at once.
//
// Lives on the long-lived bridge object of the start-up scene; a second copy removes itself.
class VelzoGame : public engine::Component, public ISdkBridge {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  // (ok, detail): for a rewarded video ok = the reward is earned; for interstitial and
  // full-house ads ok = shown (always true on the plug-in path); for a purchase ok = paid.
  // detail: the ad network's name ("RewardedAd"/"InterstitialAd" on the text-message path),
  // or the product id of a purchase.
  using AdAction = std::function<void(bool ok, const std::string& detail)>;
  using ExitAction = std::function<void()>;
  // An analytics dictionary, in its enumeration order.
  using Dictionary = std::vector<std::pair<std::string, std::string>>;
  // Shows a short message: (text, position: top 0 / bottom 1, seconds on screen).
  using ToastFunction = std::function<void(const std::string&, int, float)>;

  static constexpr const char* kDefaultNotificationTitle = "Bramblix";
  static constexpr const char* kAdNotReadyMessage = "Ad not ready yet!";
  static constexpr float kToastSeconds = 2.0f;
  // Where the data-collection server takes its reports.
  static constexpr const char* kDataCollectPath = "/game/submit.action";
  // The publisher's test server, used instead of dataCollectServerUrl in debug mode.
  static constexpr const char* kDefaultTestServerUrl = "http://127.0.0.1:8780/game/submit.action";

  // The live bridge; null while there is none.
  static VelzoGame* instance;

  // Editor values, handed to the plug-in at start-up (set before the component wakes).
  std::string androidAdMobInterstitialId;
  std::string androidAdMobRewardedId;
  std::string androidAdMobBannerId;
  std::string androidAdMobNativeId;
  std::string androidVelzoAppId;
  std::string dataCollectServerUrl;
  std::string dataCollectTestServerUrl = kDefaultTestServerUrl;
  // The bridge's log lines ("Velzo ...") and the test server.
  bool isDebug = false;
  std::vector<std::string> SKUS;       // consumable products (the coin packs)
  std::vector<std::string> SUBS_SKUS;  // subscriptions
  std::string gpPublicKey;

  // Store product id to localized price text, filled by the plug-in's answers; only grows.
  std::shared_ptr<OnlinePriceTable> OnlinePrices;

  // The plug-in (the engine's host: the Android activity on a phone); null without one.
  engine::PluginHost* mAndroidJavaObject = nullptr;
  // Exists from start-up while a plug-in is there.
  std::shared_ptr<AndroidPluginCallback> mAndroidPluginCallback;

  // Pending callbacks of the text-message answers of the other mobile platform; each is
  // cleared once called.
  AdAction showInterstitialAdAction;
  AdAction showRewardAdAction;
  AdAction buyItemAction;
  std::function<void(int)> getAuthorizationStatusAction;  // never set on this platform

  // How the "Ad not ready yet!" toast is shown; the interface utilities fill it in. Unset, the
  // text goes to the log.
  ToastFunction showToast;

  VelzoGame();
  ~VelzoGame() override;

  // The community group's number and join keys: settings, never shown or logged. A value not
  // of its form (8 digits; 32 letters, digits, "-", "_"; 64 hexadecimal digits) is refused.
  bool SetGroupUin(const std::string& uin);
  bool SetAndroidGroupKey(const std::string& key);
  bool SetIOSGroupKey(const std::string& key);
  bool HasGroupKey() const { return !qqAndroidGroupKey.empty(); }

  // Lifecycle.
  void Awake() override;  // start-up: hands the plug-in its settings and waits for it
  void Start() override;
  void Update() override;  // delivers the plug-in's answers
  void OnDestroy() override;

  // Whether the plug-in is there (start-up has run with a present host).
  bool PluginPresent() const;

  // Advertising.
  bool IsRewardedVideoLoaded();
  void ShowRewardedVideo(const std::string& adPositon, AdAction action);
  bool IsInterstitialLoaded();
  void ShowInterstitial(const std::string& adPositon, AdAction action);
  bool IsFullHouseAdLoaded();
  void ShowFullHouseAd(const std::string& adPositon, AdAction action);
  void LoadAllAds();
  void ShowExitAd(ExitAction action);
  void ShowBannerAd(const std::string& adPositon);
  void HideBannerAd(const std::string& adPositon);

  // The reward-ad pattern: in debug mode (GameManager::isDebugMode) with grantAtOnceInDebug,
  // the reward at once; else a rewarded video, else an interstitial, each granting the reward
  // when ok and reporting "WatchVideoAds" / "WatchInterstitialAds" with the video type's
  // name; else the toast "Ad not ready yet!" at the bottom and a reload of all ads.
  void ShowRewardAd(const std::string& adPosition, VideoType videoType,
                    std::function<void()> grantReward, bool grantAtOnceInDebug = false);

  // Purchases and store.
  void BuyItem(const std::string& sku, AdAction action);
  bool IsPayUser() override;

  // Pages, community and push.
  void RateUs();
  bool IsRateUs() override;
  void MoreGame();
  bool JoinQQGroup();
  std::optional<std::string> FCMRegistrationToken();
  void FCMSubscribing(const std::string& topic);
  void FCMUnSubscribing(const std::string& topic);
  // A null title is sent as "Bramblix".
  void CreateLocalNotification(int delay, const std::optional<std::string>& title, bool useSound,
                               bool useVibration, const std::string& message, int id);
  void CancelNotifications();
  // Tracking authorisation exists on the other mobile platform only: `result` is never called.
  void RequestATTAuth(std::function<void(int)> result);
  int GetVersionCode();
  bool IsInitOver() const;

  // Analytics (sent only while the plug-in is there).
  void Event(const std::string& eventId);
  void Event(const std::string& eventId, const std::string& label);
  // A null dictionary passes a null map.
  void Event(const std::string& eventId, const std::optional<Dictionary>& dictionary);
  void StartLevel(const std::string& level);
  void FinishLevel(const std::string& level);
  void FailLevel(const std::string& level);
  void LevelUp(int level, const std::string& character);
  void FirebaseLogEvent(const std::string& eventId, const std::string& label);
  void EarnVirtualCurrency(const std::string& currencyName, int value) override;
  void SpendVirtualCurrency(const std::string& itemName, const std::string& currencyName,
                            int value) override;
  void UMPay(double money, double coin);
  void UMPay(double money, const std::string& item, double price);
  void UMUse(const std::string& item, int number, double price);
  void UMBuyItem(const std::string& item, int number, double price);
  void UMBonus(const std::string& item, int number, double price, int trigger);
  void UMBonus(double coin, int trigger);

  // Text messages of the other mobile platform (main thread; fields split on tabs).
  void onRewardedAdClosed(const std::string& message);
  void onInterstitialAdClosed(const std::string& message);
  void onBuyItemResponse(const std::string& message);
  void OnRequstProductInfoResponse(const std::string& message);
  void GetAuthorizationStatus(const std::string& message);

  // "Velzo " + the message to the engine's log, only when isDebug. The second form replaces
  // "{0}", "{1}", ... by the arguments first.
  void VelzoLog(const std::string& msg) const;
  void VelzoLog(const std::string& message, const std::vector<std::string>& arguments) const;
  void SetDebug(bool debug);

  // {"a": "1","b": "2"}: keys and values double-quoted, not escaped.
  static std::string MyDictionaryToJson(const Dictionary& dict);
  // Composite formatting with "{0}", "{1}" ...; a placeholder without an argument stays.
  static std::string FormatMessage(std::string_view message,
                                   const std::vector<std::string>& arguments);
  // The fields of a text message, split on tabs, empty ones kept.
  static std::vector<std::string> SplitMessage(std::string_view message);

 private:
  void Call(std::string_view method, std::vector<engine::PluginValue> args);
  bool CallBool(std::string_view method, std::vector<engine::PluginValue> args = {});
  std::optional<std::string> CallString(std::string_view method,
                                        std::vector<engine::PluginValue> args = {});
  void InitPlugin(engine::PluginHost& host);
  void HandleMessage(const std::string& name, const std::string& text);
  void ShowToast(const std::string& message);

  std::string qqGroupUin;
  std::string qqAndroidGroupKey;
  std::string qqIOSGroupKey;
};

}  // namespace game
