#pragma once

namespace engine {
class Engine;
class TypeRegistry;
}  // namespace engine

namespace game {

// Registers the enemies' components with their editor and run-time fields: the walking base
// "BaseEnemy", the contact rules "GiveDamageToPlayer" and "KillOnHead", the trigger zones and
// the boss health bar. Twice changes nothing.
void RegisterEnemyTypes(engine::TypeRegistry& types);

}  // namespace game
