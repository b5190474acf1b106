/*
 * Turns the shared walking enemy into one that shoots on the run. The template builds the body,
 * the muzzle point and the skeleton picture, and the event overrides add animation to what the
 * base class does. A shot is split in two: FireEvent starts "shoot", and a delayed call launches
 * the spine through BaseEnemy::FireEvent. A lethal hit goes from HitEvent to Dead, which hands the
 * body to LeaveAsCorpse.
 */
#include "game/enemies/monster_hedgepig.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/physics_layers.hpp"
#include "game/content/template_kit.hpp"
#include "game/enemies/enemy_template_kit.hpp"
#include "game/enemies/hedgepig_spine_template.hpp"
#include "game/enemies/walking_monster_look.hpp"
#include "game/player/motion_controller.hpp"

namespace game {

namespace {
constexpr engine::Vec2 kBodySize{1, 0.8f};
constexpr engine::Vec2 kMuzzle{-0.45f, 0.45f};  // at its snout (the art faces left)
constexpr double kShotDelay = 0.3;              // the spine leaves at this point of "shoot"
constexpr float kFireRate = 2;                  // seconds between spines, at least
constexpr float kSightDistance = 8;             // how far ahead it sees the player
constexpr float kFlingUp = 5;
}  // namespace

MonsterHedgepig::MonsterHedgepig() {
  isUseProjectile = true;
  shootableLayer = engine::LayerMask({"Player", "Platform"});  // walls hide the player
  projectile = {kHedgepigSpineTemplate};
  fireRate = kFireRate;
  detectDistance = kSightDistance;
}

void MonsterHedgepig::RegisterType(engine::TypeRegistry& types) {
  types.Register<MonsterHedgepig>("MonsterHedgepig")
      .Base<BaseEnemy>()
      .Op("RotationOnSlope", &MonsterHedgepig::RotationOnSlope);
}

void MonsterHedgepig::BuildTemplate(engine::GameObject& root) {
  enemy_kit::WalkerBody(root, kBodySize);
  auto& monster = root.AddComponent<MonsterHedgepig>();
  monster.pointSpawn = &kit::Child(root, "PointSpawn", kMuzzle);
  monster.armatureRig = &enemy_kit::MonsterPicture(root, "monster_hedgepig", "run");
}

void MonsterHedgepig::Start() {
  BaseEnemy::Start();
  // Set after BaseEnemy::Start, so that this value stands whatever the base call leaves there.
  healthType = HealthType::HitToKill;
  if (engine::SkeletonAnimation* s = armatureRig.Get()) s->Play("run", -1);
}

void MonsterHedgepig::RotationOnSlope(float zDegrees) {
  TiltPicture(*this, armatureRig.Get(), zDegrees);
}

void MonsterHedgepig::FireEvent() {
  engine::SkeletonAnimation* s = armatureRig.Get();
  if (!s) return;
  s->Play("shoot", 1);
  // A delayed call rather than a routine: a death in between stops routines, not the shot.
  Invoke(kShotDelay, [this] {
    // The base class does the actual firing, so calling it outside the delay would launch the
    // spine before the animation reaches that point.
    BaseEnemy::FireEvent();
    // The skeleton is looked up again, as it may have gone in the meantime. If another animation
    // has replaced "shoot" by now, it is left to play on.
    engine::SkeletonAnimation* rig = armatureRig.Get();
    if (rig && rig->LastAnimationName() == "shoot") rig->Play("run", -1);
  });
}

void MonsterHedgepig::HitEvent() {
  BaseEnemy::HitEvent();
  if (isDead) Dead();
  if (engine::Animator* a = animator.Get()) a->SetTrigger("hit");
}

void MonsterHedgepig::Dead() {
  BaseEnemy::Dead();
  LeaveAsCorpse({.walkAnimation = "run", .flingUp = kFlingUp});
}

void MonsterHedgepig::OnRespawn() {
  if (engine::SkeletonAnimation* s = armatureRig.Get())
    s->Play("move", -1);
  else if (engine::Animator* a = animator.Get())
    a->SetBool("hit", false);
}

}  // namespace game
