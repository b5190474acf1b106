/*
 * Turns trigger contacts with the player into damage, a push and recoil, or into a hit on the
 * toucher when the player is in god mode. Enter and stay callbacks share one path, so a player who
 * remains inside is hurt again after each interval. The tests run from cheap refusals to effects,
 * and the time of the last counted touch is the state that links one call to the next.
 */
#include "game/enemies/give_damage_to_player.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/enemies/base_enemy.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/enemies/kill_on_head.hpp"
#include "game/player/game_player.hpp"

namespace game {

namespace {
constexpr float kStrongPushCap = 15;
constexpr float kSmallPushCap = 2;
constexpr engine::Vec2 kGodModeForce{8, 0};
const engine::Vec2 kEnemyRecoil{2, 0};

float SignOf(float v) {
  return v >= 0 ? 1.0f : -1.0f;
}

// The minimum when the speed is below it, else the speed up to the cap.
float ClampPush(float speed, float minimum, float cap) {
  // The minimum wins even over the cap: with minimum 10 and cap 15, speeds 4, 12 and 20 give 10,
  // 12 and 15, but a minimum of 20 turns 4 into 20.
  return speed < minimum ? minimum : std::min(speed, cap);
}
}  // namespace

void GiveDamageToPlayer::RegisterType(engine::TypeRegistry& types) {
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
}

void GiveDamageToPlayer::OnTriggerEnter2D(engine::Collider2D& other) {
  Contact(other);
}
void GiveDamageToPlayer::OnTriggerStay2D(engine::Collider2D& other) {
  Contact(other);
}

void GiveDamageToPlayer::Contact(engine::Collider2D& other) {
  GamePlayer* player = PlayerOfCollider(other);
  if (!player || !player->isPlaying) return;
  const float now = static_cast<float>(time().time);
  if (now < nextDamage + rateDamage) return;
  BaseEnemy* enemy = GetComponent<BaseEnemy>();
  if (enemy && (enemy->isDead || enemy->isSocking)) return;

  // The stomp is tested before nextDamage is written, so a spared touch does not use up the
  // interval.
  if (engine::Transform* head = transform().Find("KillOnHead")) {
    const KillOnHead* stomp = head->gameObject().GetComponent<KillOnHead>();
    if (stomp && now - stomp->killOnHeadTime < rateDamage) {
      log().Info("kill on head");
      return;
    }
  }
  // Written before the god-mode and safe-time tests, so those touches use up the interval too.
  nextDamage = now;

  const engine::Vec3 own = transform().position();
  if (player->godMode) {
    ICanTakeDamage* target = GetComponent<ICanTakeDamage>();
    if (!target) return;
    // Set before TakeDamage so the flag is already in place while the hit is handled.
    if (enemy) enemy->killByGodMode = true;
    target->TakeDamage(damageOnHead, kGodModeForce, &player->gameObject(), {own.x, own.y});
    return;
  }
  // Leaving here also skips the push, the recoil and the destruction below.
  if (damageToPlayer == 0 || player->isSafeTime) return;

  const engine::Vec3 at = player->transform().position();
  if (pushPlayerBack || smallPushPlayerBack) {
    const engine::Vec2 minimum = pushPlayerBack ? pushPlayerBackMinForce : engine::Vec2{1, 1};
    const float cap = pushPlayerBack ? kStrongPushCap : kSmallPushCap;
    const engine::Vec3 v = player->velocity;
    // Away from the toucher in x, against the player's motion in y. Strong push, toucher at x 10,
    // player at 9 with velocity (4, -20): the result is (-10, 15). A zero v.y counts as positive
    // and gives -5.
    const engine::Vec2 push{SignOf(at.x - own.x) * ClampPush(std::fabs(v.x), minimum.x, cap),
                            -SignOf(v.y) * ClampPush(std::fabs(v.y), minimum.y, cap)};
    player->SetForce(push);
  }
  if (enemy && pushEnemyBack) enemy->PushEnemyBack(kEnemyRecoil);
  // The force is zero because SetForce has already applied the push.
  player->TakeDamage(static_cast<float>(damageToPlayer), {0, 0}, &gameObject(), {at.x, at.y});

  if (isDestroyWhenHitPlayer) {
    SpawnEffectAt(engine(), destroyFx, {own.x, own.y});
    engine().Destroy(gameObject());
  }
}

}  // namespace game
