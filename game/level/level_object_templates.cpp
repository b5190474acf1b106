/*
 * Builds the level's objects in code and registers each builder under the path by which the object
 * is asked for. RegisterLevelObjectTemplates is the way in. A builder receives an object and fills
 * it, using the small helpers for children, triggers, animators and looks, and it also sets the
 * handles through which a component reaches its parts. Thrown items reuse a pick-up's builder,
 * then switch off its return at check points and add a body with MakeThrown.
 */
#include <memory>
#include <string>
#include <utility>

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/content/art_sprite.hpp"
#include "game/content/level_art.hpp"
#include "game/level/block.hpp"
#include "game/level/block_destroy_effect.hpp"
#include "game/level/block_head_trigger.hpp"
#include "game/level/booster.hpp"
#include "game/level/check_positon.hpp"
#include "game/level/effect_lifetime.hpp"
#include "game/level/flame_fire.hpp"
#include "game/level/game_ad_gift.hpp"
#include "game/level/game_finish_castle.hpp"
#include "game/level/game_finish_flag.hpp"
#include "game/level/game_user_guide.hpp"
#include "game/level/gold.hpp"
#include "game/level/health.hpp"
#include "game/level/kill_player_on_touch.hpp"
#include "game/level/level_object_types.hpp"
#include "game/level/player_bullet.hpp"
#include "game/level/spawn_item.hpp"
#include "game/level/spring.hpp"

namespace game {

namespace {

using engine::GameObject;
using engine::Vec2;

// These two paths are used at both ends, in the components' effect references and in the
// registration below, so a change here keeps them together.
constexpr const char* kEatEffect = "Prefabs/Effects/EatEffect";
constexpr const char* kBlockDebris = "Prefabs/Effects/BlockDestroyEffect";

// Drawing order within the world: level markers behind, pick-ups in front, effects on top.
constexpr int kMarkerOrder = 2;
// Leaves room above the markers: a part drawn at kMarkerOrder + 1 = 3, such as the flag's banner,
// covers its pole and still lies behind the blocks.
constexpr int kBlockOrder = 5;
constexpr int kPickUpOrder = 10;
constexpr int kEffectOrder = 20;

// Level objects lie on "Items": the characters' motion rays and the shots never meet them, and
// their triggers still see every collider.
void OnItems(GameObject& o) {
  o.SetLayer(engine::LayerFromName("Items"));
}

// `at` is measured from the parent, with z 0: {0, 1.9} hangs the child 1.9 units above the
// parent's origin.
GameObject& Child(GameObject& parent, const char* name, Vec2 at = {}) {
  GameObject& child = parent.engine().CreateGameObject(name, &parent.transform());
  child.transform().SetLocalPosition({at.x, at.y, 0});
  return child;
}

// `offset` moves the box's centre. The spring's size {0.9, 0.7} with offset {0, 0.35} spans 0 to
// 0.7 above the origin, so the object's position is its foot; without an offset the box is
// centred.
engine::BoxCollider2D& TriggerBox(GameObject& o, Vec2 size, Vec2 offset = {}) {
  auto& box = o.AddComponent<engine::BoxCollider2D>();
  box.SetSize(size);
  box.SetOffset(offset);
  box.SetIsTrigger(true);
  return box;
}

engine::CircleCollider2D& TriggerCircle(GameObject& o, float radius) {
  auto& circle = o.AddComponent<engine::CircleCollider2D>();
  circle.SetRadius(radius);
  circle.SetIsTrigger(true);
  return circle;
}

engine::Animator& Animate(GameObject& o, std::shared_ptr<const engine::AnimatorController> c) {
  auto& animator = o.AddComponent<engine::Animator>();
  // A null controller is allowed and leaves the animator without one, as for blocks, whose look is
  // chosen later.
  if (c) animator.SetController(std::move(c));
  return animator;
}

// A sprite renderer on `o` showing the animator's frames, or the fixed sprite.
engine::SpriteRenderer& Look(GameObject& o, int order, engine::Animator* animator,
                             std::string sprite = {}) {
  auto& renderer = o.AddComponent<engine::SpriteRenderer>();
  renderer.sortingOrder = order;
  // The ArtSprite holds the source of the picture, an animator or a fixed name, while the renderer
  // gets just its order here. Only the renderer is returned, so a caller that needs the ArtSprite
  // fetches it with GetComponent.
  auto& art = o.AddComponent<ArtSprite>();
  art.animator = animator;
  art.sprite = std::move(sprite);
  return renderer;
}

void Register(engine::Engine& engine, std::string path, std::function<void(GameObject&)> build) {
  // The name is what follows the last slash: "Prefabs/Items/SpawnGold" gives "SpawnGold". Without
  // a slash rfind returns npos, and npos + 1 wraps to 0, so "Gold" stays whole. It must be cut out
  // before the next line moves the path away.
  std::string name = path.substr(path.rfind('/') + 1);
  engine.templates().Register(std::move(path), engine::Template{std::move(name), std::move(build)});
}

// Pick-ups ---------------------------------------------------------------------------------------

void BuildGold(GameObject& o) {
  OnItems(o);
  TriggerCircle(o, 0.3f);
  // One animator on the root drives both looks, so they stay on the same frame when Gold switches
  // from one to the other.
  auto& animator = Animate(o, LevelArt::PickUp(o.engine(), "gold"));
  auto& gold = o.AddComponent<Gold>();
  GameObject& normal = Child(o, "NormalSprite");
  Look(normal, kPickUpOrder, &animator);
  GameObject& doubled = Child(o, "DoubleSprete");
  Look(doubled, kPickUpOrder, &animator);
  auto* art = doubled.GetComponent<ArtSprite>();
  art->replaceFrom = "#gold/idle";
  art->replaceWith = "#gold_double/idle";
  doubled.SetActive(false);
  // Gold skips a look whose handle is null, so one left unset here would never be switched, and
  // without any error.
  gold.NormalSprite = &normal;
  gold.DoubleSprete = &doubled;
}

void BuildPlayerBullet(GameObject& o) {
  OnItems(o);
  TriggerCircle(o, 0.35f);
  auto& animator = Animate(o, LevelArt::PickUp(o.engine(), "bullet_pickup"));
  Look(o, kPickUpOrder, &animator);
  o.AddComponent<PlayerBullet>();
}

// Serves four templates: "Booster", which starts as a Shield, and the three thrown boosters, which
// differ in the type passed here.
void BuildBoosterOf(GameObject& o, BoosterType type) {
  OnItems(o);
  TriggerCircle(o, 0.4f);
  auto& animator = Animate(o, nullptr);
  Look(o, kPickUpOrder, &animator);
  auto& booster = o.AddComponent<Booster>();
  booster.eatEffect.path = kEatEffect;
  booster.boosterType = type;
}

void BuildHealth(GameObject& o) {
  OnItems(o);
  TriggerCircle(o, 0.4f);
  auto& animator = Animate(o, LevelArt::Plain(o.engine(), "health"));
  Look(o, kPickUpOrder, &animator);
  o.AddComponent<Health>().eatEffect.path = kEatEffect;
}

// Gets no trigger, as GameAdGift goes by the player's distance and not by contact.
void BuildAdGift(GameObject& o) {
  OnItems(o);
  auto& gift = o.AddComponent<GameAdGift>();
  GameObject& random = Child(o, "RandomBooster");
  Look(random, kMarkerOrder, nullptr, "Art/Items#adgift/random");
  GameObject& definite = Child(o, "DefiniteBooster");
  Look(definite, kMarkerOrder, nullptr, "Art/Items#adgift/board");
  // A child of the definite look, not of the root, so it shows and hides together with the board
  // it lies on.
  GameObject& icon = Child(definite, "BoosterIcon", {0, 1.08f});
  // Neither animator nor sprite: the picture depends on the booster on offer and is set through
  // the BoosterIcon handle.
  Look(icon, kMarkerOrder + 1, nullptr);
  GameObject& tips = Child(o, "WatchTips", {0, 1.9f});
  Look(tips, kPickUpOrder, nullptr, "Art/Items#adgift/tips");
  gift.RandomBooster = &random;
  gift.DefiniteBooster = &definite;
  gift.BoosterIcon = icon.GetComponent<ArtSprite>();
  gift.WatchTips = &tips;
}

// Level markers ----------------------------------------------------------------------------------

void BuildFlag(GameObject& o) {
  OnItems(o);
  TriggerBox(o, {1, 4}, {0, 2});
  auto& flag = o.AddComponent<GameFinishFlag>();
  Look(Child(o, "Pole"), kMarkerOrder, nullptr, "Art/Items#flag/pole");
  GameObject& banner = Child(o, "Banner", {0, 3.75f});
  auto& animator = Animate(banner, LevelArt::Flag(o.engine()));
  Look(banner, kMarkerOrder + 1, &animator);
  flag.animator = &animator;
}

void BuildCastle(GameObject& o) {
  OnItems(o);
  TriggerBox(o, {1.2f, 2.5f}, {0, 1.25f});  // the door
  o.AddComponent<GameFinishCastle>();
  Look(Child(o, "Castle"), kMarkerOrder, nullptr, "Art/Items#castle/idle");
}

void BuildUserGuide(GameObject& o) {
  OnItems(o);
  // Centred, unlike the boxes of the flag and the castle: it reaches 1.5 units above and below the
  // object's position.
  TriggerBox(o, {1, 3});
  o.AddComponent<GameUserGuide>();
}

// Blocks, springs and hazards --------------------------------------------------------------------

// The block's solid box is on "Platform" (or "Wall" while hidden); its head trigger hangs just
// under it, on a child of its own.
void BuildBlock(GameObject& o) {
  o.SetLayer(engine::LayerFromName("Platform"));
  o.AddComponent<engine::BoxCollider2D>().SetSize({1, 1});
  auto& animator = Animate(o, nullptr);  // the look of its kind is chosen when it wakes
  auto& block = o.AddComponent<Block>();
  block.destroyEffect.path = kBlockDebris;
  GameObject& normal = Child(o, "Sprite");
  block.spriteRenderer = &Look(normal, kBlockOrder, &animator);
  GameObject& used = Child(o, "Used");
  block.finallySpriteRenderer = &Look(used, kBlockOrder, nullptr, "Art/Items#block_used/idle_00");
  // A thrown item's 0.4 box centred here has its lower edge at 0.6, just clear of the block's top
  // at 0.5.
  block.spawnPoint = &Child(o, "SpawnPoint", {0, 0.8f});
  // Centred on the block's underside: 0.3 high, the trigger spans -0.65 to -0.35, so 0.15 sticks
  // out below the solid box, where a head can reach it.
  GameObject& head = Child(o, "HeadTrigger", {0, -0.5f});
  OnItems(head);
  TriggerBox(head, {1, 0.3f});
  head.AddComponent<BlockHeadTrigger>();
}

// Takes the object instead of creating it, so that it can fill both the template's root and its
// children. Each piece has its own body and its own BlockDestroyEffect, and so its own throw.
void BuildDebrisPiece(GameObject& o, int piece, Vec2 forceMin, Vec2 forceMax) {
  o.SetLayer(engine::LayerFromName("Effects"));
  o.AddComponent<engine::Rigidbody2D>();
  o.AddComponent<engine::BoxCollider2D>().SetSize({0.3f, 0.3f});
  Look(o, kEffectOrder, nullptr, "Art/Items#block_debris/piece_" + std::to_string(piece));
  auto& effect = o.AddComponent<BlockDestroyEffect>();
  effect.forceMin = forceMin;
  effect.forceMax = forceMax;
}

// Four pieces from the block's quarters, two thrown left and two right, the upper ones higher.
// The first piece is the template's root (at the block's centre), the others its children.
void BuildBlockDebris(GameObject& o) {
  BuildDebrisPiece(o, 0, {-3.5f, 0}, {-1.5f, 9});
  struct Piece {
    Vec2 at, forceMin, forceMax;
  };
  // Places are measured from the root piece, which is the upper left one. The index is one behind
  // the art: pieces[0], the upper right, shows piece_1. Upper pieces may be thrown up to 9 high,
  // lower ones up to 6.
  const Piece pieces[] = {{{0.3f, 0}, {1.5f, 0}, {3.5f, 9}},
                          {{0, -0.3f}, {-2.5f, 0}, {-0.5f, 6}},
                          {{0.3f, -0.3f}, {0.5f, 0}, {2.5f, 6}}};
  for (int i = 0; i < 3; ++i) {
    const Piece& p = pieces[i];
    BuildDebrisPiece(Child(o, "Piece", p.at), i + 1, p.forceMin, p.forceMax);
  }
}

void BuildEatEffect(GameObject& o) {
  // Without a body or a collider the effect stays where it is spawned and meets nothing.
  o.SetLayer(engine::LayerFromName("Effects"));
  auto& animator = Animate(o, LevelArt::Plain(o.engine(), "fx_eat"));
  Look(o, kEffectOrder, &animator);
  o.AddComponent<EffectLifetime>().lifeTime = 0.4f;
}

// A thrown item: a small solid body so that it lands on the level, and the pick-up's trigger.
void MakeThrown(GameObject& o, Vec2 minForce, Vec2 maxForce, float timeToLive) {
  // Added to a finished pick-up, which then has two colliders: the solid box rests on the level
  // while the circle trigger still detects the player.
  o.AddComponent<engine::Rigidbody2D>();
  o.AddComponent<engine::BoxCollider2D>().SetSize({0.4f, 0.4f});
  auto& item = o.AddComponent<SpawnItem>();
  item.minForce = minForce;
  item.maxForce = maxForce;
  // 0 means no time limit, as for health and boosters; golds and bullets pass 5.
  item.timeToLive = timeToLive;
}

void BuildSpring(GameObject& o) {
  OnItems(o);
  TriggerBox(o, {0.9f, 0.7f}, {0, 0.35f});
  auto& animator = Animate(o, LevelArt::Spring(o.engine()));
  Look(o, kMarkerOrder, &animator);
  auto& spring = o.AddComponent<Spring>();
  spring.soundEffect = "SpringBoing";
  spring.pushUp = 17;  // about 6 units up
}

void BuildFlame(GameObject& o) {
  OnItems(o);
  TriggerBox(o, {0.6f, 1.9f}, {0, 0.95f});
  auto& animator = Animate(o, LevelArt::Flame(o.engine()));
  Look(o, kMarkerOrder, &animator);
  o.AddComponent<FlameFire>();
}

void BuildKillZone(GameObject& o) {
  OnItems(o);
  TriggerBox(o, {1, 0.5f});
  o.AddComponent<KillPlayerOnTouch>();
}

}  // namespace

void RegisterLevelObjectTemplates(engine::Engine& engine) {
  // One name stands for the whole set: when "Gold" is present nothing below is registered, so a
  // repeated call changes nothing.
  if (engine.templates().Has("Gold")) return;

  Register(engine, "Gold", BuildGold);
  Register(engine, "PlayerBullet", BuildPlayerBullet);
  Register(engine, "Booster", [](GameObject& o) { BuildBoosterOf(o, BoosterType::Shield); });
  Register(engine, "Health", BuildHealth);
  Register(engine, "GameAdGift", BuildAdGift);
  Register(engine, "GameFinishFlag", BuildFlag);
  Register(engine, "GameFinishCastle", BuildCastle);
  Register(engine, "GameUserGuide", BuildUserGuide);
  // Only the component: no layer, collider or look is set.
  Register(engine, "CheckPositon", [](GameObject& o) { o.AddComponent<CheckPositon>(); });
  Register(engine, "Block", BuildBlock);
  Register(engine, "Spring", BuildSpring);
  Register(engine, "FlameFire", BuildFlame);
  Register(engine, "KillPlayerOnTouch", BuildKillZone);

  Register(engine, kBlockDebris, BuildBlockDebris);
  Register(engine, kEatEffect, BuildEatEffect);

  // What blocks throw out: pick-ups that fly up out of the block and land on the level. Golds
  // go after 5 s; boosters and health stay until taken. None of them lies again after a return
  // to a check point (the return removes them).
  Register(engine, "Prefabs/Items/SpawnGold", [](GameObject& o) {
    // Has to come first: the next line uses the Gold component that this call adds, without a null
    // check.
    BuildGold(o);
    o.GetComponent<Gold>()->isRespawnCheckPoint = false;
    // Between -0.5 and 0.5 sideways, so golds and bullets rise almost straight; health and
    // boosters get 1.5 to 2.5, a range wholly to the right.
    MakeThrown(o, {-0.5f, 7}, {0.5f, 8}, 5);
  });
  Register(engine, "Prefabs/Items/SpawnPlayerBullet", [](GameObject& o) {
    BuildPlayerBullet(o);
    o.GetComponent<PlayerBullet>()->isRespawnCheckPoint = false;
    MakeThrown(o, {-0.5f, 7}, {0.5f, 8}, 5);
  });
  Register(engine, "Prefabs/Items/SpawnHealth", [](GameObject& o) {
    BuildHealth(o);
    // Left on, the respawn callback would make a taken item active again at the check point.
    o.GetComponent<Health>()->isRespawnCheckPoint = false;
    MakeThrown(o, {1.5f, 6}, {2.5f, 7}, 0);
  });
  // The path is made from the enumerator's name, Shield giving "Prefabs/Items/SpawnShield", so
  // renaming a type also renames its template.
  for (BoosterType type : {BoosterType::Shield, BoosterType::RunShoes, BoosterType::Magnetic}) {
    Register(engine, "Prefabs/Items/Spawn" + std::string(engine::EnumName(type)),
             [type](GameObject& o) {
               // `type` is captured by value because the stored builder outlives the loop
               // variable.
               BuildBoosterOf(o, type);
               o.GetComponent<Booster>()->isRespawnCheckPoint = false;
               MakeThrown(o, {1.5f, 6}, {2.5f, 7}, 0);
             });
  }
}

}  // namespace game
