#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/plugin_host.hpp"
#include "engine/platform/plugin_thread.hpp"

namespace engine {

class DeviceClock;

// How the simulated plug-in behaves. Change it at run time with Configure().
struct SimulatedPluginSettings {
  double adShowSeconds = 0.5;    // a shown ad stays on screen this long, then closes
  double purchaseSeconds = 0.5;  // the store answers a purchase this long after it is asked
  bool adsLoad = true;           // ads become ready on start-up, LoadAllAds and after closing
  bool rewardEarned = true;      // false: every rewarded video is closed before its end
  bool purchasesSucceed = true;  // false: every purchase is declined
  bool joinGroupSucceeds = true;
  bool payUser = false;             // the player has paid before; a successful purchase sets it
  bool rated = false;               // the player has rated the game; RateUs sets it
  std::string adapterName = "Sim";  // the "ad network" named in the ad answers
  std::string pushToken = "simulated-push-token";  // empty: the token query answers null
  // Localized price per product id. A product not listed is priced from the number that ends
  // its id, read as cents ("….coins.399" is "US$3.99"); one without such a number is reported
  // with a null price.
  std::map<std::string, std::string> prices;
  int versionCode = 1;
};

// A local reminder waiting at the simulated plug-in.
struct SimulatedNotification {
  int id = 0;
  int delaySeconds = 0;
  std::string title;
  std::string message;
  bool sound = false;
  bool vibration = false;
  std::chrono::system_clock::time_point fireAt;  // on the device clock
};

// What the simulated plug-in holds at one moment.
struct SimulatedPluginState {
  bool initialised = false;  // "InitGame" has come
  bool rewardedReady = false;
  bool interstitialReady = false;
  bool fullHouseReady = false;
  std::string showing;  // the ad on screen: "RewardedVideo", "Interstitial", "FullHouseAd",
                        // "ExitAd", or empty
  std::optional<std::string> banner;  // the placement of the banner on screen, if one is
  std::vector<std::string> products;  // the product ids the game registered at start-up
  std::set<std::string> topics;       // push topics subscribed to
  std::map<int, SimulatedNotification> notifications;  // by id
};

// A stand-in for the publisher's plug-in (`--sdk simulated`), speaking its protocol from a
// thread of its own: it reports "onInitOver" for "InitGame" and then the localized prices of
// the registered products ("onSkuDetailsResponse"); ads are ready once loaded and, when shown,
// close after a while ("onRewardedAdClosed", "onInterstitialAdClosed", "OnExitAdClosed");
// purchases are answered by "onBuyItemResponse"; the bool and text queries answer from its
// state. Analytics, push-topic and reminder calls are appended as JSON lines to
// "sdk-events.jsonl" in the data directory it is given (when it is given one):
//   {"time": "2026-12-22T22:00:00", "method": "UMEvent", "args": ["FinishLevel", "1005"]}
// A call it does not know, or with arguments of the wrong kinds, is logged as an error and
// otherwise ignored, as the real plug-in would fail to find such a method.
//
// Its delays are real time, unless CountDelaysInFrames is called (headless runs): then an
// answer comes after as many game frames as its delay lasts at that frame rate (at least one),
// still from its own thread, and the game's frame waits for it at AdvanceFrame, so a scripted
// run sees every answer in the same frame however busy the machine is. "onInitOver" always
// comes at once: the game waits for it before its first frame.
class SimulatedPluginHost final : public PluginHost {
 public:
  static constexpr const char* kEventsFileName = "sdk-events.jsonl";

  // `clock` stamps the events and reminders; it and `log` must outlive the host.
  SimulatedPluginHost(Log& log, const DeviceClock& clock,
                      std::optional<std::filesystem::path> dataDir = std::nullopt,
                      SimulatedPluginSettings settings = {});
  ~SimulatedPluginHost() override;

  bool Present() const override { return true; }
  int VersionCode() const override;

  // From now on delays count game frames at `framesPerSecond`; call it before the game's first
  // call.
  void CountDelaysInFrames(double framesPerSecond);
  // The game begins a frame: the frame-counted answers due now are given before it returns.
  void AdvanceFrame() { thread_.AdvanceFrame(); }

  void Configure(SimulatedPluginSettings settings);
  SimulatedPluginSettings Settings() const;
  SimulatedPluginState State() const;
  // Where the events go, when anywhere.
  std::optional<std::filesystem::path> EventsFile() const { return eventsPath_; }

 private:
  enum class Ad { Rewarded, Interstitial, FullHouse, Exit };

  void OnCall(std::string_view method, const std::vector<PluginValue>& args) override;
  bool OnCallBool(std::string_view method, const std::vector<PluginValue>& args) override;
  std::optional<std::string> OnCallString(std::string_view method,
                                          const std::vector<PluginValue>& args) override;
  void PostToPluginThread(std::function<void()> task) override { Later(std::move(task), 0); }
  // Runs `task` on the plug-in thread after `seconds` (real time, or frames).
  void Later(std::function<void()> task, double seconds);

  void InitGame(const std::vector<PluginValue>& args);
  void ShowAd(Ad ad, const std::string& placement);
  void CloseAd(Ad ad, bool shown, bool earned, const std::string& adapter);
  void BuyItem(const std::string& sku);
  bool JoinGroup(const std::string& key) const;
  void LoadAds();  // with mutex_ held
  bool& Ready(Ad ad);
  void WriteEvent(std::string_view method, const std::vector<PluginValue>& args,
                  const std::optional<std::chrono::system_clock::time_point>& fireAt = {});

  const DeviceClock& clock_;
  std::atomic<double> framesPerSecond_{0};  // 0: delays in real time
  mutable std::mutex mutex_;                // settings_ and state_
  SimulatedPluginSettings settings_;
  SimulatedPluginState state_;

  std::optional<std::filesystem::path> eventsPath_;
  std::mutex eventsMutex_;
  std::ofstream events_;

  PluginThread thread_;  // last: stopped first, while everything its tasks touch still exists
};

}  // namespace engine
