#pragma once

namespace engine {
class Engine;
}

namespace game {

// Where the player's templates are registered.
struct PlayerTemplatePaths {
  // The character (the game scene makes one); its object is "Player".
  static constexpr const char* kPlayer = "Player";
  // The player's shot; its object is "PlayerBullet", so its copies are "PlayerBullet(Clone)".
  // (The bullet pick-up lying in levels is the other template, "PlayerBullet".)
  static constexpr const char* kBullet = "Prefabs/PlayerBullet";
  // One after-image of the run-shoes trail.
  static constexpr const char* kGhost = "Prefabs/PlayerGhost";
  // Effects: jump dust, the hurt burst at the hitter, the shot's end.
  static constexpr const char* kJumpFog = "Prefabs/Effects/JumpFog";
  static constexpr const char* kHurtEffect = "Prefabs/Effects/PlayerHurt";
  static constexpr const char* kBulletHit = "Prefabs/Effects/BulletHit";
};

// Registers the player's templates: the character with its collider, motion controller, gun
// and ghost trail, its skeletal animations ("zhanli", "run", "hold", "jump-shang", "jump_xia",
// "shot"; the shield's "hudun-show" and "hudun-dis"), sounds by name and tuning (two jumps,
// wall slides, shooting, hits to kill); its shot, its ghost and its effects. Twice changes
// nothing.
void RegisterPlayerTemplates(engine::Engine& engine);

}  // namespace game
