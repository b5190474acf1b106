/*
 * Makes a fish that any hit removes, whatever the damage. The hit only deactivates the object
 * instead of destroying it, so the respawn callback can put the same fish back where Start found
 * it.
 */
#include "game/enemies/monster_fish.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/enemies/enemy_template_kit.hpp"
#include "game/flow/sound_fx.hpp"

namespace game {

namespace {
constexpr engine::Vec2 kBodySize{0.9f, 0.5f};
}  // namespace

void MonsterFish::RegisterType(engine::TypeRegistry& types) {
  types.Register<MonsterFish>("MonsterFish")
      .Field("deadSound", &MonsterFish::deadSound)
      .Field("deadSoundVolume", &MonsterFish::deadSoundVolume)
      .Field("destroyEffect", &MonsterFish::destroyEffect)
      .Field("oldPosition", &MonsterFish::oldPosition);
}

void MonsterFish::BuildTemplate(engine::GameObject& root) {
  enemy_kit::HurtingBody(root, kBodySize);
  enemy_kit::MonsterPicture(root, "fish", "move");
  root.AddComponent<MonsterFish>();
}

void MonsterFish::Start() {
  // Without this the respawn would move the fish to the world's origin, the field's default.
  oldPosition = transform().position();
}

void MonsterFish::TakeDamage(float /*damage*/, engine::Vec2 /*force*/,
                             engine::GameObject* /*instigator*/, engine::Vec2 /*hitPoint*/) {
  const engine::Vec3 at = transform().position();
  SpawnEffectAt(engine(), destroyEffect, {at.x, at.y}, transform().rotation());
  PlaySoundFx(engine(), deadSound, deadSoundVolume);
  // Comes last, after the effect has taken the fish's position and rotation.
  gameObject().SetActive(false);
}

void MonsterFish::OnPlayerRespawnInThisCheckPoint(CheckPoint& /*checkpoint*/,
                                                  GamePlayer& /*player*/) {
  // Moved while still inactive, so the fish does not reappear for a moment where it was hit.
  transform().SetPosition(oldPosition);
  gameObject().SetActive(true);
}

}  // namespace game
