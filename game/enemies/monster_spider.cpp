#include "game/enemies/monster_spider.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/physics/spring_joint_2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/content/template_kit.hpp"
#include "game/enemies/enemy_contacts.hpp"
#include "game/enemies/enemy_template_kit.hpp"
#include "game/enemies/give_damage_to_player.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"

namespace game {

namespace {
constexpr engine::Vec2 kBodySize{1, 0.6f};
constexpr float kThread = 2.5f;  // from its centre up to the thread's top, hanging
constexpr float kDrop = 4;       // how much lower it swings once dropped
constexpr float kSwingDrag = 0.6f;
constexpr float kSpringFrequency = 1.2f;
constexpr float kSpringDamping = 0.25f;
constexpr float kThreadWidth = 0.04f;
constexpr engine::Color kThreadColor{0.92f, 0.92f, 0.96f, 1};
constexpr engine::Vec2 kDeathJump{0, 300};  // a force: it hops off its thread
}  // namespace

void MonsterSpider::RegisterType(engine::TypeRegistry& types) {
  types.Register<MonsterSpider>("MonsterSpider")
      .Field("deadFx", &MonsterSpider::deadFx)
      .Field("scoreToAdd", &MonsterSpider::scoreToAdd)
      .Field("linePoint", &MonsterSpider::linePoint)
      .Field("line", &MonsterSpider::line)
      .Field("oldPosition", &MonsterSpider::oldPosition)
      .Field("springJoint", &MonsterSpider::springJoint)
      .Field("rig", &MonsterSpider::rig)
      .Field("deadSound", &MonsterSpider::deadSound)
      .Field("deadSoundVolume", &MonsterSpider::deadSoundVolume);
}

// The spider and its thread. It hangs (kinematic) with the thread's top, the "LinePoint" child,
// kThread above its centre; once its zone drops it, the spring lets it fall kDrop lower and
// swing there. A level moves the thread's top with a `linePoint` of its own and sets the
// dropped thread's length (from the top to the spider's back) with "SpringJoint2D.distance".
void MonsterSpider::BuildTemplate(engine::GameObject& root) {
  root.SetLayer(engine::LayerFromName("Enemies"));
  auto& body = root.AddComponent<engine::Rigidbody2D>();
  body.SetBodyType(engine::RigidbodyType2D::Kinematic);
  body.SetFreezeRotation(true);  // it stays upright, its head for a stomp on top
  body.SetDrag(kSwingDrag);      // a swing dies down under its thread's top
  kit::TriggerBox(root, kBodySize);
  auto& joint = root.AddComponent<engine::SpringJoint2D>();
  joint.SetAnchor({0, kBodySize.y / 2});  // the thread holds it at the top of its back
  joint.SetDistance(kThread - kBodySize.y / 2 + kDrop);
  joint.SetFrequency(kSpringFrequency);
  joint.SetDampingRatio(kSpringDamping);  // it bobs a few times and comes to rest
  auto& thread = root.AddComponent<engine::LineRenderer>();
  thread.startWidth = thread.endWidth = kThreadWidth;
  thread.startColor = thread.endColor = kThreadColor;
  thread.sortingOrder = enemy_kit::kMonsterSortingOrder - 1;
  root.AddComponent<GiveDamageToPlayer>();
  auto& spider = root.AddComponent<MonsterSpider>();
  spider.linePoint = &kit::Child(root, "LinePoint", {0, kThread});
  enemy_kit::StompHead(root, kBodySize.y / 2, kBodySize.x);  // as a walker's
  enemy_kit::MonsterPicture(root, "spider", "idle");
}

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
