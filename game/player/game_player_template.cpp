#include <memory>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/render/material.hpp"
#include "game/content/template_kit.hpp"
#include "game/player/game_player.hpp"
#include "game/player/make_ghost.hpp"
#include "game/player/motion_controller.hpp"
#include "game/player/projectile_attack.hpp"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

// The body: 0.7 wide and 1.6 tall, the object 1 unit above the feet (where the jump dust of a
// ground jump lands) and the art's pivot at the feet.
constexpr Vec2 kBodySize{0.7f, 1.6f};
constexpr Vec2 kBodyOffset{0, -0.2f};
constexpr Vec2 kFeet{0, -1};
// The shot leaves the front hand of the "shot" pose.
constexpr Vec2 kFirePoint{0.62f, -1 + 0.78f};

// Drawing order within the world: the shield over the player, the magnet aura behind him
// (level pick-ups use 10).
constexpr int kPlayerOrder = 15;
constexpr int kShieldOrder = 16;
constexpr int kAuraOrder = kPlayerOrder - 1;

// A child at the player's feet that stays on the Default layer: only the body is on "Player".
GameObject& FeetChild(GameObject& player, const char* name) {
  GameObject& child = kit::Child(player, name, kFeet);
  child.SetLayer(engine::LayerFromName("Default"));
  return child;
}

}  // namespace

void GamePlayer::BuildTemplate(GameObject& root) {
  root.SetTag("Player");
  root.SetLayer(engine::LayerFromName("Player"));
  auto& body = root.AddComponent<engine::BoxCollider2D>();
  body.SetSize(kBodySize);
  body.SetOffset(kBodyOffset);

  root.AddComponent<MotionController>().collisionMask = engine::LayerMask({"Platform", "Wall"});

  auto& gun = root.AddComponent<ProjectileAttack>();
  GameObject& firePoint = kit::Child(root, "FirePoint", kFirePoint);
  firePoint.SetLayer(engine::LayerFromName("Default"));
  gun.firePoint = &firePoint;

  // Tinted while the player is invulnerable: the character and his dead look share it.
  auto material = std::make_shared<engine::Material>("Player");

  auto& player = root.AddComponent<GamePlayer>();
  player.playerMaterial = material;
  player.armatureRig =
      &kit::Picture(FeetChild(root, "Armature"), "player", "zhanli", kPlayerOrder, material);
  GameObject& shield = FeetChild(root, "Shield");
  // The shield starts its bubble when it is eaten, not when it is shown.
  player.shieldArmatureRig = &kit::Picture(shield, "shield", "", kShieldOrder);
  shield.SetActive(false);

  GameObject& aura = FeetChild(root, "MagnetAura");
  kit::Picture(aura, "magnet_aura", "idle", kAuraOrder);
  aura.SetActive(false);
  player.magentEffect = &aura;

  GameObject& dead = FeetChild(root, "DeadSprite");
  kit::Sprite(dead, "Art/Player#player/dead", kPlayerOrder, material);
  dead.SetActive(false);
  player.deadSprite = &dead;

  root.AddComponent<MakeGhost>();
}

}  // namespace game
