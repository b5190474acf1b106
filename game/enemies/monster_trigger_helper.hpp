#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "game/flow/i_player_respawn_listener.hpp"

namespace engine {
class Collider2D;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// Keeps a group of monsters switched off until the player walks into its zone; switched off
// again (0.1 s after) at its first activation and whenever the player respawns at its check
// point.
class MonsterTriggerHelper : public engine::Component, public IPlayerRespawnListener {
 public:
  std::vector<engine::Handle<engine::GameObject>> monsters;  // empty entries are skipped

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint& checkpoint, GamePlayer& player) override;

 private:
  void SwitchOffSoon();
  void SetMonstersActive(bool active);
};

}  // namespace game
