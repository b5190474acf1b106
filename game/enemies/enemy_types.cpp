#include "game/enemies/enemy_types.hpp"

#include <cstdint>

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/layer_mask_field.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "game/enemies/base_enemy.hpp"
#include "game/enemies/detect_monster_falling.hpp"
#include "game/enemies/detect_player_and_send_message.hpp"
#include "game/enemies/give_damage_to_player.hpp"
#include "game/enemies/health_bar_enemy.hpp"
#include "game/enemies/kill_on_head.hpp"
#include "game/enemies/monster_normal.hpp"
#include "game/enemies/monster_snail.hpp"
#include "game/enemies/monster_trigger_helper.hpp"

namespace game {

void RegisterEnemyTypes(engine::TypeRegistry& types) {
  if (types.Find("BaseEnemy")) return;

  types.Register<BaseEnemy>("BaseEnemy")
      .Field("gravity", &BaseEnemy::gravity)
      .Field("spawnItemWhenDead", &BaseEnemy::spawnItemWhenDead)
      .Field("startDirection", &BaseEnemy::startDirection)
      .Field("moveSpeed", &BaseEnemy::moveSpeed)
      .Field("ignoreCheckGroundAhead", &BaseEnemy::ignoreCheckGroundAhead)
      .Field("healthType", &BaseEnemy::healthType)
      .Field("maxHitToKill", &BaseEnemy::maxHitToKill)
      .Field("health", &BaseEnemy::health)
      .Field("scoreToAdd", &BaseEnemy::scoreToAdd)
      .Field("destroyEffect", &BaseEnemy::destroyEffect)
      .Field("hurtEffect", &BaseEnemy::hurtEffect)
      .Field("hurtByJumpOnHeadSound", &BaseEnemy::hurtByJumpOnHeadSound)
      .Field("hurtByJumpOnHeadSoundVolume", &BaseEnemy::hurtByJumpOnHeadSoundVolume)
      .Field("hurtSound", &BaseEnemy::hurtSound)
      .Field("hurtSoundVolume", &BaseEnemy::hurtSoundVolume)
      .Field("deadSound", &BaseEnemy::deadSound)
      .Field("deadSoundVolume", &BaseEnemy::deadSoundVolume)
      .Field("isUseProjectile", &BaseEnemy::isUseProjectile)
      .Property<engine::LayerMaskField>(
          "shootableLayer",
          [](const BaseEnemy& e) { return engine::LayerMaskField{e.shootableLayer}; },
          [](BaseEnemy& e, engine::LayerMaskField m) { e.shootableLayer = m.bits; })
      .Field("pointSpawn", &BaseEnemy::pointSpawn)
      .Field("projectile", &BaseEnemy::projectile)
      .Field("fireRate", &BaseEnemy::fireRate)
      .Field("detectDistance", &BaseEnemy::detectDistance)
      .Field("activiteDistance", &BaseEnemy::activiteDistance)
      .Field("pushForce", &BaseEnemy::pushForce)
      .Field("currentHitLeft", &BaseEnemy::currentHitLeft)
      .Field("currentHealth", &BaseEnemy::currentHealth)
      .Field("isActivated", &BaseEnemy::isActivated)
      .Field("nextFire", &BaseEnemy::nextFire)
      .Field("isPlaying", &BaseEnemy::isPlaying)
      .Field("isSocking", &BaseEnemy::isSocking)
      .Field("isDead", &BaseEnemy::isDead)
      .Field("velocity", &BaseEnemy::velocity)
      .Field("direction", &BaseEnemy::direction)
      .Field("startPosition", &BaseEnemy::startPosition)
      .Field("startScale", &BaseEnemy::startScale)
      .Field("lastTurnTime", &BaseEnemy::lastTurnTime)
      .Field("killOnHead", &BaseEnemy::killOnHead)
      .Field("killByGodMode", &BaseEnemy::killByGodMode)
      .Op("PushEnemyBack", &BaseEnemy::PushEnemyBack)
      .Op("SetForce", &BaseEnemy::SetForce);

  types.Register<GiveDamageToPlayer>("GiveDamageToPlayer")
      .Field("damageToPlayer", &GiveDamageToPlayer::damageToPlayer)
      .Field("rateDamage", &GiveDamageToPlayer::rateDamage)
      .Field("pushPlayerBack", &GiveDamageToPlayer::pushPlayerBack)
      .Field("pushPlayerBackMinForce", &GiveDamageToPlayer::pushPlayerBackMinForce)
      .Field("smallPushPlayerBack", &GiveDamageToPlayer::smallPushPlayerBack)
      .Field("pushEnemyBack", &GiveDamageToPlayer::pushEnemyBack)
      .Field("damageOnHead", &GiveDamageToPlayer::damageOnHead)
      .Field("isDestroyWhenHitPlayer", &GiveDamageToPlayer::isDestroyWhenHitPlayer)
      .Field("destroyFx", &GiveDamageToPlayer::destroyFx)
      .Field("nextDamage", &GiveDamageToPlayer::nextDamage);
  types.Register<KillOnHead>("KillOnHead")
      .Field("rateDamage", &KillOnHead::rateDamage)
      .Field("pushPlayerUpForce", &KillOnHead::pushPlayerUpForce)
      .Field("damageOnHead", &KillOnHead::damageOnHead)
      .Field("destroyFx", &KillOnHead::destroyFx)
      .Field("nextDamage", &KillOnHead::nextDamage)
      .Field("killOnHeadTime", &KillOnHead::killOnHeadTime);

  types.Register<MonsterTriggerHelper>("MonsterTriggerHelper")
      .Field("monsters", &MonsterTriggerHelper::monsters);
  types.Register<DetectPlayerAndSendMessage>("DetectPlayerAndSendMessage")
      .Field("targets", &DetectPlayerAndSendMessage::targets)
      .Field("message", &DetectPlayerAndSendMessage::message)
      .Field("detectPlayerSound", &DetectPlayerAndSendMessage::detectPlayerSound)
      .Field("detectPlayerSoundVolume", &DetectPlayerAndSendMessage::detectPlayerSoundVolume);
  types.Register<DetectMonsterFalling>("DetectMonsterFalling")
      .Field("detectSound", &DetectMonsterFalling::detectSound)
      .Field("detectSoundVolume", &DetectMonsterFalling::detectSoundVolume)
      .Field("monsterSpider", &DetectMonsterFalling::monsterSpider);
  types.Register<HealthBarEnemy>("HealthBarEnemy")
      .Field("forceGroundSprite", &HealthBarEnemy::forceGroundSprite)
      .Field("maxHealth", &HealthBarEnemy::maxHealth)
      .Field("currentHealth", &HealthBarEnemy::currentHealth);

  types.Register<MonsterNormal>("MonsterNormal")
      .Base<BaseEnemy>()
      .Field("animator", &MonsterNormal::animator)
      .Field("armatureRig", &MonsterNormal::armatureRig)
      .Field("haveHeadKillFrame", &MonsterNormal::haveHeadKillFrame)
      .Field("killOnHeadSprite", &MonsterNormal::killOnHeadSprite)
      .Op("RotationOnSlope", &MonsterNormal::RotationOnSlope);
  types.Register<MonsterSnail>("MonsterSnail")
      .Base<BaseEnemy>()
      .Field("animator", &MonsterSnail::animator)
      .Field("armatureRig", &MonsterSnail::armatureRig)
      .Field("timeBackToAlive", &MonsterSnail::timeBackToAlive)
      .Op("RotationOnSlope", &MonsterSnail::RotationOnSlope);
}

}  // namespace game
