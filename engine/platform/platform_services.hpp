#pragma once

#include <filesystem>
#include <string>

#include "engine/core/engine_module.hpp"

namespace engine {

class DeviceClock;
class KeyValueStore;
class PluginHost;
class Screen;
class ResourceRoot;

// The machine the game runs on, as the game sees it: the device clock, the preference store,
// the screen, the publisher's plug-in and the resource root. The application fills it at start
// (tests fill what they need); components reach it with engine.Module<PlatformServices>().
// It does not own what it points to.
struct PlatformServices : EngineModule {
  DeviceClock* clock = nullptr;
  KeyValueStore* store = nullptr;
  Screen* screen = nullptr;
  PluginHost* plugin = nullptr;
  ResourceRoot* resources = nullptr;
  std::filesystem::path dataDir;
  bool headless = true;
  bool debug = false;
};

}  // namespace engine
