#pragma once

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "game/core/booster_type.hpp"
#include "game/flow/i_player_respawn_listener.hpp"
#include "game/level/eat_effect_template.hpp"

namespace engine {
class Collider2D;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// A booster lying in the level. Touched by the player: a shield, run shoes or the magnet (other
// kinds give nothing but are used up the same), its effect, the sound "CollectLife", and it
// hides. Its score counts towards the level's attainable score but is not paid when taken.
// Comes back when the player returns to its check point (unless isRespawnCheckPoint is off).
class Booster : public engine::Component, public IPlayerRespawnListener {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  int scoreToAdd = 50;
  engine::TemplateRef eatEffect{kEatEffectPath};  // spawned where it was taken
  bool isRespawnCheckPoint = true;
  BoosterType boosterType = BoosterType::Shield;

  // Shows the look of its kind when the template left the look open.
  void Awake() override;
  // Adds its score to the level's attainable score.
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint& checkpoint, GamePlayer& player) override;
};

}  // namespace game
