/*
 * Turns a touch of the trigger above an enemy into a stomp. The touch passes a chain of tests in a
 * fixed order: playing player, rate limit, the parent's consent, then speed and height. A touch
 * that passes them bounces the player, sends damage to the parent through ICanTakeDamage and
 * spawns the effect. The two time fields carry state between touches, and MonkeyBoss::Contact
 * reads killOnHeadTime to tell a stomp from a body contact.
 */
#include "game/enemies/kill_on_head.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/enemies/base_enemy.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/enemies/i_stomp_guard.hpp"
#include "game/flow/game_manager.hpp"
#include "game/player/game_player.hpp"

namespace game {

namespace {
constexpr float kFallingSpeed = -0.1f;  // slower than this is not coming down on the head
constexpr float kAboveTheHead = 0.3f;   // the trigger must be this far below his centre
constexpr float kHitAboveTrigger = 0.5f;

}  // namespace

void KillOnHead::RegisterType(engine::TypeRegistry& types) {
  types.Register<KillOnHead>("KillOnHead")
      .Field("rateDamage", &KillOnHead::rateDamage)
      .Field("pushPlayerUpForce", &KillOnHead::pushPlayerUpForce)
      .Field("damageOnHead", &KillOnHead::damageOnHead)
      .Field("destroyFx", &KillOnHead::destroyFx)
      .Field("nextDamage", &KillOnHead::nextDamage)
      .Field("killOnHeadTime", &KillOnHead::killOnHeadTime);
}

void KillOnHead::OnTriggerEnter2D(engine::Collider2D& other) {
  GamePlayer* player = PlayerOfCollider(other);
  if (!player || !player->isPlaying) return;
  const float now = static_cast<float>(time().time);
  engine::Transform* parentTransform = transform().parent();
  engine::GameObject* parent = parentTransform ? &parentTransform->gameObject() : nullptr;
  // Despite its name, nextDamage holds the last counted touch: one at 5.0 s with a rateDamage of
  // 0.2 blocks touches until 5.2 s.
  if (now < nextDamage + rateDamage) return;
  if (const IStompGuard* guard = parent ? parent->GetComponent<IStompGuard>() : nullptr;
      guard && guard->IgnoresStomps())
    return;
  nextDamage = now;

  const engine::Vec3 own = transform().position();
  const engine::Vec3 at = player->transform().position();
  const bool falling = player->velocity.y < kFallingSpeed;
  // With the trigger at height 1.0, a falling player at 1.4 passes (1.0 < 1.1) and one at 1.2 does
  // not (1.0 < 0.9). A failed touch has already started the rate timer.
  if (!falling || !(own.y < at.y - kAboveTheHead)) {
    if (falling && GameManager::isDebugMode) {
      log().Debug("gamePlayer.velocity===>" + std::to_string(player->velocity.y));
      log().Debug("gamePlayer.velocity===>" + std::to_string(at.y - own.y));
    }
    return;
  }

  BaseEnemy* enemy = parent ? parent->GetComponent<BaseEnemy>() : nullptr;
  if (enemy) {
    // Set before TakeDamage below, so the flag is already up while the enemy handles the hit. A
    // dead enemy gives no bounce.
    enemy->killOnHead = true;
    if (enemy->isDead) return;
  }
  // Only a shell sets isSocking: bounce straight up off it.
  const float x = enemy && enemy->isSocking                ? 0.0f
                  : player->transform().localScale().x > 0 ? pushPlayerUpForce.x
                                                           : -pushPlayerUpForce.x;
  player->SetForce({x, pushPlayerUpForce.y});

  if (ICanTakeDamage* target = parent ? parent->GetComponent<ICanTakeDamage>() : nullptr) {
    killOnHeadTime = now;
    target->TakeDamage(damageOnHead, {0, 0}, &player->gameObject(),
                       {at.x, own.y + kHitAboveTrigger});
  }
  SpawnEffectAt(engine(), destroyFx, {own.x, own.y});
}

}  // namespace game
