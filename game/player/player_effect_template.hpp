#pragma once

namespace engine {
class GameObject;
}

namespace game {

// The player's effects: bursts of frame art on "Effects" that remove themselves once played.
// The jump dust (PlayerTemplatePaths::kJumpFog).
void BuildJumpFogTemplate(engine::GameObject& root);
// The burst at whatever hurt the player (PlayerTemplatePaths::kHurtEffect).
void BuildPlayerHurtTemplate(engine::GameObject& root);
// The end of a player's shot (PlayerTemplatePaths::kBulletHit).
void BuildBulletHitTemplate(engine::GameObject& root);

}  // namespace game
