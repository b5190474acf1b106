/*
 * Builds three short-lived effects that differ only in art, animation and lifetime. Each builder
 * hands these to Burst, which sets the layer, attaches the picture and schedules the object's
 * removal.
 */
#include "game/player/player_effect_template.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/physics_layers.hpp"
#include "game/content/template_kit.hpp"

namespace game {

namespace {

constexpr int kEffectOrder = 20;  // over everything in the world
// Each plays its frames once: 6 at 18 a second, 5 at 18, 5 at 20.
constexpr float kJumpFogTime = 6.0f / 18;
constexpr float kHurtTime = 5.0f / 18;
// 0.25 s. The float operand matters: 5 / 20 in integers would be 0. A change to the art's frame
// count or rate needs the same change here.
constexpr float kBulletHitTime = 5.0f / 20;

void Burst(engine::GameObject& o, const char* art, const char* animation, float seconds) {
  o.SetLayer(engine::LayerFromName("Effects"));
  kit::Picture(o, art, animation, kEffectOrder);
  o.engine().Destroy(o, seconds);
}

}  // namespace

void BuildJumpFogTemplate(engine::GameObject& root) {
  Burst(root, "fx_jumpfog", "puff", kJumpFogTime);
}

void BuildPlayerHurtTemplate(engine::GameObject& root) {
  Burst(root, "fx_hurt", "burst", kHurtTime);
}

void BuildBulletHitTemplate(engine::GameObject& root) {
  Burst(root, "bullet_hit", "burst", kBulletHitTime);
}

}  // namespace game
