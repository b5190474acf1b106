/*
 * Drives an enemy in two frame steps that share velocity, direction and the state flags: Update
 * wakes, turns and fires using the contacts the motion controller reports, and LateUpdate turns
 * the result into movement. A hit enters at TakeDamage, which settles isDead before it calls
 * HitEvent; that starts the timed PushBack, which ends in Dead or in walking again. An override
 * may call Dead sooner, and LeaveAsCorpse must follow the base Dead because both read the kill
 * flags and LeaveAsCorpse clears them. A respawn restores the starting state and the body.
 */
#include "game/enemies/base_enemy.hpp"

#include <cmath>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/layer_mask_field.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/raycast_hit_2d.hpp"
#include "game/core/game_state.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/enemies/walking_monster_look.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/level/block.hpp"
#include "game/player/base_projectile.hpp"
#include "game/player/game_player.hpp"
#include "game/player/motion_controller.hpp"

namespace game {

namespace {
constexpr float kTurnInterval = 0.2f;  // a wall and a ledge met together turn the enemy once
// Shared by hits and contact pushes, so both keep the enemy from walking equally long.
constexpr float kPushBackTime = 0.35f;
constexpr double kCorpseTime = 2;  // a corpse's pose holds this long
}  // namespace

void BaseEnemy::RegisterType(engine::TypeRegistry& types) {
  // shootableLayer is a plain integer in the class; the property wraps it in LayerMaskField so
  // that it is read and written as a layer mask.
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
      .Field("animator", &BaseEnemy::animator)
      .Field("armatureRig", &BaseEnemy::armatureRig)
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
}

float BaseEnemy::Now() const {
  return static_cast<float>(time().time);
}

GamePlayer* BaseEnemy::Player() const {
  return LevelPlayer();
}

// Overwrites the horizontal scale with exactly 1 or -1, so a stretched width is not kept. Only x
// equal to 1 counts as right; 0 or 0.5 gives the left-facing scale.
void BaseEnemy::FaceDirection(engine::Vec2 dir) {
  engine::Vec3 scale = transform().localScale();
  scale.x = dir.x == 1 ? -1.0f : 1.0f;
  transform().SetLocalScale(scale);
}

void BaseEnemy::SetBodyCollidersEnabled(bool enabled) {
  for (auto* box : gameObject().GetComponents<engine::BoxCollider2D>()) box->SetEnabled(enabled);
  for (auto* circle : gameObject().GetComponents<engine::CircleCollider2D>())
    circle->SetEnabled(enabled);
}

void BaseEnemy::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void BaseEnemy::Start() {
  controller = GetComponent<MotionController>();
  direction = startDirection;
  FaceDirection(startDirection);
  const engine::Vec3 position = transform().position();
  const engine::Vec3 scale = transform().localScale();
  // Taken after FaceDirection, so startScale.x already holds the facing sign.
  startPosition = {position.x, position.y};
  startScale = {scale.x, scale.y};
  currentHealth = health;
  currentHitLeft = maxHitToKill;
  isPlaying = true;
  isSocking = false;
  if (activiteDistance > 0) isActivated = false;
  // Counted by each enemy as it starts, which includes those a spawner makes during play.
  if (GameManager::Instance) GameManager::Instance->currentGameTotalScores += scoreToAdd;
}

void BaseEnemy::Update() {
  GameManager* manager = GameManager::Instance;
  if (manager && manager->isPauseGame) return;
  if (!isActivated) {
    GamePlayer* player = Player();
    if (!player) return;
    // The distance is signed. With activiteDistance 10, an enemy at x 20 sleeps while the player
    // is at 8 (12 > 10) and wakes when he reaches 10; a player to its right gives a negative value
    // and wakes it at once.
    if (transform().position().x - player->transform().position().x > activiteDistance) return;
    isActivated = true;
  }
  if (manager && manager->gameState == GameState::Finish) SetEnabled(false);
  if (!isPlaying || isSocking) return;

  if (MotionController* motion = controller.Get()) {
    const CollisionInfo& c = motion->collisions;
    // Only a wall on the side it is heading for counts, so the one it has just turned from cannot
    // turn it again.
    const bool wall = (direction.x > 0 && c.right) || (direction.x < 0 && c.left);
    // Needs ground below, so an enemy in the air does not take the missing ground ahead for a
    // ledge.
    const bool ledge = !ignoreCheckGroundAhead && !c.isGrounedAhead && c.below;
    // The ledge test ignores direction, so without the interval a flag still set from before the
    // turn would flip the enemy straight back.
    if ((wall || ledge) && Now() > lastTurnTime + kTurnInterval) {
      lastTurnTime = Now();
      direction = {-direction.x, -direction.y};
      engine::Vec3 scale = transform().localScale();
      // Negated together with direction to keep the picture and the walk in step; unlike
      // FaceDirection this keeps the width.
      scale.x = -scale.x;
      transform().SetLocalScale(scale);
    }
  }
  if (isUseProjectile) TryFire();
}

void BaseEnemy::TryFire() {
  engine::GameObject* muzzle = pointSpawn.Get();
  const engine::Vec3 from = muzzle ? muzzle->transform().position() : transform().position();
  const engine::RaycastHit2D hit = engine().ModuleOrCreate<engine::PhysicsWorld>().Raycast(
      {from.x, from.y}, direction, detectDistance, shootableLayer);
  // A hit on something other than the player ends the attempt, so whatever else is in
  // shootableLayer blocks the view.
  if (!hit || !PlayerOfCollider(*hit.collider)) return;
  if (Now() <= nextFire) return;
  // With fireRate 1, a shot at 12.0 allows the next one only after 13.0.
  nextFire = Now() + fireRate;
  FireEvent();
}

void BaseEnemy::LateUpdate() {
  GameManager* manager = GameManager::Instance;
  if (!isActivated || (manager && manager->isPauseGame)) return;
  // Skipped during a push or after death, so the horizontal speed given by SetForce lasts.
  if (isPlaying && !isSocking) velocity.x = direction.x * moveSpeed;
  // Only the horizontal part stops; gravity below still brings an airborne enemy down.
  if (manager && manager->gameState != GameState::Playing) velocity.x = 0;
  const float dt = time().deltaTime;
  velocity.y -= gravity * dt;
  if (MotionController* motion = controller.Get()) {
    motion->Move(velocity * dt, false);
    // Without this, gravity would pile up while standing, and the enemy would drop at great speed
    // on leaving a ledge.
    if (motion->collisions.above || motion->collisions.below) velocity.y = 0;
  } else {
    transform().Translate(velocity * dt);
  }
}

void BaseEnemy::Fling(float upSpeed) {
  // The 0 matters only for a living enemy; for a dead one SetForce replaces it with the sideways
  // push.
  SetForce(0, upSpeed);
  if (MotionController* motion = controller.Get()) motion->handlePhysic = false;
}

void BaseEnemy::SetForce(float x, float y) {
  if (isDead) {
    GamePlayer* player = Player();
    const bool playerOnRight =
        player && player->transform().position().x > transform().position().x;
    // With pushForce.x 5, a player on the right gives -5; a player on the left, or none, gives 5.
    x = playerOnRight ? -pushForce.x : pushForce.x;
  }
  velocity = {x, y, 0};
}

void BaseEnemy::FireEvent() {
  engine::GameObject* muzzle = pointSpawn.Get();
  const engine::Vec3 at = muzzle ? muzzle->transform().position() : transform().position();
  engine::GameObject* shot = SpawnEffectAt(engine(), projectile, {at.x, at.y});
  if (!shot) return;
  if (auto* p = shot->GetComponent<BaseProjectile>())
    p->Initialize(&gameObject(), direction, {0, 0});
  else
    log().Error("enemy: the projectile \"" + projectile.path + "\" has no BaseProjectile");
}

// Stores the force first because PushBack and SetForce read it later. With HealthAmount, health 10
// and hits of 4 leave 6, 2 and -2, so the third kills; with HitToKill the damage is not used.
void BaseEnemy::TakeDamage(float damage, engine::Vec2 force, engine::GameObject* instigator,
                           engine::Vec2 hitPoint) {
  if (isDead) return;
  pushForce = force;
  SpawnEffectAt(engine(), hurtEffect, hitPoint);
  if (healthType == HealthType::HealthAmount) {
    currentHealth -= damage;
    if (currentHealth <= 0) isDead = true;
  } else {
    currentHitLeft -= 1;
    if (currentHitLeft <= 0) isDead = true;
  }
  // A block bumped from below kills any walker outright.
  if (instigator && instigator->GetComponent<Block>()) isDead = true;

  GamePlayer* byPlayer = instigator ? instigator->GetComponent<GamePlayer>() : nullptr;
  // The player's own hits sound even when fatal. A fatal hit by anything else stays silent here,
  // since Dead() has its own sound.
  if (byPlayer) {
    if (byPlayer->godMode && !killOnHead) isDead = true;
    PlaySoundFx(engine(), hurtByJumpOnHeadSound, hurtByJumpOnHeadSoundVolume);
  } else if (!isDead) {
    PlaySoundFx(engine(), hurtSound, hurtSoundVolume);
  }
  HitEvent();
}

void BaseEnemy::HitEvent() {
  // An older push must not end inside the new one: a hit 0.2 s into a push would otherwise have
  // the enemy walking again 0.15 s later.
  StopAllCoroutines();
  StartCoroutine(PushBack(kPushBackTime));
}

void BaseEnemy::PushEnemyBack(engine::Vec2 force) {
  pushForce = force;
  StopAllCoroutines();
  StartCoroutine(PushBack(kPushBackTime));
}

engine::Routine BaseEnemy::PushBack(float delay) {
  isPlaying = false;
  GamePlayer* player = Player();
  // The sign of the player's scale gives the throw its side: facing -1 with pushForce (3, 5)
  // throws by (-3, 5). A dead enemy's side is chosen by SetForce instead.
  const float facing = player ? player->transform().localScale().x : 1.0f;
  SetForce(facing * pushForce.x, pushForce.y);
  co_await engine::WaitForSeconds(delay);
  // Stops a living enemy fully; a dead one loses only its vertical speed, since SetForce puts the
  // sideways push back.
  SetForce(0, 0);
  if (isDead)
    Dead();
  else
    isPlaying = true;
}

void BaseEnemy::Dead() {
  isPlaying = false;
  // Also cancels a push-back still waiting, so a monster that calls Dead() from HitEvent does not
  // die a second time when the push would have ended.
  StopAllCoroutines();
  if (!killOnHead) PlaySoundFx(engine(), deadSound, deadSoundVolume);
  const engine::Vec3 at = transform().position();
  if (GameManager* manager = GameManager::Instance)
    manager->PayScore(scoreToAdd, {at.x, at.y}, GameManager::kScoreYellow);
  SpawnEffectAt(engine(), destroyEffect, {at.x, at.y}, transform().rotation());
  if (!spawnItemWhenDead.empty()) {
    engine::GameObject* muzzle = pointSpawn.Get();
    // The item drops at the muzzle when there is one, otherwise where the enemy died.
    const engine::Vec3 drop = muzzle ? muzzle->transform().position() : at;
    const float turn = muzzle ? muzzle->transform().rotation() : transform().rotation();
    SpawnEffectAt(engine(), spawnItemWhenDead, {drop.x, drop.y}, turn);
  }
  SetBodyCollidersEnabled(false);
}

void BaseEnemy::OnPlayerRespawnInThisCheckPoint(CheckPoint& /*checkpoint*/,
                                                GamePlayer& /*player*/) {
  currentHealth = health;
  currentHitLeft = maxHitToKill;
  transform().SetPosition({startPosition.x, startPosition.y, 0});
  engine::Vec3 scale = transform().localScale();
  transform().SetLocalScale({startScale.x, startScale.y, scale.z});
  direction = startDirection;
  // Sets the horizontal scale again from the start direction, so of the restored scale only the
  // height carries over.
  FaceDirection(startDirection);
  velocity = {};
  isPlaying = true;
  isSocking = isDead = killOnHead = killByGodMode = false;
  gameObject().SetActive(true);
  SetBodyCollidersEnabled(true);
  // Takes hold of the body again after Fling or a stomp released it, and comes before OnRespawn so
  // that overrides find the base state complete.
  if (MotionController* motion = controller.Get()) motion->handlePhysic = true;
  OnRespawn();
}

void BaseEnemy::LeaveAsCorpse(const CorpseStyle& style) {
  if (engine::Animator* a = animator.Get()) a->SetTrigger("dead");
  engine::SkeletonAnimation* skeleton = armatureRig.Get();
  // With godModeLikeAHit set, a god-mode touch passes this branch and the next and is shown as an
  // ordinary death.
  if (killByGodMode && !style.godModeLikeAHit) {
    if (skeleton) FreezeThenResume(*this, *skeleton, kCorpseTime);
    killByGodMode = false;
    Fling(style.flingUp);
    return;
  }
  if (killOnHead && !killByGodMode && skeleton) {
    FreezeThenResume(*this, *skeleton, kCorpseTime);
    killOnHead = false;
    if (MotionController* motion = controller.Get()) motion->handlePhysic = false;
    return;  // no fling: the body drops through the floor
  }
  // Art without a "death" animation falls through to the held pose, and without a skeleton only
  // the fling remains.
  if (skeleton && style.playDeath && skeleton->HasAnimation("death")) {
    skeleton->Play("death", 1);
    engine::Handle<engine::SkeletonAnimation> held(skeleton);
    // The callback runs 2 s later, so it holds a handle it can test and its own copy of the
    // animation name, not a reference to style, which may be a temporary of the caller.
    Invoke(kCorpseTime, [held, walk = std::string(style.walkAnimation)] {
      if (auto* s = held.Get()) s->Play(walk, -1);
    });
  } else if (skeleton) {
    FreezeThenResume(*this, *skeleton, kCorpseTime);
  }
  killByGodMode = false;
  Fling(style.flingUp);
}

}  // namespace game
