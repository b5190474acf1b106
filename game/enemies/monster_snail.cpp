#include "game/enemies/monster_snail.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/game_object.hpp"
#include "game/enemies/walking_monster_look.hpp"
#include "game/player/motion_controller.hpp"

namespace game {

namespace {
constexpr float kShakeTime = 1;  // the warning before it comes out
constexpr float kFlingUp = 5;
}  // namespace

void MonsterSnail::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void MonsterSnail::Start() {
  BaseEnemy::Start();
  healthType = HealthType::HitToKill;
  if (engine::SkeletonAnimation* s = armatureRig.Get()) s->Play("move", -1);
}

void MonsterSnail::RotationOnSlope(float zDegrees) {
  TiltPicture(*this, armatureRig.Get(), zDegrees);
}

void MonsterSnail::ShowWalking() {
  if (engine::SkeletonAnimation* s = armatureRig.Get())
    s->Play("move", -1);
  else if (engine::Animator* a = animator.Get())
    a->SetBool("hit", false);
}

void MonsterSnail::HitEvent() {
  BaseEnemy::HitEvent();
  if (isDead) {
    Dead();
    return;
  }
  if (currentHitLeft != 1) return;
  if (engine::SkeletonAnimation* s = armatureRig.Get())
    s->Play("shouji", 1);
  else if (engine::Animator* a = animator.Get())
    a->SetBool("hit", true);
  isPlaying = false;
  killOnHead = false;
  StartCoroutine(BackToAlive(timeBackToAlive));
}

engine::Routine MonsterSnail::BackToAlive(float seconds) {
  isSocking = true;
  co_await engine::WaitForSeconds(seconds - kShakeTime);
  if (engine::Animator* a = animator.Get()) a->SetTrigger("shake");
  if (engine::SkeletonAnimation* s = armatureRig.Get(); s && s->HasAnimation("shake"))
    s->Play("shake", -1);
  co_await engine::WaitForSeconds(kShakeTime);
  ShowWalking();
  isSocking = false;
  currentHitLeft = maxHitToKill;
}

void MonsterSnail::Dead() {
  StopAllCoroutines();
  BaseEnemy::Dead();
  Fling(kFlingUp);
}

void MonsterSnail::OnRespawn() {
  if (MotionController* motion = controller.Get()) motion->handlePhysic = true;
  ShowWalking();
}

}  // namespace game
