#include "game/enemies/bird_normal.hpp"

#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "game/enemies/walking_monster_look.hpp"
#include "game/player/game_player.hpp"
#include "game/player/motion_controller.hpp"

namespace game {

namespace {
constexpr double kCorpseTime = 2;
constexpr float kFlingUp = 10;
constexpr float kFallingGravity = 35;
}  // namespace

void BirdNormal::Awake() {
  if (!animator) animator = GetComponent<engine::Animator>();
}

void BirdNormal::LateUpdate() {
  if (!isChasing || !isPlaying) {
    BaseEnemy::LateUpdate();
    return;
  }
  GamePlayer* player = Player();
  if (!player || !player->isPlaying) return;
  const engine::Vec3 own = transform().position();
  const engine::Vec3 at = player->transform().position();
  if ((at - own).Length() <= finishDistance) return;
  const engine::Vec3 target{at.x, at.y + offsetPlayerY, at.z};
  const engine::Vec3 toTarget = target - own;
  const float distance = toTarget.Length();
  const float step = chaseSpeed * time().deltaTime;
  transform().SetPosition(distance <= step ? target : own + toTarget * (step / distance));
  directionFace = own.x > at.x ? 1.0f : -1.0f;
  engine::Vec3 scale = transform().localScale();
  scale.x = directionFace * std::fabs(scale.x);
  transform().SetLocalScale(scale);
}

void BirdNormal::HitEvent() {
  BaseEnemy::HitEvent();
  if (isDead) Dead();
  if (engine::Animator* a = animator.Get()) a->SetTrigger("hit");
}

void BirdNormal::Dead() {
  BaseEnemy::Dead();
  if (engine::Animator* a = animator.Get()) a->SetTrigger("dead");
  isChasing = false;
  gravity = kFallingGravity;
  engine::SkeletonAnimation* skeleton = armatureRig.Get();
  if (killOnHead && !killByGodMode && skeleton) {
    FreezeThenResume(*this, *skeleton, kCorpseTime);
    killOnHead = false;
    if (MotionController* motion = controller.Get()) motion->handlePhysic = false;
    return;
  }
  if (skeleton && skeleton->HasAnimation("death")) {
    skeleton->Play("death", 1);
    engine::Handle<engine::SkeletonAnimation> held(skeleton);
    Invoke(kCorpseTime, [held] {
      if (auto* s = held.Get()) s->Play("move", -1);
    });
  } else if (skeleton) {
    FreezeThenResume(*this, *skeleton, kCorpseTime);
  }
  killByGodMode = false;
  Fling(kFlingUp);
}

void BirdNormal::OnRespawn() {
  if (MotionController* motion = controller.Get()) motion->handlePhysic = true;
  gravity = 0;
  isChasing = false;
}

}  // namespace game
