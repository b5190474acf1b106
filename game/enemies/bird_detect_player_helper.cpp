/*
 * Turns the player's entry into a trigger zone into the chase flag of one linked bird;
 * BirdNormal::LateUpdate then does the flying.
 */
#include "game/enemies/bird_detect_player_helper.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "game/enemies/bird_normal.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/enemies/enemy_template_kit.hpp"

namespace game {

void BirdDetectPlayerHelper::RegisterType(engine::TypeRegistry& types) {
  types.Register<BirdDetectPlayerHelper>("BirdDetectPlayerHelper")
      .Field("bird", &BirdDetectPlayerHelper::bird);
}

void BirdDetectPlayerHelper::BuildTemplate(engine::GameObject& root) {
  enemy_kit::ZoneBody(root);
  root.AddComponent<BirdDetectPlayerHelper>();
}

// Acts only on entry, so after a respawn clears isChasing the player must enter again. An unset
// bird handle is ignored.
void BirdDetectPlayerHelper::OnTriggerEnter2D(engine::Collider2D& other) {
  if (!PlayerOfCollider(other)) return;
  BirdNormal* b = bird.Get();
  if (b && !b->isDead && b->chasePlayer) b->isChasing = true;
}

}  // namespace game
