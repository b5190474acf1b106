#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/flow/i_player_respawn_listener.hpp"

namespace engine {
class Collider2D;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// The arena's gate: when the player enters this zone the gate (`bossGate`, a solid object
// standing below where it shuts) rises moveHeight units behind him, moveSpeed units a frame
// whatever the frame rate. When he comes back at this zone's check point the gate drops back
// at once (with isRespawnCheckPoint).
class CloseGateBoss : public engine::Component, public IPlayerRespawnListener {
 public:
  engine::Handle<engine::GameObject> bossGate;
  bool isRespawnCheckPoint = true;
  float moveHeight = 12;
  float moveSpeed = 0.5f;  // units a frame
  bool close = false;      // closing or closed
  engine::Vec2 startPosition{}, targetPostion{};

  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint& checkpoint, GamePlayer& player) override;
};

}  // namespace game
