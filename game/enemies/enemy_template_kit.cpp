#include "game/enemies/enemy_template_kit.hpp"

#include "engine/core/game_object.hpp"
#include "engine/physics/physics_layers.hpp"
#include "game/content/template_kit.hpp"
#include "game/enemies/give_damage_to_player.hpp"
#include "game/enemies/kill_on_head.hpp"
#include "game/player/motion_controller.hpp"

namespace game::enemy_kit {

namespace {
using engine::GameObject;
using engine::Vec2;

constexpr float kHeadTriggerHeight = 0.3f;
constexpr float kHeadTriggerWidth = 0.9f;  // of the body's width
constexpr Vec2 kZoneSize{1, 3};            // until the level's rectangle sizes it
}  // namespace

engine::SkeletonAnimation& MonsterPicture(GameObject& o, std::string_view art,
                                          std::string_view start) {
  return kit::Picture(kit::Child(o, "Sprite"), art, start, kMonsterSortingOrder);
}

void WalkerBody(GameObject& o, Vec2 size) {
  o.SetLayer(engine::LayerFromName("Enemies"));
  kit::TriggerBox(o, size, {0, size.y / 2});
  o.AddComponent<MotionController>().collisionMask = engine::LayerMask({"Platform", "Wall"});
  o.AddComponent<GiveDamageToPlayer>();
  StompHead(o, size.y, size.x);
}

void StompHead(GameObject& body, float top, float bodyWidth) {
  // The stomp trigger lies on top of the body, not across its edge: a player coming down meets
  // it a frame before the body that hurts, however the frames fall.
  GameObject& head = kit::Child(body, "KillOnHead", {0, top});
  kit::TriggerBox(head, {bodyWidth * kHeadTriggerWidth, kHeadTriggerHeight},
                  {0, kHeadTriggerHeight / 2});
  head.AddComponent<KillOnHead>();
}

void HurtingBody(GameObject& o, Vec2 size, Vec2 offset) {
  o.SetLayer(engine::LayerFromName("Enemies"));
  kit::TriggerBox(o, size, offset);
  o.AddComponent<GiveDamageToPlayer>();
}

void ZoneBody(GameObject& o) {
  o.SetLayer(engine::LayerFromName("Items"));
  kit::TriggerBox(o, kZoneSize);
}

}  // namespace game::enemy_kit
