#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class GameObject;
class Image;
class TypeRegistry;
}  // namespace engine

namespace game {

class GamePlayer;

// The player's health on the HUD: a bar filled by the share of health left (the HealthAmount
// model) or three hearts lit by the hits left (HitToKill).
class PlayerHealthBar : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  engine::Handle<engine::Image> foregroundSprite;
  engine::Handle<GamePlayer> player;
  engine::Handle<engine::GameObject> point1;
  engine::Handle<engine::GameObject> point2;
  engine::Handle<engine::GameObject> point3;

  // Finds the player.
  void Start() override;
  // Shows the health now (nothing while the game is paused).
  void Update() override;

 private:
  // Lights or dims one heart through its sprite swapper.
  void SetPoint(const engine::Handle<engine::GameObject>& point, bool on);

  bool reportedMissingSwapper_ = false;  // a heart without its swapper is reported once
};

}  // namespace game
