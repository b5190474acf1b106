#pragma once

namespace engine {
class TypeRegistry;
}

namespace game {

// Registers "RaycastController" and "MotionController" (base "RaycastController") with their
// editor and run-time fields ("collisionMask" takes a number or layer names) and the by-name
// operations "UpdateRaycastOrigins", "CalculateRaySpacing" and "Move". Twice changes nothing.
void RegisterPlayerMotionTypes(engine::TypeRegistry& types);

}  // namespace game
