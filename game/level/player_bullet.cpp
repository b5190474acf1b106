/*
 * Grants the contents of a bullet pick-up once. BeginTake decides whether the take may go ahead,
 * the rewards follow, and EndTake finishes it. The base class's Take hook and the registered
 * operation both end up in CollectBullet.
 */
#include "game/level/player_bullet.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/type_registry.hpp"
#include "game/content/level_art.hpp"
#include "game/content/template_kit.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/level/level_object_look.hpp"

namespace game {

void PlayerBullet::CollectBullet() {
  if (!BeginTake()) return;
  PlaySoundFx(engine(), "EatItem", 1);
  // Without a game manager the sound still plays and the take still finishes; only the bullets and
  // score are left out.
  if (GameManager* gm = GameManager::Instance) {
    gm->AddBullet(bulletToAdd);
    gm->AddScore(scoreToAdd);
  }
  EndTake();
}

void PlayerBullet::RegisterType(engine::TypeRegistry& types) {
  types.Register<PlayerBullet>("PlayerBullet")
      .Base<MagnetPickUp>()
      .Field("bulletToAdd", &PlayerBullet::bulletToAdd)
      .Op("CollectBullet", &PlayerBullet::CollectBullet);
}

void PlayerBullet::BuildTemplate(engine::GameObject& root) {
  PutOnItems(root);
  kit::TriggerCircle(root, 0.35f);
  auto& animator = kit::Animate(root, LevelArt::PickUp(root.engine(), "bullet_pickup"));
  kit::AnimatedSprite(root, kPickUpOrder, &animator);
  root.AddComponent<PlayerBullet>();
}

}  // namespace game
