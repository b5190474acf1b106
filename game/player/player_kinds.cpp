/*
 * Lists what the player's part of the game offers the engine, as one constant table pairing type
 * registration functions with template paths and their builders. A row may fill either half or
 * both: components without a template give only the function, and plain templates start with null.
 */
#include "game/player/player_kinds.hpp"

#include "game/player/base_projectile.hpp"
#include "game/player/game_player.hpp"
#include "game/player/make_ghost.hpp"
#include "game/player/motion_controller.hpp"
#include "game/player/player_bullet_template.hpp"
#include "game/player/player_effect_template.hpp"
#include "game/player/player_ghost_template.hpp"
#include "game/player/player_template_paths.hpp"
#include "game/player/projectile_attack.hpp"
#include "game/player/projectile_normal.hpp"
#include "game/player/raycast_controller.hpp"

namespace game {

std::span<const engine::ObjectKind> PlayerKinds() {
  using Paths = PlayerTemplatePaths;
  // Static because the returned span only points at the rows. RaycastController stands before
  // MotionController, whose registration names it as its base.
  static constexpr engine::ObjectKind kKinds[] = {
      {&RaycastController::RegisterType},
      {&MotionController::RegisterType},
      {&GamePlayer::RegisterType, Paths::kPlayer, &GamePlayer::BuildTemplate},
      {&ProjectileAttack::RegisterType},
      {&BaseProjectile::RegisterType},
      {&ProjectileNormal::RegisterType},
      {&MakeGhost::RegisterType},
      {nullptr, Paths::kBullet, &BuildPlayerBulletTemplate},
      {nullptr, Paths::kGhost, &BuildPlayerGhostTemplate},
      {nullptr, Paths::kJumpFog, &BuildJumpFogTemplate},
      {nullptr, Paths::kHurtEffect, &BuildPlayerHurtTemplate},
      {nullptr, Paths::kBulletHit, &BuildBulletHitTemplate},
  };
  return kKinds;
}

}  // namespace game
