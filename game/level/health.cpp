/*
 * Heals the player on touch, then hides the pick-up instead of destroying it, so that the respawn
 * callback can bring the same object back by making it active again.
 */
#include "game/level/health.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "game/content/level_art.hpp"
#include "game/content/template_kit.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/level/level_contacts.hpp"
#include "game/level/level_object_look.hpp"
#include "game/player/game_player.hpp"

namespace game {

void Health::OnTriggerEnter2D(engine::Collider2D& other) {
  GamePlayer* player = PlayerOf(other);
  if (!player) return;
  // No result is checked, so the pick-up is used up whatever the player's health was.
  player->AddHealth(healthToAdd, &gameObject());
  // Goes under the pick-up's parent, not under the pick-up: as a child it would disappear with it
  // when the object is made inactive below.
  SpawnTemplate(engine(), eatEffect, transform().position().xy(), transform().parent());
  PlaySoundFx(engine(), "CollectLife", 1);
  gameObject().SetActive(false);
}

void Health::OnPlayerRespawnInThisCheckPoint(CheckPoint& /*checkpoint*/, GamePlayer& /*player*/) {
  if (isRespawnCheckPoint) gameObject().SetActive(true);
}

void Health::RegisterType(engine::TypeRegistry& types) {
  types.Register<Health>("Health")
      .Field("healthToAdd", &Health::healthToAdd)
      .Field("eatEffect", &Health::eatEffect)
      .Field("isRespawnCheckPoint", &Health::isRespawnCheckPoint);
}

void Health::BuildTemplate(engine::GameObject& root) {
  PutOnItems(root);
  kit::TriggerCircle(root, 0.4f);
  auto& animator = kit::Animate(root, LevelArt::Plain(root.engine(), "health"));
  kit::AnimatedSprite(root, kPickUpOrder, &animator);
  root.AddComponent<Health>();
}

}  // namespace game
