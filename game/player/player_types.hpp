#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers the player's types with their editor and run-time fields and by-name operations:
// "GamePlayer", "ProjectileAttack", "BaseProjectile", "ProjectileNormal" (base
// "BaseProjectile") and "MakeGhost". Layer masks take a number or layer names. Twice changes
// nothing.
void RegisterPlayerTypes(engine::TypeRegistry& types);

}  // namespace game
