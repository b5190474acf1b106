/*
 * Runs a walker that survives a hit by hiding for a while. HitEvent sorts a hit into death,
 * withdrawal or nothing further by isDead and currentHitLeft; a withdrawal starts the BackToAlive
 * routine, which holds isSocking until it ends and then refills the hits. Dead stops that routine.
 * Walking and withdrawing are shown on the skeleton where there is one, with the animator as the
 * fallback.
 */
#include "game/enemies/monster_snail.hpp"

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "game/enemies/enemy_template_kit.hpp"
#include "game/enemies/walking_monster_look.hpp"
#include "game/player/motion_controller.hpp"

namespace game {

namespace {
constexpr engine::Vec2 kBodySize{1, 0.8f};
constexpr float kShakeTime = 1;  // the warning before it comes out
constexpr float kFlingUp = 5;
}  // namespace

void MonsterSnail::RegisterType(engine::TypeRegistry& types) {
  types.Register<MonsterSnail>("MonsterSnail")
      .Base<BaseEnemy>()
      .Field("timeBackToAlive", &MonsterSnail::timeBackToAlive)
      .Op("RotationOnSlope", &MonsterSnail::RotationOnSlope);
}

void MonsterSnail::BuildTemplate(engine::GameObject& root) {
  enemy_kit::WalkerBody(root, kBodySize);
  auto& monster = root.AddComponent<MonsterSnail>();
  monster.armatureRig = &enemy_kit::MonsterPicture(root, "monster_snail", "move");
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
  // With more hits left it just carries on: at maxHitToKill 3, a hit that leaves 2 stops here and
  // the next one, leaving 1, sends it in.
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
  // The two waits add up to seconds: 3 gives 2 s still and 1 s shaking.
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
  // Comes first, because a BackToAlive still waiting would later play "move" on the dead body and
  // refill its hits.
  StopAllCoroutines();
  BaseEnemy::Dead();
  Fling(kFlingUp);
}

void MonsterSnail::OnRespawn() {
  ShowWalking();
}

}  // namespace game
