#pragma once

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace game {

// Registers the level objects' components with their editor and run-time fields and by-name
// operations: the pick-ups ("Gold", "PlayerBullet", "Booster", "Health"), the ad gift, the
// finish markers, the tutorial trigger, "CheckPositon", the blocks and their debris and thrown
// items, springs, flames and kill zones, and the art helpers they are drawn with. Twice changes
// nothing.
void RegisterLevelObjectTypes(engine::TypeRegistry& types);

// Registers a template under each class name a level file uses for them ("Gold", "Block",
// "Spring", ...), and the templates they spawn: "Prefabs/Effects/BlockDestroyEffect",
// "Prefabs/Effects/EatEffect" and the items blocks throw out, "Prefabs/Items/SpawnGold",
// "SpawnPlayerBullet", "SpawnHealth", "SpawnShield", "SpawnRunShoes" and "SpawnMagnetic". Each
// is drawn with the art of docs/art-catalogue.md and plays the sounds of the sound catalogue.
void RegisterLevelObjectTemplates(engine::Engine& engine);

}  // namespace game
