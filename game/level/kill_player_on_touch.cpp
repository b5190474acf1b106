#include "game/level/kill_player_on_touch.hpp"

#include "engine/physics/collider_2d.hpp"
#include "game/core/i_can_take_damage.hpp"
#include "game/level/level_contacts.hpp"
#include "game/player/game_player.hpp"

namespace game {

void KillPlayerOnTouch::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& object = other.gameObject();
  if (killAnything) {
    object.SetActive(false);
  } else if (GamePlayer* player = PlayerOf(other)) {
    if (player->isPlaying && !player->godMode)
      player->TakeDamage(1, {0, 0}, &gameObject(), player->transform().position().xy());
  } else if (killEnemies && object.GetComponent<ICanTakeDamage>()) {
    object.SetActive(false);
  }
}

}  // namespace game
