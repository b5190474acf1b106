#pragma once

namespace engine {
class GameObject;
}  // namespace engine

namespace game {

// What blocks throw out: pick-ups that fly up out of the block and land on the level, each the
// pick-up's own template with a small solid body and a SpawnItem. Golds and bullets go after
// 5 s; boosters and health stay until taken. None of them lies again after a return to a check
// point (the return removes them).
void BuildSpawnGoldTemplate(engine::GameObject& root);          // "Prefabs/Items/SpawnGold"
void BuildSpawnPlayerBulletTemplate(engine::GameObject& root);  // "Prefabs/Items/SpawnPlayerBullet"
void BuildSpawnHealthTemplate(engine::GameObject& root);        // "Prefabs/Items/SpawnHealth"
void BuildSpawnShieldTemplate(engine::GameObject& root);        // "Prefabs/Items/SpawnShield"
void BuildSpawnRunShoesTemplate(engine::GameObject& root);      // "Prefabs/Items/SpawnRunShoes"
void BuildSpawnMagneticTemplate(engine::GameObject& root);      // "Prefabs/Items/SpawnMagnetic"

}  // namespace game
