#pragma once

#include <vector>

#include "engine/core/delayed_calls.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/flow/i_player_respawn_listener.hpp"
#include "game/level/passenger_movement.hpp"
#include "game/player/raycast_controller.hpp"

namespace engine {
class Animator;
class GameObject;
class TypeRegistry;
}  // namespace engine

namespace game {

// A plank that crumbles once stepped on: the first rider starts its "Disappear" animation, and
// `appearTime` + 0.5 s later it is gone, whether the rider stayed or jumped off at once. It is
// back when the player respawns at its check point (with `isRespawnCheckPoint`). It carries
// nobody: it only holds still until it goes.
class DisappearPlatformController : public RaycastController, public IPlayerRespawnListener {
 public:
  std::uint32_t passengerMask = 0;
  float appearTime = 3;             // seconds of crumbling, less the last half second
  bool isRespawnCheckPoint = true;  // back at a respawn at its check point
  bool hasDisappear = false;
  engine::Handle<engine::Animator> platformAnimator;  // the same object's
  engine::Vec3 startPosition{};
  std::vector<engine::Transform*> passengerMovement;  // riders found this frame

 private:
  engine::DelayedCallId vanish_{};  // the pending end of the crumbling

 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  void Start() override;
  void Update() override;
  void OnPlayerRespawnInThisCheckPoint(CheckPoint& checkpoint, GamePlayer& player) override;
};

}  // namespace game
