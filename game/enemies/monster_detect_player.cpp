/*
 * Passes the player's entry on to one linked fish and then removes the zone. The template leaves
 * monster empty, so it has to be linked afterwards; an unlinked zone is used up without a leap.
 */
#include "game/enemies/monster_detect_player.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/enemies/enemy_template_kit.hpp"
#include "game/enemies/monster_fish_attack.hpp"

namespace game {

void MonsterDetectPlayer::RegisterType(engine::TypeRegistry& types) {
  types.Register<MonsterDetectPlayer>("MonsterDetectPlayer")
      .Field("monster", &MonsterDetectPlayer::monster);
}

void MonsterDetectPlayer::BuildTemplate(engine::GameObject& root) {
  enemy_kit::ZoneBody(root);
  root.AddComponent<MonsterDetectPlayer>();
}

void MonsterDetectPlayer::OnTriggerEnter2D(engine::Collider2D& other) {
  // A second touch before the object is gone would turn the fish twice.
  if (!other.gameObject().CompareTag("Player") || gameObject().IsBeingDestroyed()) return;
  if (MonsterFishAttack* fish = monster.Get()) fish->Attack();
  engine().Destroy(gameObject());
}

}  // namespace game
