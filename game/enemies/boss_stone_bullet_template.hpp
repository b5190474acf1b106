#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The stone boss's stone: it rolls at where the player was when it was thrown, hurts him on a
// touch and breaks there, and is gone after a while if it meets nobody.
inline constexpr const char* kBossStoneBulletTemplate = "Prefabs/Enemies/BossStoneBullet";
void BuildBossStoneBulletTemplate(engine::GameObject& root);

}  // namespace game
