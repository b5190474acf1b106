#pragma once

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace engine {
class SpriteRenderer;
class TypeRegistry;
}  // namespace engine

namespace game {

// A picture that drifts on its own (clouds): its renderer's texture offset x follows the game
// time at `speed` pictures a second, wrapping round.
class ImageScrolling : public engine::Component {
 public:
  static void RegisterType(engine::TypeRegistry& types);

  float speed = 0;
  engine::Handle<engine::SpriteRenderer> imageRenderer;

  void Awake() override;
  void Update() override;
};

}  // namespace game
