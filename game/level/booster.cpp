/*
 * Runs a pick-up from waking to being taken and coming back. Awake chooses its animation, Start
 * adds its score to the game manager's total, and the trigger callback gives the player the
 * benefit, spawns the effect, plays the sound and hides the object. Hiding it instead of
 * destroying it is what lets the respawn callback bring the same booster back.
 */
#include "game/level/booster.hpp"

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "game/content/art_animations.hpp"
#include "game/content/template_kit.hpp"
#include "game/core/game_config.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/level/level_contacts.hpp"
#include "game/level/level_object_look.hpp"
#include "game/player/game_player.hpp"

namespace game {

void Booster::Awake() {
  auto* animator = GetComponent<engine::Animator>();
  // A controller that is already set wins over the one chosen by kind.
  if (!animator || animator->controller()) return;
  switch (boosterType) {
    case BoosterType::Shield:
    case BoosterType::RunShoes:
    case BoosterType::Magnetic:
    case BoosterType::BulletPack:
    case BoosterType::HealthPack:
      // The enum's name completes the controller's name, so renaming a kind means renaming its
      // animation as well.
      animator->SetController(engine().ModuleOrCreate<ArtAnimations>().Controller(
          "booster_" + std::string(engine::EnumName(boosterType))));
      break;
    default:  // no art of its own: it looks like a shield
      animator->SetController(
          engine().ModuleOrCreate<ArtAnimations>().Controller("booster_Shield"));
      break;
  }
}

void Booster::Start() {
  if (GameManager* gm = GameManager::Instance) gm->currentGameTotalScores += scoreToAdd;
}

void Booster::OnTriggerEnter2D(engine::Collider2D& other) {
  GamePlayer* player = PlayerOf(other);
  if (!player) return;
  switch (boosterType) {
    case BoosterType::Shield:
      player->EatShieldBooster();
      break;
    case BoosterType::RunShoes:
      player->EatRunShoesBooster();
      break;
    case BoosterType::Magnetic:
      // Assigned, not added: a second magnet restarts the time instead of lengthening it.
      player->magneticTime = GameConfig::magneticTime;
      break;
    default:
      break;
  }
  // Spawned under the booster's parent and not under the booster itself, so hiding the booster
  // below does not hide the effect with it.
  SpawnTemplate(engine(), eatEffect, transform().position().xy(), transform().parent());
  PlaySoundFx(engine(), "CollectLife", 1);
  gameObject().SetActive(false);
}

void Booster::OnPlayerRespawnInThisCheckPoint(CheckPoint& /*checkpoint*/, GamePlayer& /*player*/) {
  if (isRespawnCheckPoint) gameObject().SetActive(true);
}

void Booster::RegisterType(engine::TypeRegistry& types) {
  types.Register<Booster>("Booster")
      .Field("scoreToAdd", &Booster::scoreToAdd)
      .Field("eatEffect", &Booster::eatEffect)
      .Field("isRespawnCheckPoint", &Booster::isRespawnCheckPoint)
      .Field("boosterType", &Booster::boosterType);
}

void Booster::BuildTemplate(engine::GameObject& root) {
  PutOnItems(root);
  kit::TriggerCircle(root, 0.4f);
  auto& animator = kit::Animate(root, nullptr);  // the look of its kind is chosen when it wakes
  kit::AnimatedSprite(root, kPickUpOrder, &animator);
  root.AddComponent<Booster>();
}

}  // namespace game
