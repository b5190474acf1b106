#include "game/content/bridge_object.hpp"

#include <cstdio>
#include <optional>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/platform/simulated_plugin_host.hpp"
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

// The simulated store's price of a pack: the catalogue's, as a store writes it ("US$69.99").
// Left to itself it reads a price out of the product id, and pack 6's id (".7999") does not
// say what the pack costs.
void PriceSimulatedStore(engine::SimulatedPluginHost& store, const GameConfig& config) {
  engine::SimulatedPluginSettings settings = store.Settings();
  for (const auto& [pack, sku] : config.shopCoinsSKU) {
    const auto price = config.coinsItemPrice.find(pack);
    if (price == config.coinsItemPrice.end()) continue;
    char text[32];
    std::snprintf(text, sizeof text, "US$%.2f", static_cast<double>(price->second));
    settings.prices.try_emplace(sku, text);
  }
  store.Configure(std::move(settings));
}

void ApplyProducts(VelzoGame& bridge, engine::PluginHost* plugin, engine::Log& log) {
  const GameConfig* config =
      GameManager::Instance ? GameManager::Instance->gameConfig.Get() : nullptr;
  if (!config) {
    log.Warn("SDK bridge: no game configuration yet; the store is told of no coin packs");
    return;
  }
  for (const auto& [pack, sku] : config->shopCoinsSKU) bridge.SKUS.push_back(sku);
  if (auto* simulated = dynamic_cast<engine::SimulatedPluginHost*>(plugin))
    PriceSimulatedStore(*simulated, *config);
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
    ApplyProducts(velzo, services ? services->plugin : nullptr, engine.log());
    velzo.isDebug = debug;
    velzo.showToast = [&engine](const std::string& message, int position, float seconds) {
      ToastMessageUtils::ShowMessage(
          engine, message,
          position == ToastMessageUtils::top ? ToastMessageUtils::top : ToastMessageUtils::bottom,
          seconds);
    };
  });
}

}  // namespace game
