/*
 * Gathers the level's object kinds in one constant table and hands it out as a span. A row joins
 * up to three things: the function that registers a component type, the path of a template, and
 * the function that builds it. Adding a level object therefore means adding its header above and
 * its row below; the functions themselves stay with their classes.
 */
#include "game/level/level_kinds.hpp"

#include "game/level/block.hpp"
#include "game/level/block_destroy_effect.hpp"
#include "game/level/block_head_trigger.hpp"
#include "game/level/booster.hpp"
#include "game/level/check_positon.hpp"
#include "game/level/disappear_platform_controller.hpp"
#include "game/level/eat_effect_template.hpp"
#include "game/level/effect_lifetime.hpp"
#include "game/level/flame_fire.hpp"
#include "game/level/game_ad_gift.hpp"
#include "game/level/game_finish_castle.hpp"
#include "game/level/game_finish_flag.hpp"
#include "game/level/game_user_guide.hpp"
#include "game/level/gold.hpp"
#include "game/level/health.hpp"
#include "game/level/kill_player_on_touch.hpp"
#include "game/level/magnet_pick_up.hpp"
#include "game/level/moving_fire_ball_template.hpp"
#include "game/level/pathed_moving.hpp"
#include "game/level/platform_controller.hpp"
#include "game/level/player_bullet.hpp"
#include "game/level/sink_platform_controller.hpp"
#include "game/level/spawn_item.hpp"
#include "game/level/spawn_item_template.hpp"
#include "game/level/spring.hpp"

namespace game {

std::span<const engine::ObjectKind> LevelKinds() {
  // Rows come in three shapes. MagnetPickUp has a type but no template, as it is the base of other
  // pick-ups; Gold has a type, a path and a builder; SpawnGold has a null type, because it brings
  // a template without a component type of its own. The effect paths come from constants:
  // kEatEffectPath is also what Health's eatEffect starts with, so the reference and the template
  // keep the same path. The array is static because the returned span only points at it.
  static constexpr engine::ObjectKind kKinds[] = {
      {&MagnetPickUp::RegisterType},
      {&Gold::RegisterType, "Gold", &Gold::BuildTemplate},
      {&PlayerBullet::RegisterType, "PlayerBullet", &PlayerBullet::BuildTemplate},
      {&Booster::RegisterType, "Booster", &Booster::BuildTemplate},
      {&Health::RegisterType, "Health", &Health::BuildTemplate},
      {&GameAdGift::RegisterType, "GameAdGift", &GameAdGift::BuildTemplate},
      {&GameFinishFlag::RegisterType, "GameFinishFlag", &GameFinishFlag::BuildTemplate},
      {&GameFinishCastle::RegisterType, "GameFinishCastle", &GameFinishCastle::BuildTemplate},
      {&GameUserGuide::RegisterType, "GameUserGuide", &GameUserGuide::BuildTemplate},
      {&CheckPositon::RegisterType, "CheckPositon", &CheckPositon::BuildTemplate},
      {&Block::RegisterType, "Block", &Block::BuildTemplate},
      {&BlockHeadTrigger::RegisterType},
      {&BlockDestroyEffect::RegisterType, BlockDestroyEffect::kPath,
       &BlockDestroyEffect::BuildTemplate},
      {&SpawnItem::RegisterType},
      {nullptr, "Prefabs/Items/SpawnGold", &BuildSpawnGoldTemplate},
      {nullptr, "Prefabs/Items/SpawnPlayerBullet", &BuildSpawnPlayerBulletTemplate},
      {nullptr, "Prefabs/Items/SpawnHealth", &BuildSpawnHealthTemplate},
      {nullptr, "Prefabs/Items/SpawnShield", &BuildSpawnShieldTemplate},
      {nullptr, "Prefabs/Items/SpawnRunShoes", &BuildSpawnRunShoesTemplate},
      {nullptr, "Prefabs/Items/SpawnMagnetic", &BuildSpawnMagneticTemplate},
      {&EffectLifetime::RegisterType},
      {nullptr, kEatEffectPath, &BuildEatEffectTemplate},
      {&Spring::RegisterType, "Spring", &Spring::BuildTemplate},
      {&FlameFire::RegisterType, "FlameFire", &FlameFire::BuildTemplate},
      {&KillPlayerOnTouch::RegisterType, "KillPlayerOnTouch", &KillPlayerOnTouch::BuildTemplate},
      {&PathedMoving::RegisterType},
      {&PlatformController::RegisterType, "PlatformController", &PlatformController::BuildTemplate},
      {nullptr, "MovingFireBall", &BuildMovingFireBallTemplate},
      {&SinkPlatformController::RegisterType, "SinkPlatformController",
       &SinkPlatformController::BuildTemplate},
      {&DisappearPlatformController::RegisterType, "DisappearPlatformController",
       &DisappearPlatformController::BuildTemplate},
  };
  // The span takes its length from the array, so a new row needs no count changed.
  return kKinds;
}

}  // namespace game
