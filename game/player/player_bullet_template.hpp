#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The player's shot (PlayerTemplatePaths::kBullet): a straight shot on "Projectile" that hurts
// enemies, stops at the level and at other shots, and bursts where it ends.
void BuildPlayerBulletTemplate(engine::GameObject& root);

}  // namespace game
