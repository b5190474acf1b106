#include "game/player/player_bullet_template.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/physics_layers.hpp"
#include "game/content/template_kit.hpp"
#include "game/player/player_template_paths.hpp"
#include "game/player/projectile_normal.hpp"

namespace game {

namespace {
constexpr float kRadius = 0.15f;
constexpr float kSpeed = 14;
constexpr float kTimeToLive = 1.2f;  // about 17 units: a screen and a half
constexpr int kOrder = 15;           // drawn with the player
}  // namespace

// The straight shot serves the enemies too (the hedgehog's spine), so each shot's template
// sets what makes it that shot.
void BuildPlayerBulletTemplate(engine::GameObject& root) {
  root.SetLayer(engine::LayerFromName("Projectile"));
  kit::TriggerCircle(root, kRadius);
  auto& shot = root.AddComponent<ProjectileNormal>();
  shot.speed = kSpeed;
  shot.LayerCollision = engine::LayerMask({"Enemies", "Platform", "Wall", "Projectile"});
  shot.timeToLive = kTimeToLive;
  shot.destroyEffect = {PlayerTemplatePaths::kBulletHit};
  shot.hitSound = "BulletHit";
  shot.missSound = "BulletMiss";
  kit::Picture(root, "bullet", "fly", kOrder);
}

}  // namespace game
