#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class GameObject;
class SpriteRenderer;
class TypeRegistry;
}  // namespace engine

namespace game {

// The three-layer parallax of a level background: each set layer's texture scrolls with the
// followed object's (the main camera's unless set) distance from its start, at its own speed.
// Still while the game is paused.
class BackGroundController : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  engine::Handle<engine::SpriteRenderer> Background;
  float speedBG = 0;
  engine::Handle<engine::SpriteRenderer> Midground;
  float speedMG = 0;
  engine::Handle<engine::SpriteRenderer> Forceground;
  float speedFG = 0;
  engine::Handle<engine::GameObject> target;  // followed; the main camera when not set
  float startPosX = 0;

  void Start() override;
  void Update() override;
};

}  // namespace game
