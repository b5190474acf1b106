/*
 * Drifts the texture of the sprite renderer that Awake finds on the same object.
 */
#include "game/screens/image_scrolling.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace game {

void ImageScrolling::Awake() {
  imageRenderer = GetComponent<engine::SpriteRenderer>();
}

void ImageScrolling::Update() {
  if (!imageRenderer) return;
  engine::Material& material = imageRenderer->material();
  // Multiplied and wrapped in double before the cast, so the fraction stays fine after long play:
  // speed 0.1 at 25 s gives 2.5, so 0.5.
  const float x = static_cast<float>(std::fmod(static_cast<double>(speed) * time().time, 1.0));
  material.mainTextureOffset = {x, material.mainTextureOffset.y};
}

void ImageScrolling::RegisterType(engine::TypeRegistry& types) {
  types.Register<ImageScrolling>("ImageScrolling").Field("speed", &ImageScrolling::speed);
}

}  // namespace game
