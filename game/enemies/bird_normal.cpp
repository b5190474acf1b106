/*
 * Adds a chase to the base enemy. While isChasing and isPlaying hold, LateUpdate moves the
 * transform straight towards the player; otherwise the base motion runs, which also carries pushes
 * and the fall after death. Dead and OnRespawn switch gravity and end the chase.
 */
#include "game/enemies/bird_normal.hpp"

#include <cmath>

#include "engine/anim/animator.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_registry.hpp"
#include "game/enemies/enemy_template_kit.hpp"
#include "game/enemies/walking_monster_look.hpp"
#include "game/player/game_player.hpp"
#include "game/player/motion_controller.hpp"

namespace game {

namespace {
constexpr engine::Vec2 kBodySize{0.9f, 0.7f};
constexpr float kFlingUp = 10;
constexpr float kFallingGravity = 35;
constexpr float kHoverGravity = 0;
}  // namespace

void BirdNormal::RegisterType(engine::TypeRegistry& types) {
  types.Register<BirdNormal>("BirdNormal")
      .Base<BaseEnemy>()
      .Field("chasePlayer", &BirdNormal::chasePlayer)
      .Field("chaseSpeed", &BirdNormal::chaseSpeed)
      .Field("offsetPlayerY", &BirdNormal::offsetPlayerY)
      .Field("finishDistance", &BirdNormal::finishDistance)
      .Field("isChasing", &BirdNormal::isChasing)
      .Field("directionFace", &BirdNormal::directionFace);
}

void BirdNormal::BuildTemplate(engine::GameObject& root) {
  enemy_kit::WalkerBody(root, kBodySize);
  auto& bird = root.AddComponent<BirdNormal>();
  bird.armatureRig = &enemy_kit::MonsterPicture(root, "bird_normal", "move");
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
  // Measured to the player, not to the point above him. With both defaults at 0.5, a bird that
  // reaches that point is just close enough to stop.
  if ((at - own).Length() <= finishDistance) return;
  const engine::Vec3 target{at.x, at.y + offsetPlayerY, at.z};
  const engine::Vec3 toTarget = target - own;
  const float distance = toTarget.Length();
  const float step = chaseSpeed * time().deltaTime;
  // At speed 3 and a 0.02 s frame the step is 0.06: from 0.6 away it covers a tenth of the way,
  // from 0.04 it lands on the target. This also avoids dividing by a zero distance.
  transform().SetPosition(distance <= step ? target : own + toTarget * (step / distance));
  directionFace = own.x > at.x ? 1.0f : -1.0f;
  engine::Vec3 scale = transform().localScale();
  // The absolute value keeps the width and drops the old sign, so repeated frames do not flip the
  // bird.
  scale.x = directionFace * std::fabs(scale.x);
  transform().SetLocalScale(scale);
}

void BirdNormal::HitEvent() {
  BaseEnemy::HitEvent();
  // Dies at once instead of after the push-back; the base must come first, since Dead() then
  // cancels the routine it started.
  if (isDead) Dead();
  if (engine::Animator* a = animator.Get()) a->SetTrigger("hit");
}

void BirdNormal::Dead() {
  BaseEnemy::Dead();
  // Hands movement back to the base LateUpdate, which applies the gravity and fling set below.
  isChasing = false;
  gravity = kFallingGravity;
  LeaveAsCorpse({.walkAnimation = "move", .flingUp = kFlingUp, .godModeLikeAHit = true});
}

void BirdNormal::OnRespawn() {
  // Undoes the falling gravity from Dead(), without which the bird would drop from its start
  // point.
  gravity = kHoverGravity;
  isChasing = false;
}

}  // namespace game
