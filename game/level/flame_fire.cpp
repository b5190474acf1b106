/*
 * Drives a flame that burns in bursts and hurts the player who stands in it. Start waits out
 * startDelay and then launches BurstCycle, an endless routine that calls Fire at a fixed interval.
 * isFiring links the timing to the contacts: Fire sets it, and either Stopped or the first hit
 * clears it.
 */
#include "game/level/flame_fire.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/content/level_art.hpp"
#include "game/content/template_kit.hpp"
#include "game/level/level_contacts.hpp"
#include "game/level/level_object_look.hpp"
#include "game/player/game_player.hpp"

namespace game {

namespace {
// The flame's trigger, standing on the burner.
constexpr engine::Vec2 kFlameSize{0.6f, 1.9f};
}  // namespace

void FlameFire::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void FlameFire::Start() {
  Invoke(startDelay, [this] { StartCoroutine(BurstCycle()); });
}

engine::Routine FlameFire::BurstCycle() {
  for (;;) {
    // The wait comes before the burst, so the first one is at startDelay plus fireRate: with the
    // defaults at 4 seconds, then at 7, 10 and so on.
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
  // This callback repeats while the player stays inside, so the flag is cleared to end the damage
  // until the next Fire, even if the animation is still playing.
  isFiring = false;
}

void FlameFire::RegisterType(engine::TypeRegistry& types) {
  types.Register<FlameFire>("FlameFire")
      .Field("fireRate", &FlameFire::fireRate)
      .Field("damageToPlayer", &FlameFire::damageToPlayer)
      .Field("startDelay", &FlameFire::startDelay)
      .Field("animator", &FlameFire::animator)
      .Field("isFiring", &FlameFire::isFiring)
      .Op("Fire", &FlameFire::Fire)
      .Op("Stopped", &FlameFire::Stopped);
}

void FlameFire::BuildTemplate(engine::GameObject& root) {
  PutOnItems(root);
  // Raised by half its height, the box spans 0 to 1.9 above the object's origin.
  kit::TriggerBox(root, kFlameSize, {0, kFlameSize.y / 2});
  auto& animator = kit::Animate(root, LevelArt::Flame(root.engine()));
  kit::AnimatedSprite(root, kMarkerOrder, &animator);
  root.AddComponent<FlameFire>();
}

}  // namespace game
