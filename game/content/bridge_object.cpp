#include "game/content/bridge_object.hpp"

#include <optional>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/platform/platform_services.hpp"
#include "game/core/game_config.hpp"
#include "game/core/game_settings.hpp"
#include "game/flow/game_manager.hpp"
#include "game/platform/velzo_game.hpp"
#include "game/platform/velzo_notification.hpp"
#include "game/utils/toast_message_utils.hpp"

namespace game {

namespace {

// The bridge's editor values from the game's settings. The group's number and keys are
// secrets: a wrong one is reported by its name only.
void ApplySettings(VelzoGame& bridge, const GameSettings& settings, engine::Log& log) {
  const auto text = [&](const char* name, std::string& field) {
    if (auto value = settings.Get(name)) field = *value;
  };
  text("androidAdMobInterstitialId", bridge.androidAdMobInterstitialId);
  text("androidAdMobRewardedId", bridge.androidAdMobRewardedId);
  text("androidAdMobBannerId", bridge.androidAdMobBannerId);
  text("androidAdMobNativeId", bridge.androidAdMobNativeId);
  text("androidVelzoAppId", bridge.androidVelzoAppId);
  text("dataCollectServerUrl", bridge.dataCollectServerUrl);
  text("dataCollectTestServerUrl", bridge.dataCollectTestServerUrl);
  text("gpPublicKey", bridge.gpPublicKey);

  struct Secret {
    const char* name;
    bool (VelzoGame::*set)(const std::string&);
    const char* form;
  };
  static constexpr Secret kGroup[] = {
      {"qqGroupUin", &VelzoGame::SetGroupUin, "8 decimal digits"},
      {"qqAndroidGroupKey", &VelzoGame::SetAndroidGroupKey, "32 letters, digits, '-' or '_'"},
      {"qqIOSGroupKey", &VelzoGame::SetIOSGroupKey, "64 hexadecimal digits"},
  };
  for (const Secret& s : kGroup) {
    const auto value = settings.Get(s.name);
    if (value && !(bridge.*s.set)(*value))
      log.Print(engine::LogLevel::Warn, "settings: ", s.name, " is not ", s.form, "; not used");
  }
}

void ApplyProducts(VelzoGame& bridge, engine::Log& log) {
  const GameConfig* config =
      GameManager::Instance ? GameManager::Instance->gameConfig.Get() : nullptr;
  if (!config) {
    log.Warn("SDK bridge: no game configuration yet; the store is told of no coin packs");
    return;
  }
  for (const auto& [pack, sku] : config->shopCoinsSKU) bridge.SKUS.push_back(sku);
}

}  // namespace

void BuildBridgeObject(engine::Engine& engine) {
  const auto* services = engine.Module<engine::PlatformServices>();
  const GameSettings settings =
      GameSettings::Load(services ? services->dataDir : std::filesystem::path{}, &engine.log());
  const bool debug = services && services->debug;

  engine::Template bridge;
  bridge.name = "VelzoGame";
  bridge.build = [](engine::GameObject& root) { root.AddComponent<VelzoGame>(); };
  // VelzoGame keeps its object across scene loads when it wakes (or removes a second copy).
  engine.Instantiate(bridge, nullptr, [&](engine::GameObject& o) {
    o.SetName("VelzoGame");
    VelzoGame& velzo = *o.GetComponent<VelzoGame>();
    ApplySettings(velzo, settings, engine.log());
    ApplyProducts(velzo, engine.log());
    velzo.isDebug = debug;
    velzo.showToast = [&engine](const std::string& message, int position, float seconds) {
      ToastMessageUtils::ShowMessage(engine, message,
                                     position == ToastMessageUtils::top ? ToastMessageUtils::top
                                                                        : ToastMessageUtils::bottom,
                                     seconds);
    };
  });
}

void RegisterBridgeTypes(engine::TypeRegistry& types) {
  using V = VelzoGame;
  using EventWithLabel = void (V::*)(const std::string&, const std::string&);
  types.Register<V>("VelzoGame")
      .Field("androidAdMobInterstitialId", &V::androidAdMobInterstitialId)
      .Field("androidAdMobRewardedId", &V::androidAdMobRewardedId)
      .Field("androidAdMobBannerId", &V::androidAdMobBannerId)
      .Field("androidAdMobNativeId", &V::androidAdMobNativeId)
      .Field("androidVelzoAppId", &V::androidVelzoAppId)
      .Field("dataCollectServerUrl", &V::dataCollectServerUrl)
      .Field("SKUS", &V::SKUS)
      .Field("SUBS_SKUS", &V::SUBS_SKUS)
      .Field("gpPublicKey", &V::gpPublicKey)
      .Property<bool>(
          "isDebug", [](const V& v) { return v.isDebug; }, [](V& v, bool on) { v.SetDebug(on); })
      .Op("PluginPresent", &V::PluginPresent)
      .Op("IsInitOver", &V::IsInitOver)
      .Op("IsRewardedVideoLoaded", &V::IsRewardedVideoLoaded)
      .Op("IsInterstitialLoaded", &V::IsInterstitialLoaded)
      .Op("IsFullHouseAdLoaded", &V::IsFullHouseAdLoaded)
      .Op("LoadAllAds", &V::LoadAllAds)
      .Op("ShowBannerAd", &V::ShowBannerAd)
      .Op("HideBannerAd", &V::HideBannerAd)
      .Op("IsPayUser", &V::IsPayUser)
      .Op("RateUs", &V::RateUs)
      .Op("IsRateUs", &V::IsRateUs)
      .Op("MoreGame", &V::MoreGame)
      .Op("JoinQQGroup", &V::JoinQQGroup)
      .Op("FCMSubscribing", &V::FCMSubscribing)
      .Op("FCMUnSubscribing", &V::FCMUnSubscribing)
      .Op("CancelNotifications", &V::CancelNotifications)
      .Op("GetVersionCode", &V::GetVersionCode)
      .Op("Event", static_cast<EventWithLabel>(&V::Event))
      .Op("StartLevel", &V::StartLevel)
      .Op("FinishLevel", &V::FinishLevel)
      .Op("FailLevel", &V::FailLevel)
      .Op("LevelUp", &V::LevelUp)
      .Op("FirebaseLogEvent", &V::FirebaseLogEvent)
      .Op("EarnVirtualCurrency", &V::EarnVirtualCurrency)
      .Op("SpendVirtualCurrency", &V::SpendVirtualCurrency)
      .Op("UMUse", &V::UMUse)
      .Op("UMBuyItem", &V::UMBuyItem)
      // The text messages of the other mobile platform, addressed to the bridge by name.
      .Op("onRewardedAdClosed", &V::onRewardedAdClosed)
      .Op("onInterstitialAdClosed", &V::onInterstitialAdClosed)
      .Op("onBuyItemResponse", &V::onBuyItemResponse)
      .Op("OnRequstProductInfoResponse", &V::OnRequstProductInfoResponse)
      .Op("GetAuthorizationStatus", &V::GetAuthorizationStatus);

  using N = VelzoNotification;
  types.Register<N>("VelzoNotification")
      .Field("_didSetNotifications", &N::_didSetNotifications)
      .Field("_isInFocus", &N::_isInFocus)
      .Op("ActivateNotifications", &N::ActivateNotifications)
      .Op("SetNotifications", &N::SetNotifications)
      .Op("CheckAndPostponeNightByDelay", &N::CheckAndPostponeNightByDelay);
}

}  // namespace game
