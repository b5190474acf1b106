#pragma once

#include "engine/core/component.hpp"
#include "game/core/user_guide_type.hpp"
#include "game/flow/i_player_respawn_listener.hpp"

namespace engine {
class Collider2D;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// A tutorial trigger: the first time the player walks into it, the in-game menu opens the guide
// of its kind (the player's input is ignored while it shows). The shooting guide waits until the
// player has bullets. Shows again after a return to its check point (unless isRespawnCheckPoint
// is off).
class GameUserGuide : public engine::Component, public IPlayerRespawnListener {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  UserGuideType guideType = UserGuideType::Jump;
  bool hasShowGuide = false;
  bool isRespawnCheckPoint = true;

  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint& checkpoint, GamePlayer& player) override;
};

}  // namespace game
