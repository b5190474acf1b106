/*
 * Runs the fade in steps: Start resets the clock and the tint, Update advances the clock and works
 * out the tint, and LateUpdate draws it. Update also destroys the object once the clock has passed
 * the duration.
 */
#include "game/utils/screen_fade_in_effect.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/render/render_module.hpp"
#include "engine/render/texture.hpp"

namespace game {

void ScreenFadeInEffect::Start() {
  currentTime = 0;
  colorLerp = color;
  if (!whiteTexture) whiteTexture = engine::Texture::Solid(engine::Color::White());
}

void ScreenFadeInEffect::Update() {
  currentTime += engine::Component::time().deltaTime;
  // A zero or negative duration counts as finished, which also avoids a division by zero. With
  // time 2 and currentTime 0.5, t is 0.25 and three quarters of the colour is kept.
  const float t = time > 0 ? std::clamp(currentTime / time, 0.0f, 1.0f) : 1.0f;
  const float keep = 1 - t;
  colorLerp = {color.r * keep, color.g * keep, color.b * keep, color.a * keep};
  if (currentTime > time) engine().Destroy(gameObject());
}

void ScreenFadeInEffect::LateUpdate() {
  // Skips the draw in the frame where Update has ended the fade.
  if (gameObject().IsBeingDestroyed()) return;
  if (auto* render = engine().Module<engine::RenderModule>())
    render->DrawFullScreenTexture(whiteTexture, colorLerp);
}

void ScreenFadeInEffect::RegisterType(engine::TypeRegistry& types) {
  types.Register<ScreenFadeInEffect>("ScreenFadeInEffect")
      .Field("color", &ScreenFadeInEffect::color)
      .Field("time", &ScreenFadeInEffect::time)
      .Field("currentTime", &ScreenFadeInEffect::currentTime)
      .Field("colorLerp", &ScreenFadeInEffect::colorLerp);
}

void ScreenFadeInEffect::BuildTemplate(engine::GameObject& root) {
  root.AddComponent<ScreenFadeInEffect>();
}

}  // namespace game
