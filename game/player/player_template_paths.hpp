#pragma once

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

}  // namespace game
