#include <string>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/physics/spring_joint_2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/template_library.hpp"
#include "game/content/art_skeletons.hpp"
#include "game/content/skeleton_art_sprite.hpp"
#include "game/enemies/auto_spawn.hpp"
#include "game/enemies/bird_detect_player_helper.hpp"
#include "game/enemies/bird_normal.hpp"
#include "game/enemies/chasing_stone.hpp"
#include "game/enemies/detect_monster_falling.hpp"
#include "game/enemies/detect_player_and_send_message.hpp"
#include "game/enemies/enemy_types.hpp"
#include "game/enemies/fire_ball.hpp"
#include "game/enemies/fire_evil.hpp"
#include "game/enemies/give_damage_to_player.hpp"
#include "game/enemies/kill_on_head.hpp"
#include "game/enemies/monster_detect_player.hpp"
#include "game/enemies/monster_fish.hpp"
#include "game/enemies/monster_fish_attack.hpp"
#include "game/enemies/monster_hedgepig.hpp"
#include "game/enemies/monster_normal.hpp"
#include "game/enemies/monster_snail.hpp"
#include "game/enemies/monster_spider.hpp"
#include "game/enemies/monster_tree_moving.hpp"
#include "game/enemies/monster_trigger_helper.hpp"
#include "game/player/motion_controller.hpp"
#include "game/player/projectile_normal.hpp"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr int kMonsterSortingOrder = 5;
constexpr float kHeadTriggerHeight = 0.3f;

GameObject& Child(GameObject& parent, const char* name, Vec2 at = {}) {
  GameObject& child = parent.engine().CreateGameObject(name, &parent.transform());
  child.transform().SetLocalPosition({at.x, at.y, 0});
  child.SetLayer(parent.layer());
  return child;
}

engine::BoxCollider2D& Trigger(GameObject& o, Vec2 size, Vec2 offset) {
  auto& box = o.AddComponent<engine::BoxCollider2D>();
  box.SetSize(size);
  box.SetOffset(offset);
  box.SetIsTrigger(true);
  return box;
}

// The frame art `art` on the "Sprite" child, starting with `start`.
engine::SkeletonAnimation& Picture(GameObject& o, const char* art, const char* start) {
  GameObject& sprite = Child(o, "Sprite");
  sprite.AddComponent<engine::SpriteRenderer>().sortingOrder = kMonsterSortingOrder;
  auto& skeleton = sprite.AddComponent<engine::SkeletonAnimation>();
  if (auto data = o.engine().ModuleOrCreate<ArtSkeletons>().Skeleton(art, start))
    skeleton.SetSkeleton(std::move(data));
  skeleton.startAnimation = start;
  sprite.AddComponent<SkeletonArtSprite>();
  return skeleton;
}

// A walker's body of `size` with its feet at the object's origin: trigger, motion controller,
// contact damage and the stomp trigger over the head.
void WalkerBody(GameObject& o, Vec2 size) {
  o.SetLayer(engine::LayerFromName("Enemies"));
  Trigger(o, size, {0, size.y / 2});
  o.AddComponent<MotionController>().collisionMask = engine::LayerMask({"Platform", "Wall"});
  o.AddComponent<GiveDamageToPlayer>();
  // The stomp trigger lies on top of the body, not across its edge: a player coming down meets
  // it a frame before the body that hurts, however the frames fall.
  GameObject& head = Child(o, "KillOnHead", {0, size.y});
  Trigger(head, {size.x * 0.9f, kHeadTriggerHeight}, {0, kHeadTriggerHeight / 2});
  head.AddComponent<KillOnHead>();
}

void Sounds(BaseEnemy& e, const char* stomp) {
  e.hurtByJumpOnHeadSound = stomp;
  e.hurtSound = "HurtMonster";
  e.deadSound = "KillMonster";
}

void BuildMonsterNormal(GameObject& o) {
  WalkerBody(o, {1, 0.7f});
  auto& monster = o.AddComponent<MonsterNormal>();
  Sounds(monster, "StompMonster");
  monster.armatureRig = &Picture(o, "monster_normal", "move");
}

void BuildMonsterSnail(GameObject& o) {
  WalkerBody(o, {1, 0.8f});
  auto& monster = o.AddComponent<MonsterSnail>();
  Sounds(monster, "StompShell");
  monster.maxHitToKill = 2;
  monster.armatureRig = &Picture(o, "monster_snail", "move");
}

constexpr const char* kHedgepigSpine = "Prefabs/Enemies/HedgepigSpine";

void BuildMonsterHedgepig(GameObject& o) {
  WalkerBody(o, {1, 0.8f});
  auto& monster = o.AddComponent<MonsterHedgepig>();
  Sounds(monster, "StompMonster");
  monster.isUseProjectile = true;
  monster.shootableLayer = engine::LayerMask({"Player", "Platform"});
  monster.projectile = {kHedgepigSpine};
  monster.fireRate = 2;
  monster.detectDistance = 8;
  monster.pointSpawn = &Child(o, "PointSpawn", {-0.45f, 0.45f});
  monster.armatureRig = &Picture(o, "monster_hedgepig", "run");
}

// The spine flies left as drawn; the hedgehog's facing turns it.
void BuildHedgepigSpine(GameObject& o) {
  o.SetLayer(engine::LayerFromName("Projectile"));
  Trigger(o, {0.4f, 0.2f}, {0, 0});
  auto& shot = o.AddComponent<ProjectileNormal>();
  shot.speed = 6;
  shot.LayerCollision = engine::LayerMask({"Player", "Platform"});
  shot.hitSound = "EnemyShotHit";
  shot.missSound = "EnemyShotMiss";
  Picture(o, "hedgepig_spine", "fly");
}

void BuildBirdNormal(GameObject& o) {
  WalkerBody(o, {0.9f, 0.7f});
  auto& bird = o.AddComponent<BirdNormal>();
  Sounds(bird, "StompMonster");
  bird.gravity = 0;  // hovers until its zone starts the chase
  bird.armatureRig = &Picture(o, "bird_normal", "move");
}

// Waits kinematic at the water's edge; its zone (a MonsterDetectPlayer placed by the level)
// makes it leap.
void BuildMonsterFishAttack(GameObject& o) {
  o.SetLayer(engine::LayerFromName("Enemies"));
  auto& body = o.AddComponent<engine::Rigidbody2D>();
  body.SetBodyType(engine::RigidbodyType2D::Kinematic);
  Trigger(o, {0.9f, 0.5f}, {0, 0});
  o.AddComponent<GiveDamageToPlayer>();
  auto& fish = o.AddComponent<MonsterFishAttack>();
  fish.deadSound = "KillMonster";
  fish.attackSound = "FishLeap";
  Picture(o, "fish_attack", "move");
}

// The spider and its thread. It hangs (kinematic) with the thread's top, the "LinePoint" child,
// kSpiderThread above its centre; once its zone drops it, the spring lets it fall kSpiderDrop
// lower and swing there. A level moves the thread's top with a `linePoint` of its own and sets
// the dropped thread's length (from the top to the spider's back) with "SpringJoint2D.distance".
constexpr float kSpiderThread = 2.5f;
constexpr float kSpiderDrop = 4;
const Vec2 kSpiderBody{1, 0.6f};

void BuildMonsterSpider(GameObject& o) {
  o.SetLayer(engine::LayerFromName("Enemies"));
  auto& body = o.AddComponent<engine::Rigidbody2D>();
  body.SetBodyType(engine::RigidbodyType2D::Kinematic);
  body.SetFreezeRotation(true);  // it stays upright, its head for a stomp on top
  body.SetDrag(0.6f);            // a swing dies down under its thread's top
  Trigger(o, kSpiderBody, {0, 0});
  auto& joint = o.AddComponent<engine::SpringJoint2D>();
  joint.SetAnchor({0, kSpiderBody.y / 2});  // the thread holds it at the top of its back
  joint.SetDistance(kSpiderThread - kSpiderBody.y / 2 + kSpiderDrop);
  joint.SetFrequency(1.2f);
  joint.SetDampingRatio(0.25f);  // it bobs a few times and comes to rest
  auto& thread = o.AddComponent<engine::LineRenderer>();
  thread.startWidth = thread.endWidth = 0.04f;
  thread.startColor = thread.endColor = engine::Color{0.92f, 0.92f, 0.96f, 1};
  thread.sortingOrder = kMonsterSortingOrder - 1;
  o.AddComponent<GiveDamageToPlayer>();
  auto& spider = o.AddComponent<MonsterSpider>();
  spider.deadSound = "KillMonster";
  spider.linePoint = &Child(o, "LinePoint", {0, kSpiderThread});
  GameObject& head = Child(o, "KillOnHead", {0, kSpiderBody.y / 2});  // as a walker's
  Trigger(head, {kSpiderBody.x * 0.9f, kHeadTriggerHeight}, {0, kHeadTriggerHeight / 2});
  head.AddComponent<KillOnHead>();
  Picture(o, "spider", "idle");
}

// Zones the level draws as rectangles (the rectangle sizes the trigger); they lie on "Items",
// where only triggers meet them.
template <class Zone>
void BuildZone(GameObject& o) {
  o.SetLayer(engine::LayerFromName("Items"));
  Trigger(o, {1, 3}, {0, 0});
  o.AddComponent<Zone>();
}

void BuildMonsterTreeMoving(GameObject& o) {
  o.SetLayer(engine::LayerFromName("Enemies"));
  Trigger(o, {1, 1.6f}, {0, 0.8f});
  o.AddComponent<GiveDamageToPlayer>();
  o.AddComponent<MonsterTreeMoving>();
  Picture(o, "tree_moving", "move");
}

void BuildAutoSpawn(GameObject& o) {
  auto& spawner = o.AddComponent<AutoSpawn>();
  spawner.spawnObjects = {{"MonsterNormal"}};
  spawner.autoSpawn = true;
  spawner.timeMin = 2;
  spawner.timeMax = 4;
}

// A hurting thing of the layer "Enemies" with a body trigger, contact damage and its art.
GameObject& Hazard(GameObject& o, Vec2 size, Vec2 offset, const char* art, const char* start) {
  o.SetLayer(engine::LayerFromName("Enemies"));
  Trigger(o, size, offset);
  o.AddComponent<GiveDamageToPlayer>();
  Picture(o, art, start);
  return o;
}

void BuildMonsterFish(GameObject& o) {
  Hazard(o, {0.9f, 0.5f}, {0, 0}, "fish", "move");
  o.AddComponent<MonsterFish>();
}

void BuildFireBall(GameObject& o) {
  Hazard(o, {0.8f, 0.8f}, {0, 0}, "fireball", "idle");
  o.AddComponent<FireBall>();
}

void BuildFireEvil(GameObject& o) {
  Hazard(o, {0.8f, 1}, {0, 0.5f}, "fire_evil", "run");
  o.AddComponent<FireEvil>();
}

void BuildChasingStone(GameObject& o) {
  Hazard(o, {0.9f, 0.9f}, {0, 0}, "chasing_stone", "roll");
  o.AddComponent<ChasingStone>();
}

}  // namespace

void RegisterEnemyTemplates(engine::Engine& engine) {
  engine::TemplateLibrary& templates = engine.templates();
  templates.Register("MonsterNormal", {"MonsterNormal", BuildMonsterNormal});
  templates.Register("MonsterSnail", {"MonsterSnail", BuildMonsterSnail});
  templates.Register("MonsterHedgepig", {"MonsterHedgepig", BuildMonsterHedgepig});
  templates.Register(kHedgepigSpine, {"HedgepigSpine", BuildHedgepigSpine});
  templates.Register("BirdNormal", {"BirdNormal", BuildBirdNormal});
  templates.Register("MonsterFishAttack", {"MonsterFishAttack", BuildMonsterFishAttack});
  templates.Register("MonsterTreeMoving", {"MonsterTreeMoving", BuildMonsterTreeMoving});
  templates.Register("AutoSpawn", {"AutoSpawn", BuildAutoSpawn});
  templates.Register("MonsterFish", {"MonsterFish", BuildMonsterFish});
  templates.Register("FireBall", {"FireBall", BuildFireBall});
  templates.Register("FireEvil", {"FireEvil", BuildFireEvil});
  templates.Register("ChasingStone", {"ChasingStone", BuildChasingStone});
  templates.Register("MonsterSpider", {"MonsterSpider", BuildMonsterSpider});
  templates.Register("DetectMonsterFalling",
                     {"DetectMonsterFalling", BuildZone<DetectMonsterFalling>});
  templates.Register("BirdDetectPlayerHelper",
                     {"BirdDetectPlayerHelper", BuildZone<BirdDetectPlayerHelper>});
  templates.Register("MonsterDetectPlayer",
                     {"MonsterDetectPlayer", BuildZone<MonsterDetectPlayer>});
  templates.Register("MonsterTriggerHelper",
                     {"MonsterTriggerHelper", BuildZone<MonsterTriggerHelper>});
  templates.Register("DetectPlayerAndSendMessage",
                     {"DetectPlayerAndSendMessage", BuildZone<DetectPlayerAndSendMessage>});
}

}  // namespace game
