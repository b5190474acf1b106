/*
 * Carries a block from waking through its hits to its end and back again. Hits arrive by two ways,
 * HeadHit for the player's head and TakeDamage for shots; both ask HitAllowed and finish in
 * BreakBlock, where the hit is spent. The game manager's lastBrokenBlockTime is shared between
 * blocks and spaces their hits out. A destroyed block is only deactivated, so that the respawn
 * handler can bring the same object back. Hiding has three parts that belong together:
 * isInvisibleBlock for the rules, the layer for physics and the renderer for the eye.
 */
#include "game/level/block.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/type_registry.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/content/level_art.hpp"
#include "game/content/template_kit.hpp"
#include "game/flow/game_manager.hpp"
#include "game/flow/sound_fx.hpp"
#include "game/level/block_head_trigger.hpp"
#include "game/level/check_positon.hpp"
#include "game/level/level_contacts.hpp"
#include "game/level/level_object_look.hpp"
#include "game/player/game_player.hpp"
#include "game/player/projectile_normal.hpp"

namespace game {

namespace {
// Thrown items start just above the block; the head trigger hangs just under it.
constexpr engine::Vec2 kSpawnPointAt{0, 0.8f};
// With both boxes centred on their objects, the trigger spans -0.65 to -0.35 in height and so
// reaches 0.15 below the block's underside at -0.5.
constexpr engine::Vec2 kHeadTriggerAt{0, -0.5f};
constexpr engine::Vec2 kHeadTriggerSize{1, 0.3f};

// The rays that find the player under the block.
constexpr float kCentreRayExtra = 0.1f;
constexpr float kCornerRayLength = 0.5f;
}  // namespace

void Block::Awake() {
  SetRendererEnabled(spriteRenderer, true);
  SetRendererEnabled(finallySpriteRenderer, false);
  if (!animator) animator = GetComponent<engine::Animator>();
  // A controller already set is kept. Otherwise treasure decides before the kind: an Undestroyable
  // block with treasure gets the award look, not the stone one.
  if (animator && !animator->controller()) {
    const char* look = !treasure.empty()                       ? "block_award"
                       : blockTyle == BlockTyle::Undestroyable ? "block_stone"
                                                               : "block_brick";
    animator->SetController(LevelArt::Block(engine(), look));
  }
  if (isInvisibleBlock) gameObject().SetLayer(engine::LayerFromName("Wall"));
}

void Block::Start() {
  if (GameManager::isDebugMode) CheckPositon::CheckGrid(gameObject(), log());
  // Without the lower limit, a maxHit of 0 would make a block that HitAllowed refuses from the
  // start.
  currentHitLeft = std::max(maxHit, 1);
  // Remembered before a head bump can clear isInvisibleBlock, so that a respawn knows whether to
  // hide the block again.
  isStartInvisibleBlock = isInvisibleBlock;
  // The flag is read when the delay ends, not when it starts, so a block revealed within those 0.2
  // s stays visible.
  Invoke(kHideDelay, [this] {
    if (isInvisibleBlock) SetRendererEnabled(spriteRenderer, false);
  });
  if (blockTyle == BlockTyle::Destroyable && GameManager::Instance)
    GameManager::Instance->currentGameTotalScores += scoreToAdd;
}

bool Block::HitAllowed() const {
  if (currentHitLeft < 1) return false;
  const GameManager* gm = GameManager::Instance;
  // After a hit at 12.00 s, a bump at 12.05 s is refused on every block that asks here, so a head
  // touching two blocks at once spends one hit, not two. Without a game manager there is no
  // interval.
  return !gm || time().time - gm->lastBrokenBlockTime >= kHitInterval;
}

void Block::HeadHit(engine::Collider2D& other) {
  GamePlayer* player = PlayerOf(other);
  if (!player || player->velocity.y < kFallingSpeed || !HitAllowed()) return;
  if (!PlayerIsBelow()) return;

  // This comes before the side bump test, so a hidden block is revealed even by a bump 0.95 from
  // its centre. The reveal leaves lastBrokenBlockTime alone and does not hold up the next hit.
  if (isInvisibleBlock) {
    // Revealing uses no hit: the block is now solid, and the player's own motion stops him.
    isInvisibleBlock = false;
    SetRendererEnabled(spriteRenderer, true);
    gameObject().SetLayer(engine::LayerFromName("Platform"));
    return;
  }

  const float dx = std::fabs(player->transform().position().x - transform().position().x);
  if (dx > kSideBumpDistance) {
    log().Debug("side bump===>" + std::to_string(dx));
    return;
  }

  player->SetForce({player->velocity.x, 0});  // the head bump ends the rise
  const auto* box = GetComponent<engine::BoxCollider2D>();
  // The player's x on the block's underside. CheckEnemiesOnTop hands it on as the hit point, so it
  // must be set before that call.
  contactPoint_ = {player->transform().position().x,
                   box ? box->bounds().min.y : transform().position().y};
  // Enemies are struck while the block is still active; BreakBlock may switch the object off.
  CheckEnemiesOnTop();
  BreakBlock();
}

bool Block::PlayerIsBelow() const {
  auto& physics = engine().ModuleOrCreate<engine::PhysicsWorld>();
  const std::uint32_t player = engine::LayerMask({"Player"});
  const engine::Vec2 down{0, -1};
  const auto* box = GetComponent<engine::BoxCollider2D>();
  const engine::Vec2 centre = transform().position().xy();
  const float halfHeight = box ? box->bounds().size().y / 2 : 0.5f;
  // The ray starts at the block's centre and must first cross its lower half: a block 1 unit high
  // gives 0.5 + 0.1 = 0.6, which looks 0.1 below the underside.
  if (physics.Raycast(centre, down, halfHeight + kCentreRayExtra, player)) return true;
  if (!box) return false;
  const auto bounds = box->bounds();
  // A player under just one edge is missed by the centre ray, so two more start at the lower
  // corners.
  if (physics.Raycast({bounds.min.x, bounds.min.y}, down, kCornerRayLength, player)) return true;
  return static_cast<bool>(
      physics.Raycast({bounds.max.x, bounds.min.y}, down, kCornerRayLength, player));
}

engine::Vec2 Block::SpawnPosition() const {
  // Without a spawn point, items and the enemy search use the block's own position.
  return spawnPoint ? spawnPoint->transform().position().xy() : transform().position().xy();
}

void Block::CheckEnemiesOnTop() {
  auto& physics = engine().ModuleOrCreate<engine::PhysicsWorld>();
  physics.OverlapCircleAll(SpawnPosition(), sizeDetectEnemies, engine::LayerMask({"Enemies"}),
                           found_);
  std::vector<engine::GameObject*> hit;
  for (engine::Collider2D* c : found_) {
    engine::GameObject& enemy = c->gameObject();
    // An enemy with several colliders can be found several times; listing its object once keeps it
    // from being damaged and pushed repeatedly.
    if (std::find(hit.begin(), hit.end(), &enemy) != hit.end()) continue;
    hit.push_back(&enemy);
  }
  // The damage may remove colliders: the search is done before anyone is hurt.
  for (engine::GameObject* enemy : hit) {
    if (auto* target = enemy->GetComponent<ICanTakeDamage>())
      target->TakeDamage(kEnemyDamage, {0, pushEnemyUp}, &gameObject(), contactPoint_);
  }
}

void Block::BreakBlock() {
  bool spawned = false;
  if (!treasure.empty()) {
    // The index relies on the upper end being excluded: with 3 treasures the pick must be 0, 1 or
    // 2.
    const int pick = engine().random().Range(0, static_cast<int>(treasure.size()));
    const engine::TemplateRef& item = treasure[static_cast<std::size_t>(pick)];
    // An empty entry may be picked and throws out nothing, so blanks in the list make a treasure a
    // matter of chance. The item goes under the block's parent, not the block, and so stays active
    // when the block is switched off.
    if (!item.empty() && SpawnTemplate(engine(), item, SpawnPosition(), transform().parent())) {
      PlaySoundFx(engine(), "DestroyAwardBlock", 1);
      spawned = true;
    }
  }
  if (animator) animator->SetTrigger("headHit");
  currentHitLeft -= 1;
  // Stamped on every hit, not just the last, since the interval applies to blocks with hits left
  // as well.
  if (GameManager::Instance)
    GameManager::Instance->lastBrokenBlockTime = static_cast<float>(time().time);
  if (currentHitLeft > 0) return;

  // A used block stays active and solid. Its hits remain at 0, so HitAllowed turns away later
  // bumps and shots until a respawn.
  if (blockTyle == BlockTyle::Undestroyable) {
    SetRendererEnabled(spriteRenderer, false);
    SetRendererEnabled(finallySpriteRenderer, true);
    if (animator) animator->SetBool("haveIdleAni", false);
    return;
  }
  // When this hit threw out a treasure, the award sound has already played and takes the place of
  // this one.
  if (!spawned) PlaySoundFx(engine(), "DestroyNormalBlock", 1);
  const engine::Vec2 here = transform().position().xy();
  SpawnTemplate(engine(), destroyEffect, here, transform().parent());
  if (GameManager* gm = GameManager::Instance) gm->PayScore(scoreToAdd, here);
  gameObject().SetActive(false);
}

void Block::TakeDamage(float /*damage*/, engine::Vec2 /*force*/, engine::GameObject* instigator,
                       engine::Vec2 /*hitPoint*/) {
  if (!instigator || isInvisibleBlock) return;
  // Damage from anything but a ProjectileNormal with canBreakBlock set leaves the block as it is
  // and uses no hit.
  const auto* shot = instigator->GetComponent<ProjectileNormal>();
  if (!shot || !shot->canBreakBlock || !HitAllowed()) return;
  BreakBlock();
}

void Block::OnPlayerRespawnInThisCheckPoint(CheckPoint& /*checkpoint*/, GamePlayer& /*player*/) {
  SetRendererEnabled(spriteRenderer, true);
  SetRendererEnabled(finallySpriteRenderer, false);
  currentHitLeft = std::max(maxHit, 1);
  if (animator) animator->SetBool("haveIdleAni", true);
  gameObject().SetActive(true);
  // The flag returns at once, while picture and layer follow 0.2 s later in HideIfInvisible.
  isInvisibleBlock = isStartInvisibleBlock;
  Invoke(kHideDelay, [this] { HideIfInvisible(); });
}

// Unlike the delayed step in Start, this also sets the layer, because a reveal has moved the block
// to "Platform". A block that did not start hidden passes through unchanged.
void Block::HideIfInvisible() {
  if (!isInvisibleBlock) return;
  SetRendererEnabled(spriteRenderer, false);
  gameObject().SetLayer(engine::LayerFromName("Wall"));
}

void Block::SetRendererEnabled(const engine::Handle<engine::SpriteRenderer>& r, bool on) {
  if (r) r->SetEnabled(on);
}

void Block::RegisterType(engine::TypeRegistry& types) {
  types.Register<Block>("Block")
      .Field("blockTyle", &Block::blockTyle)
      .Field("maxHit", &Block::maxHit)
      .Field("pushEnemyUp", &Block::pushEnemyUp)
      .Field("isInvisibleBlock", &Block::isInvisibleBlock)
      .Field("sizeDetectEnemies", &Block::sizeDetectEnemies)
      .Field("scoreToAdd", &Block::scoreToAdd)
      .Field("destroyEffect", &Block::destroyEffect)
      .Field("treasure", &Block::treasure)
      .Field("spawnPoint", &Block::spawnPoint)
      .Field("animator", &Block::animator)
      .Field("spriteRenderer", &Block::spriteRenderer)
      .Field("finallySpriteRenderer", &Block::finallySpriteRenderer)
      .Field("currentHitLeft", &Block::currentHitLeft)
      .Field("isStartInvisibleBlock", &Block::isStartInvisibleBlock)
      .Op("CheckEnemiesOnTop", &Block::CheckEnemiesOnTop)
      .Op("BreakBlock", &Block::BreakBlock);
}

// The block's solid box is on "Platform" (or "Wall" while hidden); its head trigger hangs just
// under it, on a child of its own on "Items".
void Block::BuildTemplate(engine::GameObject& root) {
  root.SetLayer(engine::LayerFromName("Platform"));
  root.AddComponent<engine::BoxCollider2D>().SetSize({1, 1});
  auto& animator = kit::Animate(root, nullptr);  // the look of its kind is chosen when it wakes
  auto& block = root.AddComponent<Block>();
  block.spriteRenderer = &kit::AnimatedSprite(kit::Child(root, "Sprite"), kBlockOrder, &animator);
  // The used look gets no animator and one fixed frame, and stays hidden until BreakBlock swaps
  // the two renderers.
  block.finallySpriteRenderer = &kit::AnimatedSprite(kit::Child(root, "Used"), kBlockOrder, nullptr,
                                                     "Art/Items#block_used/idle_00");
  block.spawnPoint = &kit::Child(root, "SpawnPoint", kSpawnPointAt);
  engine::GameObject& head = kit::Child(root, "HeadTrigger", kHeadTriggerAt);
  PutOnItems(head);
  kit::TriggerBox(head, kHeadTriggerSize);
  head.AddComponent<BlockHeadTrigger>();
}

}  // namespace game
