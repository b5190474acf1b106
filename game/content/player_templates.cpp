#include "game/content/player_templates.hpp"

#include <memory>
#include <string>
#include <utility>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/content/art_skeletons.hpp"
#include "game/content/skeleton_art_sprite.hpp"
#include "game/player/game_player.hpp"
#include "game/player/make_ghost.hpp"
#include "game/player/motion_controller.hpp"
#include "game/player/projectile_attack.hpp"
#include "game/player/projectile_normal.hpp"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;
using Paths = PlayerTemplatePaths;

// The body: 0.7 wide and 1.6 tall, the object 1 unit above the feet (where the jump dust of a
// ground jump lands) and the art's pivot at the feet.
constexpr Vec2 kBodySize{0.7f, 1.6f};
constexpr Vec2 kBodyOffset{0, -0.2f};
constexpr Vec2 kFeet{0, -1};
// The shot leaves the front hand of the "shot" pose.
constexpr Vec2 kFirePoint{0.62f, -1 + 0.78f};

// Drawing order within the world: the ghosts behind the player, the shield over him, the
// effects on top (level pick-ups use 10, effects 20).
constexpr int kGhostOrder = 14;
constexpr int kPlayerOrder = 15;
constexpr int kShieldOrder = 16;
constexpr int kEffectOrder = 20;

GameObject& Child(GameObject& parent, const char* name, Vec2 at = {}) {
  GameObject& child = parent.engine().CreateGameObject(name, &parent.transform());
  child.transform().SetLocalPosition({at.x, at.y, 0});
  return child;
}

// A skeleton of frame art on `o`, drawn there.
engine::SkeletonAnimation& Skeleton(GameObject& o, const char* art, const char* start, int order,
                                    std::shared_ptr<engine::Material> material = {}) {
  auto& renderer = o.AddComponent<engine::SpriteRenderer>();
  renderer.sortingOrder = order;
  renderer.sharedMaterial = std::move(material);
  auto& skeleton = o.AddComponent<engine::SkeletonAnimation>();
  if (auto data = o.engine().ModuleOrCreate<ArtSkeletons>().Skeleton(art, start))
    skeleton.SetSkeleton(std::move(data));
  skeleton.startAnimation = start;
  o.AddComponent<SkeletonArtSprite>();
  return skeleton;
}

// A fixed sprite of the art on `o`.
void Picture(GameObject& o, std::string sprite, int order,
             std::shared_ptr<engine::Material> material = {}) {
  auto& renderer = o.AddComponent<engine::SpriteRenderer>();
  renderer.sortingOrder = order;
  renderer.sharedMaterial = std::move(material);
  o.AddComponent<SkeletonArtSprite>().sprite = std::move(sprite);
}

void BuildPlayer(GameObject& o) {
  o.SetTag("Player");
  o.SetLayer(engine::LayerFromName("Player"));
  auto& body = o.AddComponent<engine::BoxCollider2D>();
  body.SetSize(kBodySize);
  body.SetOffset(kBodyOffset);

  auto& motion = o.AddComponent<MotionController>();
  motion.collisionMask = engine::LayerMask({"Platform", "Wall"});

  auto& gun = o.AddComponent<ProjectileAttack>();
  gun.firePoint = &Child(o, "FirePoint", kFirePoint);
  gun.projectile = {Paths::kBullet};
  gun.fireDelay = 0.1f;
  gun.fireRate = 0.3f;

  // Tinted while the player is invulnerable: the character and his dead look share it.
  auto material = std::make_shared<engine::Material>("Player");

  auto& player = o.AddComponent<GamePlayer>();
  player.numberOfJumpMax = 2;
  player.wallJumpClimb = {5, 12};
  player.wallJumpOff = {6, 7};
  player.wallLeap = {9, 13};
  player.allowSlideWall = true;
  player.allowProjectileAttack = true;
  player.allowMeleeAttack = false;
  player.healthType = HealthType::HitToKill;
  player.maxHealth = 3;
  player.jumpFog = {Paths::kJumpFog};
  player.hurtEffect = {Paths::kHurtEffect};
  player.playerMaterial = material;
  player.jumpSound = "PlayerJump";
  player.landSound = "PlayerLand";
  player.shootSound = "PlayerShoot";
  player.hurtSound = "PlayerHurt";
  player.deadSound = "PlayerDead";

  player.armatureRig =
      &Skeleton(Child(o, "Armature", kFeet), "player", "zhanli", kPlayerOrder, material);
  GameObject& shield = Child(o, "Shield", kFeet);
  // The shield starts its bubble when it is eaten, not when it is shown.
  player.shieldArmatureRig = &Skeleton(shield, "shield", "", kShieldOrder);
  shield.SetActive(false);

  GameObject& aura = Child(o, "MagnetAura", kFeet);
  Skeleton(aura, "magnet_aura", "idle", kPlayerOrder - 1);
  aura.SetActive(false);
  player.magentEffect = &aura;

  GameObject& dead = Child(o, "DeadSprite", kFeet);
  Picture(dead, "Art/Player#player/dead", kPlayerOrder, material);
  dead.SetActive(false);
  player.deadSprite = &dead;

  auto& ghosts = o.AddComponent<MakeGhost>();
  ghosts.trailSize = 5;
  ghosts.spacing = 4;
  ghosts.playerGhostTemplate = {Paths::kGhost};
}

void BuildBullet(GameObject& o) {
  o.SetLayer(engine::LayerFromName("Projectile"));
  auto& trigger = o.AddComponent<engine::CircleCollider2D>();
  trigger.SetRadius(0.15f);
  trigger.SetIsTrigger(true);
  auto& shot = o.AddComponent<ProjectileNormal>();
  shot.speed = 14;
  shot.LayerCollision = engine::LayerMask({"Enemies", "Platform", "Wall", "Projectile"});
  shot.damage = 1;
  shot.timeToLive = 1.2f;
  shot.canBreakBlock = false;
  shot.destroyEffect = {Paths::kBulletHit};
  shot.hitSound = "BulletHit";
  shot.missSound = "BulletMiss";
  Skeleton(o, "bullet", "fly", kPlayerOrder);
}

void BuildGhost(GameObject& o) {
  Skeleton(Child(o, "armatureName", kFeet), "player_ghost", "zhanli", kGhostOrder);
}

// A burst of frame art that removes itself when it has played.
void Effect(engine::Engine& engine, const char* path, const char* art, const char* animation,
            float seconds) {
  std::string name = std::string(path).substr(std::string(path).rfind('/') + 1);
  engine.templates().Register(path, {std::move(name), [art, animation, seconds](GameObject& o) {
                                       o.SetLayer(engine::LayerFromName("Effects"));
                                       Skeleton(o, art, animation, kEffectOrder);
                                       o.engine().Destroy(o, seconds);
                                     }});
}

}  // namespace

void RegisterPlayerTemplates(engine::Engine& engine) {
  auto& templates = engine.templates();
  if (templates.Has(Paths::kPlayer)) return;
  templates.Register(Paths::kPlayer, {"Player", BuildPlayer});
  templates.Register(Paths::kBullet, {"PlayerBullet", BuildBullet});
  templates.Register(Paths::kGhost, {"PlayerGhost", BuildGhost});
  // Each plays its frames once: 6 at 18 a second, 5 at 18, 5 at 20.
  Effect(engine, Paths::kJumpFog, "fx_jumpfog", "puff", 6.0f / 18);
  Effect(engine, Paths::kHurtEffect, "fx_hurt", "burst", 5.0f / 18);
  Effect(engine, Paths::kBulletHit, "bullet_hit", "burst", 5.0f / 20);
}

}  // namespace game
