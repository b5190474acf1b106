/*
 * Describes the enemy components to the engine's type registry, so that their members and a few
 * operations can be reached by name. One function makes the whole list: the shared walking base
 * first, then the contact rules, the trigger zones and the health bar, and after them the monsters
 * with their helpers, where four types name the base instead of repeating its fields. Settings and
 * run-time state go in side by side, so a registered field may be a value that the component
 * overwrites while playing. A test at the top turns a repeated call into a no-op.
 */
#include "game/enemies/enemy_types.hpp"
#include "game/enemies/fire_ball.hpp"
#include "game/enemies/fire_evil.hpp"

#include <cstdint>

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/layer_mask_field.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/physics/spring_joint_2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/enemies/auto_spawn.hpp"
#include "game/enemies/base_enemy.hpp"
#include "game/enemies/bird_detect_player_helper.hpp"
#include "game/enemies/bird_normal.hpp"
#include "game/enemies/chasing_stone.hpp"
#include "game/enemies/detect_monster_falling.hpp"
#include "game/enemies/detect_player_and_send_message.hpp"
#include "game/enemies/give_damage_to_player.hpp"
#include "game/enemies/health_bar_enemy.hpp"
#include "game/enemies/kill_on_head.hpp"
#include "game/enemies/monster_detect_player.hpp"
#include "game/enemies/monster_fish.hpp"
#include "game/enemies/monster_fish_attack.hpp"
#include "game/enemies/monster_hedgepig.hpp"
#include "game/enemies/monster_normal.hpp"
#include "game/enemies/monster_snail.hpp"
#include "game/enemies/monster_spider.hpp"
#include "game/enemies/monster_tree_moving.hpp"
#include "game/enemies/monster_trigger_helper.hpp"
#include "game/player/game_player.hpp"

namespace game {

// The string in each Field or Op is the registered name, and the pointer beside it is the member
// behind it. The strings repeat the members' spelling, "activiteDistance" included, so renaming a
// member in C++ alone leaves the registered name as it was. GiveDamageToPlayer, HealthBarEnemy,
// FireBall and FireEvil also have a RegisterType of their own with the same list, so a field added
// here belongs there too.
void RegisterEnemyTypes(engine::TypeRegistry& types) {
  // BaseEnemy stands for the whole set: finding it is taken to mean that this function has already
  // run on this registry. It must go on being registered below under this exact name, or the test
  // would not stop a second pass.
  if (types.Find("BaseEnemy")) return;

  // shootableLayer goes through a property because the member holds the bare mask bits: reading
  // wraps them in a LayerMaskField and writing takes m.bits back out, so a value survives the
  // round trip unchanged. Run-time members are listed as well. GiveDamageToPlayer reads isDead and
  // isSocking before it acts on a touch, sets killByGodMode, and calls PushEnemyBack directly, not
  // through the operation registered here.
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

  // rateDamage and nextDamage work as a pair: a touch is ignored while the time is below
  // nextDamage + rateDamage. With a rate of 0.2 and a last counted touch at 3.0, touches count
  // again from 3.2, so nextDamage holds the time of the last touch and not of the next one.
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
  // killOnHeadTime is what GiveDamageToPlayer compares with the clock to spare a player who has
  // just stomped. It finds this component on a child object named "KillOnHead", which is a lookup
  // by object name, separate from the type name given here. The rateDamage used in that comparison
  // is GiveDamageToPlayer's own, not the one registered below.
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
  // The bar's x scale is currentHealth / maxHealth, so 3 of 4 gives 0.75, and a maximum of 0 or
  // less gives 0. Nothing clamps the ratio: writing 5 of 4 stretches the bar to 1.25.
  types.Register<HealthBarEnemy>("HealthBarEnemy")
      .Field("forceGroundSprite", &HealthBarEnemy::forceGroundSprite)
      .Field("maxHealth", &HealthBarEnemy::maxHealth)
      .Field("currentHealth", &HealthBarEnemy::currentHealth);

  // Base ties the type to BaseEnemy, registered above, so the shared fields are not listed again.
  // RotationOnSlope is not in BaseEnemy's list, which is why each of the three walkers that offer
  // it registers its own member under the same name.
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
  types.Register<MonsterHedgepig>("MonsterHedgepig")
      .Base<BaseEnemy>()
      .Field("animator", &MonsterHedgepig::animator)
      .Field("armatureRig", &MonsterHedgepig::armatureRig)
      .Op("RotationOnSlope", &MonsterHedgepig::RotationOnSlope);
  // This type also builds on BaseEnemy but adds no operation. Its directionFace is a field
  // separate from the direction and startDirection of the base.
  types.Register<BirdNormal>("BirdNormal")
      .Base<BaseEnemy>()
      .Field("animator", &BirdNormal::animator)
      .Field("armatureRig", &BirdNormal::armatureRig)
      .Field("chasePlayer", &BirdNormal::chasePlayer)
      .Field("chaseSpeed", &BirdNormal::chaseSpeed)
      .Field("offsetPlayerY", &BirdNormal::offsetPlayerY)
      .Field("finishDistance", &BirdNormal::finishDistance)
      .Field("isChasing", &BirdNormal::isChasing)
      .Field("directionFace", &BirdNormal::directionFace);
  types.Register<BirdDetectPlayerHelper>("BirdDetectPlayerHelper")
      .Field("bird", &BirdDetectPlayerHelper::bird);

  // No base is named here, so scoreToAdd, deadSound and deadSoundVolume are this class's own
  // members that merely share their names with BaseEnemy's. A field added to BaseEnemy does not
  // reach this type, nor MonsterFish and MonsterSpider below.
  types.Register<MonsterFishAttack>("MonsterFishAttack")
      .Field("attackdirection", &MonsterFishAttack::attackdirection)
      .Field("attackForce", &MonsterFishAttack::attackForce)
      .Field("delayAttack", &MonsterFishAttack::delayAttack)
      .Field("deadFx", &MonsterFishAttack::deadFx)
      .Field("scoreToAdd", &MonsterFishAttack::scoreToAdd)
      .Field("deadSound", &MonsterFishAttack::deadSound)
      .Field("deadSoundVolume", &MonsterFishAttack::deadSoundVolume)
      .Field("attackSound", &MonsterFishAttack::attackSound)
      .Field("attackSoundVolume", &MonsterFishAttack::attackSoundVolume)
      .Field("oldPosition", &MonsterFishAttack::oldPosition)
      .Field("rotation", &MonsterFishAttack::rotation)
      .Field("rig", &MonsterFishAttack::rig)
      .Op("Attack", &MonsterFishAttack::Attack);
  types.Register<MonsterDetectPlayer>("MonsterDetectPlayer")
      .Field("monster", &MonsterDetectPlayer::monster);
  types.Register<MonsterTreeMoving>("MonsterTreeMoving")
      .Field("localWaypoints", &MonsterTreeMoving::localWaypoints)
      .Field("globalWaypoints", &MonsterTreeMoving::globalWaypoints)
      .Field("speed", &MonsterTreeMoving::speed)
      .Field("cyclic", &MonsterTreeMoving::cyclic)
      .Field("waitTime", &MonsterTreeMoving::waitTime)
      .Field("delayTime", &MonsterTreeMoving::delayTime)
      .Field("easeAmount", &MonsterTreeMoving::easeAmount)
      .Field("fromWaypointIndex", &MonsterTreeMoving::fromWaypointIndex)
      .Field("percentBetweenWaypoints", &MonsterTreeMoving::percentBetweenWaypoints)
      .Field("nextMoveTime", &MonsterTreeMoving::nextMoveTime);
  types.Register<AutoSpawn>("AutoSpawn")
      .Field("spawnObjects", &AutoSpawn::spawnObjects)
      .Field("maxItemsSpawned", &AutoSpawn::maxItemsSpawned)
      .Field("counter", &AutoSpawn::counter)
      .Field("autoSpawn", &AutoSpawn::autoSpawn)
      .Field("timeMin", &AutoSpawn::timeMin)
      .Field("timeMax", &AutoSpawn::timeMax)
      .Op("Play", &AutoSpawn::Play);
  types.Register<MonsterFish>("MonsterFish")
      .Field("deadSound", &MonsterFish::deadSound)
      .Field("deadSoundVolume", &MonsterFish::deadSoundVolume)
      .Field("destroyEffect", &MonsterFish::destroyEffect)
      .Field("oldPosition", &MonsterFish::oldPosition);
  // The effect is registered as "deadFx", as in MonsterFishAttack, while MonsterFish, FireBall and
  // BaseEnemy use "destroyEffect". A lookup by name has to follow the type at hand.
  types.Register<MonsterSpider>("MonsterSpider")
      .Field("deadFx", &MonsterSpider::deadFx)
      .Field("scoreToAdd", &MonsterSpider::scoreToAdd)
      .Field("linePoint", &MonsterSpider::linePoint)
      .Field("line", &MonsterSpider::line)
      .Field("oldPosition", &MonsterSpider::oldPosition)
      .Field("springJoint", &MonsterSpider::springJoint)
      .Field("rig", &MonsterSpider::rig)
      .Field("deadSound", &MonsterSpider::deadSound)
      .Field("deadSoundVolume", &MonsterSpider::deadSoundVolume);
  // With isKillByProjectile off, FireBall::TakeDamage returns at once, so destroyEffect is not
  // spawned either.
  types.Register<FireBall>("FireBall")
      .Field("isKillByProjectile", &FireBall::isKillByProjectile)
      .Field("destroyEffect", &FireBall::destroyEffect);
  // Start overwrites direction from the x scale and oldPosition from the current position, so
  // values set before it do not last. It also clears isActivated when activiteDistance is above 0;
  // an isActivated set beforehand holds only with a distance of 0 or less.
  types.Register<FireEvil>("FireEvil")
      .Field("speed", &FireEvil::speed)
      .Field("direction", &FireEvil::direction)
      .Field("oldPosition", &FireEvil::oldPosition)
      .Field("activiteDistance", &FireEvil::activiteDistance)
      .Field("isActivated", &FireEvil::isActivated);
  types.Register<ChasingStone>("ChasingStone")
      .Field("player", &ChasingStone::player)
      .Field("speedMin", &ChasingStone::speedMin)
      .Field("speedMax", &ChasingStone::speedMax)
      .Field("speed", &ChasingStone::speed)
      .Field("direction", &ChasingStone::direction);
}

}  // namespace game
