/*
 * Gives a walking enemy two ways to die. A hit runs HitEvent and, once isDead is set, Dead, which
 * picks the ending. Flatten swaps the picture, then uses a delayed call to undo the swap and put
 * the object below the level; the other ending goes through LeaveAsCorpse.
 */
#include "game/enemies/monster_normal.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "game/enemies/enemy_template_kit.hpp"
#include "game/enemies/walking_monster_look.hpp"
#include "game/player/motion_controller.hpp"

namespace game {

namespace {
constexpr engine::Vec2 kBodySize{1, 0.7f};
constexpr double kFlattenedTime = 1;   // a flattened body stays solid this long
constexpr float kBelowTheLevel = -20;  // where a flattened body goes afterwards
constexpr float kFlingUp = 5;
}  // namespace

void MonsterNormal::RegisterType(engine::TypeRegistry& types) {
  types.Register<MonsterNormal>("MonsterNormal")
      .Base<BaseEnemy>()
      .Field("haveHeadKillFrame", &MonsterNormal::haveHeadKillFrame)
      .Field("killOnHeadSprite", &MonsterNormal::killOnHeadSprite)
      .Op("RotationOnSlope", &MonsterNormal::RotationOnSlope);
}

void MonsterNormal::BuildTemplate(engine::GameObject& root) {
  enemy_kit::WalkerBody(root, kBodySize);
  auto& monster = root.AddComponent<MonsterNormal>();
  monster.armatureRig = &enemy_kit::MonsterPicture(root, "monster_normal", "move");
}

void MonsterNormal::RotationOnSlope(float zDegrees) {
  TiltPicture(*this, armatureRig.Get(), zDegrees);
}

void MonsterNormal::HitEvent() {
  BaseEnemy::HitEvent();
  if (isDead) Dead();
  if (engine::Animator* a = animator.Get()) a->SetTrigger("hit");
}

void MonsterNormal::Dead() {
  BaseEnemy::Dead();
  engine::SkeletonAnimation* skeleton = armatureRig.Get();
  // All four must hold: a stomp with killByGodMode set, or on a monster with no skeleton, ends as
  // an ordinary corpse. With haveHeadKillFrame false a stomp does too.
  if (haveHeadKillFrame && killOnHead && !killByGodMode && skeleton) {
    if (engine::Animator* a = animator.Get()) a->SetTrigger("dead");
    Flatten(*skeleton);
    return;
  }
  // With a flattened frame of its own, a plain hit shows no "death" either.
  LeaveAsCorpse({.walkAnimation = "move", .flingUp = kFlingUp, .playDeath = !haveHeadKillFrame});
}

void MonsterNormal::Flatten(engine::SkeletonAnimation& skeleton) {
  engine::GameObject* flat = killOnHeadSprite.Get();
  if (flat) {
    flat->SetActive(true);
    skeleton.gameObject().SetActive(false);
  } else if (skeleton.HasAnimation("death")) {
    skeleton.Play("death", 1);
  }
  // The flattened body stays solid for a moment before it goes.
  SetBodyCollidersEnabled(true);
  // A handle, not the reference, goes into the delayed call, because the skeleton may be destroyed
  // during that second.
  engine::Handle<engine::SkeletonAnimation> held(&skeleton);
  Invoke(kFlattenedTime, [this, held] {
    SetBodyCollidersEnabled(false);
    engine::GameObject* flatNow = killOnHeadSprite.Get();
    if (flatNow) flatNow->SetActive(false);
    if (engine::SkeletonAnimation* s = held.Get()) {
      // With no flattened frame the skeleton was never hidden, so there is nothing to switch back
      // on.
      if (flatNow) s->gameObject().SetActive(true);
      s->Play("move", -1);
    }
    if (MotionController* motion = controller.Get()) motion->handlePhysic = false;
    // Cleared so that a later death isn't mistaken for a stomp by the test in Dead.
    killOnHead = false;
    // Keeps x and replaces the rest: a body flattened at (12, 3) ends at (12, -20, 0).
    const engine::Vec3 at = transform().position();
    transform().SetPosition({at.x, kBelowTheLevel, 0});
  });
}

}  // namespace game
