/*
 * Turns an entry into the zone into a sound and a change of body type on the wired spider, after
 * which the physics engine moves it.
 */
#include "game/enemies/detect_monster_falling.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "game/enemies/enemy_template_kit.hpp"
#include "game/flow/sound_fx.hpp"

namespace game {

void DetectMonsterFalling::RegisterType(engine::TypeRegistry& types) {
  types.Register<DetectMonsterFalling>("DetectMonsterFalling")
      .Field("detectSound", &DetectMonsterFalling::detectSound)
      .Field("detectSoundVolume", &DetectMonsterFalling::detectSoundVolume)
      .Field("monsterSpider", &DetectMonsterFalling::monsterSpider);
}

void DetectMonsterFalling::BuildTemplate(engine::GameObject& root) {
  enemy_kit::ZoneBody(root);
  root.AddComponent<DetectMonsterFalling>();
}

void DetectMonsterFalling::OnTriggerEnter2D(engine::Collider2D& other) {
  // Goes by the tag, not by a GamePlayer component as the gate zone does, so an object tagged
  // "Player" is enough.
  if (!other.gameObject().CompareTag("Player")) return;
  // Plays on every entry, even when the spider's handle is empty; that only skips the drop.
  PlaySoundFx(engine(), detectSound, detectSoundVolume);
  if (engine::Rigidbody2D* spider = monsterSpider.Get())
    spider->SetBodyType(engine::RigidbodyType2D::Dynamic);
}

}  // namespace game
