#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class GameObject;
class SpriteRenderer;
class TypeRegistry;
}  // namespace engine

namespace game {

// The parallax background of a level: up to four repeating layers whose texture scrolls by how
// far the followed object (the main camera unless set) has moved since the start, each at its
// own speed. Still while the game is paused.
class GameBackgroundController : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  engine::Handle<engine::SpriteRenderer> background;
  engine::Handle<engine::SpriteRenderer> midground;
  engine::Handle<engine::SpriteRenderer> foreground;
  engine::Handle<engine::SpriteRenderer> top;
  float speedBackground = 0;
  float speedMidground = 0;
  float speedForeground = 0;
  float speedTop = 0;
  engine::Handle<engine::GameObject> target;  // followed; the main camera when not set
  float startPosX = 0;

  // The texture offset of a layer moving at `speed` after the target moved `distance`: the
  // fractional part, keeping its sign as the picture wraps either way.
  static float OffsetFor(float distance, float speed);
  // Sets the layer's texture offset x for `distance`, keeping its y.
  static void Scroll(engine::SpriteRenderer& layer, float distance, float speed);

  void Start() override;
  void Update() override;
};

}  // namespace game
