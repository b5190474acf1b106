#include "game/enemies/monster_fish.hpp"

#include "engine/core/game_object.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/flow/sound_fx.hpp"

namespace game {

void MonsterFish::Start() {
  oldPosition = transform().position();
}

void MonsterFish::TakeDamage(float /*damage*/, engine::Vec2 /*force*/,
                             engine::GameObject* /*instigator*/, engine::Vec2 /*hitPoint*/) {
  const engine::Vec3 at = transform().position();
  SpawnEffectAt(engine(), destroyEffect, {at.x, at.y}, transform().rotation());
  PlaySoundFx(engine(), deadSound, deadSoundVolume);
  gameObject().SetActive(false);
}

void MonsterFish::OnPlayerRespawnInThisCheckPoint(CheckPoint& /*checkpoint*/,
                                                  GamePlayer& /*player*/) {
  transform().SetPosition(oldPosition);
  gameObject().SetActive(true);
}

}  // namespace game
