/*
 * Pays a taken gold into the GameManager and changes its look when golds count double. Payment and
 * look both read watchStartBoosterAd at the moment they need it, so golds already lying in the
 * level follow the mode. The magnet's flight belongs to the base class, whose Start and LateUpdate
 * run first here, and a take is enclosed by BeginTake and EndTake.
 */
#include "game/level/gold.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/type_registry.hpp"
#include "game/content/art_sprite.hpp"
#include "game/content/level_art.hpp"
#include "game/content/template_kit.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/level/level_object_look.hpp"

namespace game {

void Gold::Start() {
  MagnetPickUp::Start();
  if (NormalSprite) NormalSprite->SetActive(true);
  if (DoubleSprete) DoubleSprete->SetActive(false);
}

void Gold::LateUpdate() {
  MagnetPickUp::LateUpdate();
  // Checked each frame, but the switch happens once: when the double look is active the last test
  // fails.
  if (GameManager::Instance && GameManager::Instance->watchStartBoosterAd && DoubleSprete &&
      !DoubleSprete->activeSelf()) {
    DoubleSprete->SetActive(true);
    if (NormalSprite) NormalSprite->SetActive(false);
  }
}

void Gold::CollectedCoin() {
  if (!BeginTake()) return;
  PlaySoundFx(engine(), "CollectCoin", 1);
  if (GameManager* gm = GameManager::Instance) {
    // With goldToAdd 1 this pays 2 in double mode; the score below stays the same.
    gm->AddGolds(gm->watchStartBoosterAd ? goldToAdd * 2 : goldToAdd);
    gm->AddScore(scoreToAdd);
  }
  EndTake();
}

void Gold::RegisterType(engine::TypeRegistry& types) {
  types.Register<Gold>("Gold")
      .Base<MagnetPickUp>()
      .Field("goldToAdd", &Gold::goldToAdd)
      .Field("NormalSprite", &Gold::NormalSprite)
      .Field("DoubleSprete", &Gold::DoubleSprete)
      .Op("CollectedCoin", &Gold::CollectedCoin);
}

void Gold::BuildTemplate(engine::GameObject& root) {
  PutOnItems(root);
  kit::TriggerCircle(root, 0.3f);
  auto& animator = kit::Animate(root, LevelArt::PickUp(root.engine(), "gold"));
  auto& gold = root.AddComponent<Gold>();
  engine::GameObject& normal = kit::Child(root, "NormalSprite");
  kit::AnimatedSprite(normal, kPickUpOrder, &animator);
  engine::GameObject& doubled = kit::Child(root, "DoubleSprete");
  kit::AnimatedSprite(doubled, kPickUpOrder, &animator);
  auto* art = doubled.GetComponent<ArtSprite>();
  art->replaceFrom = "#gold/idle";
  art->replaceWith = "#gold_double/idle";
  // Hidden from the start, so the two looks do not overlap before Start runs.
  doubled.SetActive(false);
  gold.NormalSprite = &normal;
  gold.DoubleSprete = &doubled;
}

}  // namespace game
