#include "game/enemies/monster_normal.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/game_object.hpp"
#include "game/enemies/walking_monster_look.hpp"
#include "game/player/motion_controller.hpp"

namespace game {

namespace {
constexpr double kCorpseTime = 2;      // the death pose holds this long
constexpr double kFlattenedTime = 1;   // a flattened body stays solid this long
constexpr float kBelowTheLevel = -20;  // where a flattened body goes afterwards
constexpr float kFlingUp = 5;
}  // namespace

void MonsterNormal::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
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
  if (engine::Animator* a = animator.Get()) a->SetTrigger("dead");
  engine::SkeletonAnimation* skeleton = armatureRig.Get();
  if (killByGodMode) {
    if (skeleton) FreezeThenResume(*this, *skeleton, kCorpseTime);
    killByGodMode = false;
    Fling(kFlingUp);
  } else if (killOnHead && skeleton) {
    StompDeath(*skeleton);
  } else {
    if (skeleton && skeleton->HasAnimation("death") && !haveHeadKillFrame) {
      skeleton->Play("death", 1);
      engine::Handle<engine::SkeletonAnimation> held(skeleton);
      Invoke(kCorpseTime, [held] {
        if (auto* s = held.Get()) s->Play("move", -1);
      });
    } else if (skeleton) {
      FreezeThenResume(*this, *skeleton, kCorpseTime);
    }
    Fling(kFlingUp);
  }
}

void MonsterNormal::StompDeath(engine::SkeletonAnimation& skeleton) {
  if (!haveHeadKillFrame) {
    FreezeThenResume(*this, skeleton, kCorpseTime);
    killOnHead = false;
    if (MotionController* motion = controller.Get()) motion->handlePhysic = false;
    return;  // no fling: the body drops through the floor
  }
  engine::GameObject* flat = killOnHeadSprite.Get();
  if (flat) {
    flat->SetActive(true);
    skeleton.gameObject().SetActive(false);
  } else if (skeleton.HasAnimation("death")) {
    skeleton.Play("death", 1);
  }
  // The flattened body stays solid for a moment before it goes.
  SetBodyCollidersEnabled(true);
  engine::Handle<engine::SkeletonAnimation> held(&skeleton);
  Invoke(kFlattenedTime, [this, held] {
    SetBodyCollidersEnabled(false);
    engine::GameObject* flatNow = killOnHeadSprite.Get();
    if (flatNow) flatNow->SetActive(false);
    if (engine::SkeletonAnimation* s = held.Get()) {
      if (flatNow) s->gameObject().SetActive(true);
      s->Play("move", -1);
    }
    if (MotionController* motion = controller.Get()) motion->handlePhysic = false;
    killOnHead = false;
    const engine::Vec3 at = transform().position();
    transform().SetPosition({at.x, kBelowTheLevel, 0});
  });
}

void MonsterNormal::OnRespawn() {
  if (MotionController* motion = controller.Get()) motion->handlePhysic = true;
}

}  // namespace game
