#include <string>

#include "engine/anim/skeleton_animation.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/template_library.hpp"
#include "game/content/art_skeletons.hpp"
#include "game/content/skeleton_art_sprite.hpp"
#include "game/enemies/enemy_types.hpp"
#include "game/enemies/give_damage_to_player.hpp"
#include "game/enemies/kill_on_head.hpp"
#include "game/enemies/monster_normal.hpp"
#include "game/enemies/monster_snail.hpp"
#include "game/player/motion_controller.hpp"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr int kMonsterSortingOrder = 5;
constexpr float kHeadTriggerHeight = 0.25f;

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
  GameObject& head = Child(o, "KillOnHead", {0, size.y});
  Trigger(head, {size.x * 0.9f, kHeadTriggerHeight}, {0, 0});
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

}  // namespace

void RegisterEnemyTemplates(engine::Engine& engine) {
  engine::TemplateLibrary& templates = engine.templates();
  templates.Register("MonsterNormal", {"MonsterNormal", BuildMonsterNormal});
  templates.Register("MonsterSnail", {"MonsterSnail", BuildMonsterSnail});
}

}  // namespace game
