#pragma once

namespace engine {
class Engine;
}  // namespace engine

namespace game {

// Makes the long-lived "VelzoGame" object of the start-up scene, carrying the SDK bridge
// (VelzoGame), kept across scene loads. Its settings are filled before it wakes, as an editor
// would: the ad-unit ids, app id, store key, server addresses and the community group from the
// game's settings (GameSettings: "bramblix.conf" in the data directory or BRAMBLIX_...
// variables), the coin packs' product ids from the game manager's configuration, debug mode
// from the launch options. On waking it hands them to the plug-in, waits for it and adds the
// reminder scheduler (VelzoNotification). Build it after the game manager's object. A second
// call (the start-up scene opened again) makes a copy that removes itself.
void BuildBridgeObject(engine::Engine& engine);

}  // namespace game
