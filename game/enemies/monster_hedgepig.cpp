#include "game/enemies/monster_hedgepig.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/game_object.hpp"
#include "game/enemies/walking_monster_look.hpp"
#include "game/player/motion_controller.hpp"

namespace game {

namespace {
constexpr double kShotDelay = 0.3;  // the spine leaves at this point of "shoot"
constexpr double kCorpseTime = 2;
constexpr float kFlingUp = 5;
}  // namespace

void MonsterHedgepig::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void MonsterHedgepig::Start() {
  BaseEnemy::Start();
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
    BaseEnemy::FireEvent();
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
  StopAllCoroutines();
  BaseEnemy::Dead();
  if (engine::Animator* a = animator.Get()) a->SetTrigger("dead");
  engine::SkeletonAnimation* skeleton = armatureRig.Get();
  if (killByGodMode) {
    if (skeleton) FreezeThenResume(*this, *skeleton, kCorpseTime);
    killByGodMode = false;
    Fling(kFlingUp);
  } else if (killOnHead && skeleton) {
    FreezeThenResume(*this, *skeleton, kCorpseTime);
    killOnHead = false;
    if (MotionController* motion = controller.Get()) motion->handlePhysic = false;
  } else {
    if (skeleton && skeleton->HasAnimation("death")) {
      skeleton->Play("death", 1);
      engine::Handle<engine::SkeletonAnimation> held(skeleton);
      Invoke(kCorpseTime, [held] {
        if (auto* s = held.Get()) s->Play("run", -1);
      });
    } else if (skeleton) {
      FreezeThenResume(*this, *skeleton, kCorpseTime);
    }
    Fling(kFlingUp);
  }
}

void MonsterHedgepig::OnRespawn() {
  if (MotionController* motion = controller.Get()) motion->handlePhysic = true;
  if (engine::SkeletonAnimation* s = armatureRig.Get())
    s->Play("move", -1);
  else if (engine::Animator* a = animator.Get())
    a->SetBool("hit", false);
}

}  // namespace game
