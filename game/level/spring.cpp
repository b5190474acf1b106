/*
 * Launches a player who lands on the spring, in two stages. The trigger contact decides whether
 * the landing counts and starts the animation; a delayed call then plays the sound and sets the
 * player's speed.
 */
#include "game/level/spring.hpp"

#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/content/level_art.hpp"
#include "game/content/template_kit.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/level/level_contacts.hpp"
#include "game/level/level_object_look.hpp"
#include "game/player/game_player.hpp"
#include "game/player/motion_controller.hpp"

namespace game {

namespace {
// The spring's trigger, standing on its foot.
constexpr engine::Vec2 kTriggerSize{0.9f, 0.7f};
}  // namespace

void Spring::Awake() {
  // An animator that is already assigned is kept.
  if (!animator) animator = GetComponent<engine::Animator>();
}

void Spring::OnTriggerEnter2D(engine::Collider2D& other) {
  GamePlayer* player = PlayerOf(other);
  if (!player || !player->playerController) return;
  const engine::Vec3 here = transform().position();
  const float feet = player->playerController->raycastOrigins.bottomLeft.y;
  // Feet exactly on the line do not count. For a spring at y 2 with the default offset they must
  // be above 2.2.
  if (feet <= here.y + centerOffset || !player->isPlaying) return;
  if (std::fabs(player->transform().position().x - here.x) > kMaxDistanceX) return;
  if (animator) animator->SetTrigger("push");
  // The player may be gone when the delay ends, so the call keeps a handle and tests it instead of
  // holding a raw pointer.
  const engine::Handle<GamePlayer> target(player);
  Invoke(kPushDelay, [this, target] {
    PlaySoundFx(engine(), soundEffect, soundEffectVolume);
    // The horizontal speed is read at launch, not at contact, so changes during the delay are
    // kept.
    if (GamePlayer* p = target.Get()) p->SetForce({p->velocity.x, pushUp});
  });
}

void Spring::RegisterType(engine::TypeRegistry& types) {
  types.Register<Spring>("Spring")
      .Field("soundEffect", &Spring::soundEffect)
      .Field("soundEffectVolume", &Spring::soundEffectVolume)
      .Field("pushUp", &Spring::pushUp)
      .Field("centerOffset", &Spring::centerOffset)
      .Field("animator", &Spring::animator);
}

void Spring::BuildTemplate(engine::GameObject& root) {
  PutOnItems(root);
  kit::TriggerBox(root, kTriggerSize, {0, kTriggerSize.y / 2});
  auto& animator = kit::Animate(root, LevelArt::Spring(root.engine()));
  kit::AnimatedSprite(root, kMarkerOrder, &animator);
  root.AddComponent<Spring>();
}

}  // namespace game
