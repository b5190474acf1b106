#pragma once

#include "engine/core/engine_module.hpp"

namespace engine {
class Engine;
class KeyValueStore;
struct PlatformServices;
}  // namespace engine

namespace game {

// Connects the player-data rules (GamePlayerPrefs, PlayerInfoManager, FileUtils) to an
// engine's platform services for as long as the module lives, and reads the encrypting
// store's secrets from the game's settings (GameSettings, data directory and environment).
// Added once per engine (BuildGameManagerObject adds it when missing); should the platform
// services be filled or changed later, the next frame binds again.
class CoreServicesBinding : public engine::EngineModule {
 public:
  explicit CoreServicesBinding(engine::Engine& engine);
  ~CoreServicesBinding() override;
  CoreServicesBinding(const CoreServicesBinding&) = delete;
  CoreServicesBinding& operator=(const CoreServicesBinding&) = delete;

  void OnFrameBegin(engine::Engine& engine) override;
  // Binds to what the platform services hold now.
  void Rebind();

 private:
  engine::Engine& engine_;
  const engine::PlatformServices* services_ = nullptr;
  engine::KeyValueStore* boundStore_ = nullptr;
  const void* boundResources_ = nullptr;
};

}  // namespace game
