#pragma once

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "game/core/i_can_take_damage.hpp"
#include "game/flow/i_player_respawn_listener.hpp"

namespace engine {
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// A fire ball hanging in the level (it hurts through the level's contact damage). A shot or a
// god-mode player puts it out; any other hit only flashes its effect and sound.
class FireBall : public engine::Component, public ICanTakeDamage, public IPlayerRespawnListener {
 public:
  bool isKillByProjectile = true;  // off: nothing hurts it
  engine::TemplateRef destroyEffect;

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void TakeDamage(float damage, engine::Vec2 force, engine::GameObject* instigator,
                  engine::Vec2 hitPoint) override;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint& checkpoint, GamePlayer& player) override;
};

}  // namespace game
