#include "game/level/flame_fire.hpp"

#include "engine/anim/animator.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/level/level_contacts.hpp"
#include "game/player/game_player.hpp"

namespace game {

void FlameFire::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void FlameFire::Start() {
  Invoke(startDelay, [this] { StartCoroutine(BurstCycle()); });
}

engine::Routine FlameFire::BurstCycle() {
  for (;;) {
    co_await engine::WaitForSeconds(fireRate);
    Fire();
  }
}

void FlameFire::Fire() {
  if (animator) animator->SetTrigger("fire");
  isFiring = true;
}

void FlameFire::Stopped() {
  isFiring = false;
}

void FlameFire::OnTriggerStay2D(engine::Collider2D& other) {
  if (!isFiring) return;
  GamePlayer* player = PlayerOf(other);
  if (!player) return;
  player->TakeDamage(damageToPlayer, {0, 0}, &gameObject(), player->transform().position().xy());
  isFiring = false;
}

}  // namespace game
