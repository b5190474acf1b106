#pragma once

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "game/flow/i_player_respawn_listener.hpp"
#include "game/level/eat_effect_template.hpp"

namespace engine {
class Collider2D;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// A health pick-up. Touched by the player: health as GamePlayer::AddHealth gives it (one hit up
// to 3, or healthToAdd up to maxHealth), its effect, the sound "CollectLife", and it hides.
// Comes back when the player returns to its check point (unless isRespawnCheckPoint is off).
class Health : public engine::Component, public IPlayerRespawnListener {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  int healthToAdd = 1;
  engine::TemplateRef eatEffect{kEatEffectPath};
  bool isRespawnCheckPoint = true;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint& checkpoint, GamePlayer& player) override;
};

}  // namespace game
