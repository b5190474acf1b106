#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The hedgehog's shot: a straight shot on "Projectile" that hurts the player and stops at the
// level's platforms.
inline constexpr const char* kHedgepigSpineTemplate = "Prefabs/Enemies/HedgepigSpine";
void BuildHedgepigSpineTemplate(engine::GameObject& root);

}  // namespace game
