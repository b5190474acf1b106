/*
 * Decides what happens to an object entering the zone by a fixed precedence: killAnything, then
 * the player, then killEnemies, with one branch at most for each contact. Removing means making
 * the object inactive.
 */
#include "game/level/kill_player_on_touch.hpp"

#include "engine/core/type_registry.hpp"
#include "engine/physics/collider_2d.hpp"
#include "game/content/template_kit.hpp"
#include "game/core/i_can_take_damage.hpp"
#include "game/level/level_contacts.hpp"
#include "game/level/level_object_look.hpp"
#include "game/player/game_player.hpp"

namespace game {

namespace {
constexpr engine::Vec2 kZoneSize{1, 0.5f};
}  // namespace

void KillPlayerOnTouch::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& object = other.gameObject();
  // Tested first, so with killAnything the player too is switched off, without TakeDamage and
  // whatever his godMode.
  if (killAnything) {
    object.SetActive(false);
  } else if (GamePlayer* player = PlayerOf(other)) {
    // A player who is shielded or not playing still ends in this branch, so killEnemies does not
    // get to remove him.
    if (player->isPlaying && !player->godMode)
      player->TakeDamage(1, {0, 0}, &gameObject(), player->transform().position().xy());
  } else if (killEnemies && object.GetComponent<ICanTakeDamage>()) {
    object.SetActive(false);
  }
}

void KillPlayerOnTouch::RegisterType(engine::TypeRegistry& types) {
  types.Register<KillPlayerOnTouch>("KillPlayerOnTouch")
      .Field("killEnemies", &KillPlayerOnTouch::killEnemies)
      .Field("killAnything", &KillPlayerOnTouch::killAnything)
      .Field("killPlayer", &KillPlayerOnTouch::killPlayer);
}

void KillPlayerOnTouch::BuildTemplate(engine::GameObject& root) {
  PutOnItems(root);
  kit::TriggerBox(root, kZoneSize);
  root.AddComponent<KillPlayerOnTouch>();
}

}  // namespace game
