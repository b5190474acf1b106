#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the player-data components (GameConfig, LivesSystem, CoinsSystem and the three
// daily systems) and static classes (GamePlayerPrefs, CryptoPlayerPrefs, PlayerInfoManager,
// FileUtils) with their fields and by-name operations.
void RegisterCoreTypes(engine::TypeRegistry& types);

}  // namespace game
