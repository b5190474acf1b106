/*
 * Fills the type registry with the level's components, giving the string names by which their
 * fields and some of their methods are reached. It is one function working in chained calls:
 * Register yields a builder, and Field, Base and Op add to it. Each string is paired with a member
 * pointer, so renaming a member in its class stops the build here, while changing a string
 * compiles and alters the name that lookups must use. The components' own methods are only pointed
 * to, not called.
 */
#include "game/level/level_object_types.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/content/art_sprite.hpp"
#include "game/level/block.hpp"
#include "game/level/block_destroy_effect.hpp"
#include "game/level/block_head_trigger.hpp"
#include "game/level/booster.hpp"
#include "game/level/check_positon.hpp"
#include "game/level/effect_lifetime.hpp"
#include "game/level/flame_fire.hpp"
#include "game/level/game_ad_gift.hpp"
#include "game/level/game_finish_castle.hpp"
#include "game/level/game_finish_flag.hpp"
#include "game/level/game_user_guide.hpp"
#include "game/level/gold.hpp"
#include "game/level/health.hpp"
#include "game/level/kill_player_on_touch.hpp"
#include "game/level/player_bullet.hpp"
#include "game/level/spawn_item.hpp"
#include "game/level/spring.hpp"

namespace game {

// Keeps no state of its own between calls: whether the work is done is read back from the registry
// itself.
void RegisterLevelObjectTypes(engine::TypeRegistry& types) {
  // Gold stands for the whole set. Once it is known the call returns before the first Register, so
  // a new type belongs below this line, and registering Gold elsewhere beforehand would skip
  // everything here.
  if (types.Find("Gold")) return;

  types.Register<ArtSprite>("ArtSprite")
      .Field("sprite", &ArtSprite::sprite)
      .Field("animator", &ArtSprite::animator)
      .Field("replaceFrom", &ArtSprite::replaceFrom)
      .Field("replaceWith", &ArtSprite::replaceWith);
  types.Register<EffectLifetime>("EffectLifetime").Field("lifeTime", &EffectLifetime::lifeTime);

  // Pick-ups.
  types.Register<MagnetPickUp>("MagnetPickUp")
      .Field("scoreToAdd", &MagnetPickUp::scoreToAdd)
      .Field("startPosition", &MagnetPickUp::startPosition)
      .Field("startScale", &MagnetPickUp::startScale)
      .Field("isRespawnCheckPoint", &MagnetPickUp::isRespawnCheckPoint)
      .Field("isAbsorb", &MagnetPickUp::isAbsorb)
      .Field("isCollected", &MagnetPickUp::isCollected)
      .Field("lifeTime", &MagnetPickUp::lifeTime)
      .Field("maxLifeTime", &MagnetPickUp::maxLifeTime)
      .Field("currentVelocity", &MagnetPickUp::currentVelocity)
      .Field("acceleratedVeocity", &MagnetPickUp::acceleratedVeocity)
      .Field("maxVelocity", &MagnetPickUp::maxVelocity)
      .Field("animator", &MagnetPickUp::animator);
  // Base links Gold to MagnetPickUp, registered just above, so only what Gold adds is listed. The
  // strings follow the members' spelling, "DoubleSprete" included; correcting one changes the name
  // under which the field is found.
  types.Register<Gold>("Gold")
      .Base<MagnetPickUp>()
      .Field("goldToAdd", &Gold::goldToAdd)
      .Field("NormalSprite", &Gold::NormalSprite)
      .Field("DoubleSprete", &Gold::DoubleSprete)
      .Op("CollectedCoin", &Gold::CollectedCoin);
  // Built like Gold: the flight, score and respawn fields belong to the base entry, and only the
  // bullet count and the collecting method are added.
  types.Register<PlayerBullet>("PlayerBullet")
      .Base<MagnetPickUp>()
      .Field("bulletToAdd", &PlayerBullet::bulletToAdd)
      .Op("CollectBullet", &PlayerBullet::CollectBullet);
  // Has no Base, unlike Gold and PlayerBullet: scoreToAdd and isRespawnCheckPoint are Booster's
  // own members here, so a change to the fields of MagnetPickUp does not reach them.
  types.Register<Booster>("Booster")
      .Field("scoreToAdd", &Booster::scoreToAdd)
      .Field("eatEffect", &Booster::eatEffect)
      .Field("isRespawnCheckPoint", &Booster::isRespawnCheckPoint)
      .Field("boosterType", &Booster::boosterType);
  // Also stands alone without a Base, and registers no score field, only the health it adds.
  types.Register<Health>("Health")
      .Field("healthToAdd", &Health::healthToAdd)
      .Field("eatEffect", &Health::eatEffect)
      .Field("isRespawnCheckPoint", &Health::isRespawnCheckPoint);
  // Mixes settings with run-time state such as hasShowTips. The button handler is registered as an
  // Op so that it can be run by its name; renaming the method must leave that string as it is for
  // callers by name to find it.
  types.Register<GameAdGift>("GameAdGift")
      .Field("inGameRewardBoosterType", &GameAdGift::inGameRewardBoosterType)
      .Field("WatchTips", &GameAdGift::WatchTips)
      .Field("RandomBooster", &GameAdGift::RandomBooster)
      .Field("DefiniteBooster", &GameAdGift::DefiniteBooster)
      .Field("BoosterIcon", &GameAdGift::BoosterIcon)
      .Field("AdGiftBoradPosition", &GameAdGift::AdGiftBoradPosition)
      .Field("hasShowTips", &GameAdGift::hasShowTips)
      .Op("OnWatchAdsButtonPressed", &GameAdGift::OnWatchAdsButtonPressed);

  // Level markers.
  types.Register<GameFinishFlag>("GameFinishFlag")
      .Field("reachDestination", &GameFinishFlag::reachDestination)
      .Field("armatureRig", &GameFinishFlag::armatureRig)
      .Field("animator", &GameFinishFlag::animator);
  // Its single field is the link to the finish flag, whose own type is registered just before.
  types.Register<GameFinishCastle>("GameFinishCastle")
      .Field("gameFinishFlag", &GameFinishCastle::gameFinishFlag);
  // hasShowGuide is registered next to guideType, so the progress of a guide can be reached by
  // name as well as its kind.
  types.Register<GameUserGuide>("GameUserGuide")
      .Field("guideType", &GameUserGuide::guideType)
      .Field("hasShowGuide", &GameUserGuide::hasShowGuide)
      .Field("isRespawnCheckPoint", &GameUserGuide::isRespawnCheckPoint);
  // Registered without fields or operations: the entry makes the type known by name and offers
  // nothing to set.
  types.Register<CheckPositon>("CheckPositon");

  // Blocks, springs and hazards.
  types.Register<Block>("Block")
      .Field("blockTyle", &Block::blockTyle)
      .Field("maxHit", &Block::maxHit)
      .Field("pushEnemyUp", &Block::pushEnemyUp)
      .Field("isInvisibleBlock", &Block::isInvisibleBlock)
      .Field("sizeDetectEnemies", &Block::sizeDetectEnemies)
      .Field("scoreToAdd", &Block::scoreToAdd)
      .Field("destroyEffect", &Block::destroyEffect)
      .Field("treasure", &Block::treasure)
      .Field("spawnPoint", &Block::spawnPoint)
      .Field("animator", &Block::animator)
      .Field("spriteRenderer", &Block::spriteRenderer)
      .Field("finallySpriteRenderer", &Block::finallySpriteRenderer)
      .Field("currentHitLeft", &Block::currentHitLeft)
      .Field("isStartInvisibleBlock", &Block::isStartInvisibleBlock)
      .Op("CheckEnemiesOnTop", &Block::CheckEnemiesOnTop)
      .Op("BreakBlock", &Block::BreakBlock);
  // The block field is all this trigger registers; it ties the trigger to the block it serves.
  types.Register<BlockHeadTrigger>("BlockHeadTrigger").Field("block", &BlockHeadTrigger::block);
  // The force limits are two separate fields, and nothing here checks that forceMin stays below
  // forceMax.
  types.Register<BlockDestroyEffect>("BlockDestroyEffect")
      .Field("forceMin", &BlockDestroyEffect::forceMin)
      .Field("forceMax", &BlockDestroyEffect::forceMax)
      .Field("timeToLive", &BlockDestroyEffect::timeToLive)
      .Field("alpha", &BlockDestroyEffect::alpha)
      .Field("delayToCollision", &BlockDestroyEffect::delayToCollision);
  // Names its limits minForce and maxForce, the other way round from BlockDestroyEffect, so field
  // names cannot be copied between the two.
  types.Register<SpawnItem>("SpawnItem")
      .Field("timeToLive", &SpawnItem::timeToLive)
      .Field("minForce", &SpawnItem::minForce)
      .Field("maxForce", &SpawnItem::maxForce);
  types.Register<Spring>("Spring")
      .Field("soundEffect", &Spring::soundEffect)
      .Field("soundEffectVolume", &Spring::soundEffectVolume)
      .Field("pushUp", &Spring::pushUp)
      .Field("centerOffset", &Spring::centerOffset)
      .Field("animator", &Spring::animator);
  // isFiring is the flame's state, registered beside its settings. Fire and Stopped are Ops, so
  // both ends of a burst can be run by name.
  types.Register<FlameFire>("FlameFire")
      .Field("fireRate", &FlameFire::fireRate)
      .Field("damageToPlayer", &FlameFire::damageToPlayer)
      .Field("startDelay", &FlameFire::startDelay)
      .Field("animator", &FlameFire::animator)
      .Field("isFiring", &FlameFire::isFiring)
      .Op("Fire", &FlameFire::Fire)
      .Op("Stopped", &FlameFire::Stopped);
  // Three separate flags, so each kind of victim can be set without touching the others.
  types.Register<KillPlayerOnTouch>("KillPlayerOnTouch")
      .Field("killEnemies", &KillPlayerOnTouch::killEnemies)
      .Field("killAnything", &KillPlayerOnTouch::killAnything)
      .Field("killPlayer", &KillPlayerOnTouch::killPlayer);
}

}  // namespace game
