/*
 * Gathers the enemies' type registrations and template builders into one constant table and hands
 * it out as a read-only view. Nothing is registered or built here: the rows only hold function
 * pointers and names for the caller to use. A new enemy has to be given a row to be part of what
 * this table offers.
 */
#include "game/enemies/enemy_kinds.hpp"

#include "game/enemies/auto_spawn.hpp"
#include "game/enemies/base_enemy.hpp"
#include "game/enemies/bird_detect_player_helper.hpp"
#include "game/enemies/bird_normal.hpp"
#include "game/enemies/boss_gate_template.hpp"
#include "game/enemies/boss_stone_bullet_template.hpp"
#include "game/enemies/chasing_stone.hpp"
#include "game/enemies/close_gate_boss.hpp"
#include "game/enemies/detect_monster_falling.hpp"
#include "game/enemies/detect_player_and_send_message.hpp"
#include "game/enemies/fire_ball.hpp"
#include "game/enemies/fire_evil.hpp"
#include "game/enemies/give_damage_to_player.hpp"
#include "game/enemies/health_bar_enemy.hpp"
#include "game/enemies/hedgepig_spine_template.hpp"
#include "game/enemies/kill_on_head.hpp"
#include "game/enemies/monkey_boss.hpp"
#include "game/enemies/monster_detect_player.hpp"
#include "game/enemies/monster_fish.hpp"
#include "game/enemies/monster_fish_attack.hpp"
#include "game/enemies/monster_hedgepig.hpp"
#include "game/enemies/monster_normal.hpp"
#include "game/enemies/monster_snail.hpp"
#include "game/enemies/monster_spider.hpp"
#include "game/enemies/monster_tree_moving.hpp"
#include "game/enemies/monster_trigger_helper.hpp"
#include "game/enemies/sky_boss.hpp"
#include "game/enemies/stone_boss.hpp"

namespace game {

// The view refers to the table itself and copies nothing. Callers may keep it, because the table
// has static storage and outlives the call; a plain local array would leave the span dangling.
std::span<const engine::ObjectKind> EnemyKinds() {
  // A row holds the type's registration, the template's name and its builder, in that order. Rows
  // with only the first, such as BaseEnemy, are types without a template of their own here. Rows
  // starting with nullptr, such as the boss's gate, are templates without a type of their own:
  // they are put together from components registered elsewhere, as the boss's stone is from
  // ChasingStone. The names are lookup keys, so changing one breaks whatever refers to the old
  // spelling.
  static constexpr engine::ObjectKind kKinds[] = {
      {&BaseEnemy::RegisterType},
      {&GiveDamageToPlayer::RegisterType},
      {&KillOnHead::RegisterType},
      {&MonsterTriggerHelper::RegisterType, "MonsterTriggerHelper",
       &MonsterTriggerHelper::BuildTemplate},
      {&DetectPlayerAndSendMessage::RegisterType, "DetectPlayerAndSendMessage",
       &DetectPlayerAndSendMessage::BuildTemplate},
      {&DetectMonsterFalling::RegisterType, "DetectMonsterFalling",
       &DetectMonsterFalling::BuildTemplate},
      {&HealthBarEnemy::RegisterType},
      {&MonsterNormal::RegisterType, "MonsterNormal", &MonsterNormal::BuildTemplate},
      {&MonsterSnail::RegisterType, "MonsterSnail", &MonsterSnail::BuildTemplate},
      {&MonsterHedgepig::RegisterType, "MonsterHedgepig", &MonsterHedgepig::BuildTemplate},
      {nullptr, kHedgepigSpineTemplate, &BuildHedgepigSpineTemplate},
      {&BirdNormal::RegisterType, "BirdNormal", &BirdNormal::BuildTemplate},
      {&BirdDetectPlayerHelper::RegisterType, "BirdDetectPlayerHelper",
       &BirdDetectPlayerHelper::BuildTemplate},
      {&MonsterFishAttack::RegisterType, "MonsterFishAttack", &MonsterFishAttack::BuildTemplate},
      {&MonsterDetectPlayer::RegisterType, "MonsterDetectPlayer",
       &MonsterDetectPlayer::BuildTemplate},
      {&MonsterTreeMoving::RegisterType, "MonsterTreeMoving", &MonsterTreeMoving::BuildTemplate},
      {&AutoSpawn::RegisterType, "AutoSpawn", &AutoSpawn::BuildTemplate},
      {&MonsterFish::RegisterType, "MonsterFish", &MonsterFish::BuildTemplate},
      {&MonsterSpider::RegisterType, "MonsterSpider", &MonsterSpider::BuildTemplate},
      {&FireBall::RegisterType, "FireBall", &FireBall::BuildTemplate},
      {&FireEvil::RegisterType, "FireEvil", &FireEvil::BuildTemplate},
      {&ChasingStone::RegisterType, "ChasingStone", &ChasingStone::BuildTemplate},
      {&MonkeyBoss::RegisterType, "MonkeyBoss", &MonkeyBoss::BuildTemplate},
      {&SkyBoss::RegisterType, "SkyBoss", &SkyBoss::BuildTemplate},
      {&StoneBoss::RegisterType, "StoneBoss", &StoneBoss::BuildTemplate},
      {nullptr, kBossStoneBulletTemplate, &BuildBossStoneBulletTemplate},
      {&CloseGateBoss::RegisterType, "CloseGateBoss", &CloseGateBoss::BuildTemplate},
      {nullptr, kBossGateTemplate, &BuildBossGateTemplate},
  };
  // The span takes its length from the array, so adding or removing a row needs no count kept in
  // step.
  return kKinds;
}

}  // namespace game
