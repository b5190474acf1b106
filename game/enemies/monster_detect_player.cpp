#include "game/enemies/monster_detect_player.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/enemies/monster_fish_attack.hpp"

namespace game {

void MonsterDetectPlayer::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!other.gameObject().CompareTag("Player") || gameObject().IsBeingDestroyed()) return;
  if (MonsterFishAttack* fish = monster.Get()) fish->Attack();
  engine().Destroy(gameObject());
}

}  // namespace game
