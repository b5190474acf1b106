#include "game/enemies/bird_detect_player_helper.hpp"

#include "game/enemies/bird_normal.hpp"
#include "game/enemies/enemy_contacts.hpp"

namespace game {

void BirdDetectPlayerHelper::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!PlayerOfCollider(other)) return;
  BirdNormal* b = bird.Get();
  if (b && !b->isDead && b->chasePlayer) b->isChasing = true;
}

}  // namespace game
