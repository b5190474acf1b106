#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/math.hpp"
#include "game/core/i_can_take_damage.hpp"
#include "game/flow/i_player_respawn_listener.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// The passive fish: swims as its level moves it, vanishes with an effect when hit (no score),
// and is back at its start after a respawn.
class MonsterFish : public engine::Component, public ICanTakeDamage, public IPlayerRespawnListener {
 public:
  std::string deadSound = "KillMonster";
  float deadSoundVolume = 0.5f;
  engine::TemplateRef destroyEffect;
  engine::Vec3 oldPosition{};

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void Start() override;
  void TakeDamage(float damage, engine::Vec2 force, engine::GameObject* instigator,
                  engine::Vec2 hitPoint) override;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint& checkpoint, GamePlayer& player) override;
};

}  // namespace game
