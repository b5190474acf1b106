/*
 * Points the static player-data classes at one engine and follows its platform services as they
 * change. The constructor binds at once through Rebind, OnFrameBegin calls Rebind again when the
 * store or resource pointer differs from the one last bound, and the destructor undoes the
 * binding. Missing services count as a null store and null resources.
 */
#include "game/core/core_services_binding.hpp"

#include "engine/core/engine.hpp"
#include "engine/platform/platform_services.hpp"
#include "game/core/crypto_player_prefs.hpp"
#include "game/core/file_utils.hpp"
#include "game/core/game_player_prefs.hpp"
#include "game/core/game_settings.hpp"
#include "game/core/player_info_manager.hpp"

namespace game {

CoreServicesBinding::CoreServicesBinding(engine::Engine& engine) : engine_(engine) {
  Rebind();
}

CoreServicesBinding::~CoreServicesBinding() {
  // The bound classes are static and shared by all engines, so unbinding after a newer engine has
  // bound itself would cut that one off.
  if (PlayerInfoManager::BoundEngine() != &engine_) return;  // another engine took over
  GamePlayerPrefs::Unbind();
  PlayerInfoManager::Unbind();
  FileUtils::Unbind();
  CryptoPlayerPrefs::ClearSecrets();
}

void CoreServicesBinding::Rebind() {
  const auto* services = engine_.Module<engine::PlatformServices>();
  // Remembered so that OnFrameBegin can tell a change; a stale value here would make it bind again
  // on every frame.
  boundStore_ = services ? services->store : nullptr;
  boundResources_ = services ? services->resources : nullptr;
  GamePlayerPrefs::Bind(boundStore_, &engine_.log());
  PlayerInfoManager::Bind(&engine_);
  FileUtils::Bind(services ? services->resources : nullptr, &engine_.templates());
  // The secrets only matter to the encrypting path; without them it stays unconfigured.
  const GameSettings settings =
      GameSettings::Load(services ? services->dataDir : std::filesystem::path{}, &engine_.log());
  const bool hasKey = settings.Get("secretKey").has_value();
  const bool hasIV = settings.Get("secretIV").has_value();
  if (hasKey && hasIV) {
    CryptoPlayerPrefs::Configure(settings);
  } else {
    // Drops secrets left from an earlier binding. Having neither secret is a quiet, valid state;
    // having just one is logged as an error.
    CryptoPlayerPrefs::ClearSecrets();
    if (hasKey != hasIV)
      engine_.log().Error(hasKey ? "settings: secretKey is set but secretIV is missing"
                                 : "settings: secretIV is set but secretKey is missing");
  }
  if (!boundStore_) engine_.log().Warn("player data: no preference store; nothing is saved");
}

void CoreServicesBinding::OnFrameBegin(engine::Engine& engine) {
  // Modules stay where they were added, so the services are looked up only until found.
  if (!services_) services_ = engine.Module<engine::PlatformServices>();
  engine::KeyValueStore* store = services_ ? services_->store : nullptr;
  const void* resources = services_ ? services_->resources : nullptr;
  if (store != boundStore_ || resources != boundResources_) Rebind();
}

}  // namespace game
