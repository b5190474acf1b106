#include "game/level/eat_effect_template.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/physics_layers.hpp"
#include "game/content/level_art.hpp"
#include "game/content/template_kit.hpp"
#include "game/level/effect_lifetime.hpp"
#include "game/level/level_object_look.hpp"

namespace game {

namespace {
// The length of the "fx_eat" animation.
constexpr float kEatEffectSeconds = 0.4f;
}  // namespace

void BuildEatEffectTemplate(engine::GameObject& root) {
  root.SetLayer(engine::LayerFromName("Effects"));
  auto& animator = kit::Animate(root, LevelArt::Plain(root.engine(), "fx_eat"));
  kit::AnimatedSprite(root, kEffectOrder, &animator);
  // The lifetime is the effect's, not EffectLifetime's own default: it lasts its animation.
  root.AddComponent<EffectLifetime>().lifeTime = kEatEffectSeconds;
}

}  // namespace game
