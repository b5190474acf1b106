#pragma once

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace game {

// Registers the enemies' components with their editor and run-time fields: the walking base
// "BaseEnemy", the contact rules "GiveDamageToPlayer" and "KillOnHead", the trigger zones and
// the boss health bar, and the monsters ("MonsterNormal", "MonsterSnail", "MonsterHedgepig",
// "BirdNormal", "MonsterFishAttack" with its zone "MonsterDetectPlayer", "MonsterTreeMoving",
// "MonsterFish", "MonsterSpider", "FireBall", "FireEvil", "ChasingStone") and the spawner
// "AutoSpawn". Twice changes nothing.
void RegisterEnemyTypes(engine::TypeRegistry& types);

// Registers a template under each monster's class name ("MonsterNormal", "MonsterSnail",
// "MonsterHedgepig", "BirdNormal", "MonsterFishAttack", "MonsterTreeMoving", "MonsterFish",
// "FireBall", "FireEvil", "ChasingStone", "AutoSpawn", and the hedgehog's shot
// "Prefabs/Enemies/HedgepigSpine"). Walkers get a body trigger on the layer
// "Enemies" with contact damage, a motion controller solid against "Platform" and "Wall", a
// "KillOnHead" child whose trigger covers the head, and a "Sprite" child playing the monster's
// frame art ("move", "death", "shouji", ...) with the sounds of the sound catalogue. The types must
// be registered first.
void RegisterEnemyTemplates(engine::Engine& engine);

}  // namespace game
