#include "game/enemies/monster_spider.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/physics/spring_joint_2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"

namespace game {

namespace {
const engine::Vec2 kDeathJump{0, 300};
}  // namespace

void MonsterSpider::Start() {
  line = GetComponent<engine::LineRenderer>();
  springJoint = GetComponent<engine::SpringJoint2D>();
  rig = GetComponent<engine::Rigidbody2D>();
  oldPosition = transform().position();
  if (engine::GameObject* anchor = linePoint.Get()) {
    // The thread's top may come as a child of the spider (the template's "LinePoint"): it must
    // not swing with the body, so it moves next to the spider, where it stays.
    if (anchor != &gameObject() && anchor->transform().IsChildOf(transform())) {
      anchor->transform().SetParent(transform().parent(), true);
      ownsLinePoint_ = true;
    }
    if (engine::SpringJoint2D* joint = springJoint.Get()) {
      const engine::Vec3 top = anchor->transform().position();
      joint->SetConnectedAnchor({top.x, top.y});
    }
  }
  if (GameManager::Instance) GameManager::Instance->currentGameTotalScores += scoreToAdd;
}

void MonsterSpider::OnDestroy() {
  if (!ownsLinePoint_) return;
  if (engine::GameObject* anchor = linePoint.Get()) engine().Destroy(*anchor);
}

void MonsterSpider::Update() {
  engine::LineRenderer* thread = line.Get();
  engine::GameObject* anchor = linePoint.Get();
  if (!thread || !anchor) return;
  if (thread->positionCount() != 2) thread->SetPositionCount(2);
  thread->SetPosition(0, anchor->transform().position());
  thread->SetPosition(1, transform().position());
}

void MonsterSpider::SetAlive(bool alive) {
  for (auto* box : gameObject().GetComponents<engine::BoxCollider2D>()) box->SetEnabled(alive);
  for (auto* circle : gameObject().GetComponents<engine::CircleCollider2D>())
    circle->SetEnabled(alive);
  if (engine::SpringJoint2D* joint = springJoint.Get()) joint->SetEnabled(alive);
  if (engine::LineRenderer* thread = line.Get()) thread->SetEnabled(alive);
}

void MonsterSpider::TakeDamage(float /*damage*/, engine::Vec2 /*force*/,
                               engine::GameObject* /*instigator*/, engine::Vec2 /*hitPoint*/) {
  PlaySoundFx(engine(), deadSound, deadSoundVolume);
  const engine::Vec3 at = transform().position();
  if (GameManager* manager = GameManager::Instance) manager->PayScore(scoreToAdd, {at.x, at.y});
  SpawnEffectAt(engine(), deadFx, {at.x, at.y});
  SetAlive(false);
  if (engine::Rigidbody2D* body = rig.Get()) {
    body->SetVelocity({0, 0});
    body->AddForce(kDeathJump);
  }
}

void MonsterSpider::OnPlayerRespawnInThisCheckPoint(CheckPoint& /*checkpoint*/,
                                                    GamePlayer& /*player*/) {
  transform().SetPosition(oldPosition);
  transform().SetRotation(0);
  gameObject().SetActive(true);
  if (engine::Rigidbody2D* body = rig.Get()) {
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    body->SetVelocity({0, 0});
  }
  SetAlive(true);
}

}  // namespace game
