/*
 * Relays the player's entry to a list of wired objects by calling one named operation on each,
 * then plays a sound and deactivates its own object. A target that fails is logged and does not
 * stop the ones after it.
 */
#include "game/enemies/detect_player_and_send_message.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/type_registry.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/enemies/enemy_template_kit.hpp"
#include "game/flow/sound_fx.hpp"

namespace game {

void DetectPlayerAndSendMessage::RegisterType(engine::TypeRegistry& types) {
  types.Register<DetectPlayerAndSendMessage>("DetectPlayerAndSendMessage")
      .Field("targets", &DetectPlayerAndSendMessage::targets)
      .Field("message", &DetectPlayerAndSendMessage::message)
      .Field("detectPlayerSound", &DetectPlayerAndSendMessage::detectPlayerSound)
      .Field("detectPlayerSoundVolume", &DetectPlayerAndSendMessage::detectPlayerSoundVolume);
}

void DetectPlayerAndSendMessage::BuildTemplate(engine::GameObject& root) {
  enemy_kit::ZoneBody(root);
  root.AddComponent<DetectPlayerAndSendMessage>();
}

void DetectPlayerAndSendMessage::OnTriggerEnter2D(engine::Collider2D& other) {
  // With no targets the zone returns before the sound and the switch-off, so it stays active.
  if (!PlayerOfCollider(other) || targets.empty()) return;
  const engine::FieldContext context;
  for (const auto& target : targets) {
    engine::GameObject* object = target.Get();
    // An empty handle is skipped without a log line.
    if (!object) continue;
    // Declared inside the loop so that one target's error text cannot end up in another's log
    // line.
    std::string error;
    // A target of the level's that does not answer is the level's mistake, logged here once.
    if (!engine().types().SendMessage(*object, message, {}, context, error,
                                      engine::SendMessageOptions::DontRequireReceiver))
      log().Error("DetectPlayerAndSendMessage: \"" + object->name() + "\" has no operation \"" +
                  message + "\": " + error);
  }
  PlaySoundFx(engine(), detectPlayerSound, detectPlayerSoundVolume);
  // Reached even when every call failed, so a message nobody answered is not sent again on the
  // next entry.
  gameObject().SetActive(false);
}

}  // namespace game
