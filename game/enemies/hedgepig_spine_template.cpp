/*
 * Builds the hedgehog's shot: a small trigger box on the projectile layer, moved by
 * ProjectileNormal, with a flying picture on top.
 */
#include "game/enemies/hedgepig_spine_template.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/physics_layers.hpp"
#include "game/content/template_kit.hpp"
#include "game/enemies/enemy_template_kit.hpp"
#include "game/player/projectile_normal.hpp"

namespace game {

namespace {
constexpr engine::Vec2 kSize{0.4f, 0.2f};
constexpr float kSpeed = 6;
}  // namespace

// The spine flies left as drawn; the hedgehog's facing turns it.
void BuildHedgepigSpineTemplate(engine::GameObject& root) {
  root.SetLayer(engine::LayerFromName("Projectile"));
  kit::TriggerBox(root, kSize);
  auto& shot = root.AddComponent<ProjectileNormal>();
  shot.speed = kSpeed;
  // The mask names the player and platforms only; the "Enemies" layer of the walkers is left out.
  shot.LayerCollision = engine::LayerMask({"Player", "Platform"});
  shot.hitSound = "EnemyShotHit";
  shot.missSound = "EnemyShotMiss";
  enemy_kit::MonsterPicture(root, "hedgepig_spine", "fly");
}

}  // namespace game
