#include "game/level/spring.hpp"

#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/level/level_contacts.hpp"
#include "game/player/game_player.hpp"
#include "game/player/motion_controller.hpp"
#include "game/flow/sound_fx.hpp"

namespace game {

void Spring::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void Spring::OnTriggerEnter2D(engine::Collider2D& other) {
  GamePlayer* player = PlayerOf(other);
  if (!player || !player->playerController) return;
  const engine::Vec3 here = transform().position();
  const float feet = player->playerController->raycastOrigins.bottomLeft.y;
  if (feet <= here.y + centerOffset || !player->isPlaying) return;
  if (std::fabs(player->transform().position().x - here.x) > kMaxDistanceX) return;
  if (animator) animator->SetTrigger("push");
  const engine::Handle<GamePlayer> target(player);
  Invoke(kPushDelay, [this, target] {
    PlaySoundFx(engine(), soundEffect, soundEffectVolume);
    if (GamePlayer* p = target.Get()) p->SetForce({p->velocity.x, pushUp});
  });
}

}  // namespace game
