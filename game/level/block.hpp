#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/math.hpp"
#include "game/core/i_can_take_damage.hpp"
#include "game/flow/i_player_respawn_listener.hpp"
#include "game/level/block_destroy_effect.hpp"
#include "game/level/block_tyle.hpp"

namespace engine {
class Animator;
class Collider2D;
class SpriteRenderer;
class TypeRegistry;
}  // namespace engine

namespace game {

// A block the player hits from below with his head (its head trigger, BlockHeadTrigger, reports
// the contact). Each hit may throw out one of its treasures at spawnPoint, knocks enemies
// standing on it off dead, and uses one of its maxHit hits; with none left it breaks into debris
// (Destroyable, for its score) or stays as a used block (Undestroyable). A hidden block
// (isInvisibleBlock) lies on the layer "Wall", which the player passes, and is revealed by the
// first head bump, without using a hit, becoming solid on "Platform". A bump from the side (more
// than 0.93 from its centre) does nothing, and only one block reacts per 0.1 s in the whole
// level. Shots that can break blocks use hits too. A return to its check point restores it.
class Block : public engine::Component, public ICanTakeDamage, public IPlayerRespawnListener {
 public:
  static void RegisterType(engine::TypeRegistry& types);
  static void BuildTemplate(engine::GameObject& root);

  // One block hit per this many seconds across the level.
  static constexpr double kHitInterval = 0.1;
  // Farther than this from the centre (horizontally), a head bump is a side bump.
  static constexpr float kSideBumpDistance = 0.93f;
  // Seconds after waking (or a reset) before a hidden block's look goes.
  static constexpr double kHideDelay = 0.2;
  // Falling faster than this, the player does not hit the block.
  static constexpr float kFallingSpeed = -1;
  // The damage a block hands to enemies on top: certain death.
  static constexpr float kEnemyDamage = 10000;

  BlockTyle blockTyle = BlockTyle::Destroyable;
  int maxHit = 1;         // hits it takes (values below 1 count as 1)
  float pushEnemyUp = 7;  // upward push given to enemies standing on it
  bool isInvisibleBlock = false;
  float sizeDetectEnemies = 0.25f;  // radius of the enemy search at spawnPoint
  int scoreToAdd = 100;             // for breaking it
  engine::TemplateRef destroyEffect{BlockDestroyEffect::kPath};  // debris spawned when it breaks
  std::vector<engine::TemplateRef> treasure;      // one is picked at random on each hit
  engine::Handle<engine::GameObject> spawnPoint;  // above the block: items and enemy search
  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::SpriteRenderer> spriteRenderer;         // normal look
  engine::Handle<engine::SpriteRenderer> finallySpriteRenderer;  // used look
  int currentHitLeft = 1;
  bool isStartInvisibleBlock = false;

  // Shows the normal look, hides the used one, takes the animator and picks the look of its
  // kind when the template left it open; a hidden block goes to the layer "Wall".
  void Awake() override;
  // Grid check in debug mode, the hits, and a Destroyable block's score towards the level's
  // attainable score; 0.2 s later a hidden block's look goes.
  void Start() override;

  // A collider entered the head trigger below the block: the head bump, when it is the player's,
  // he is under the block and not falling fast, hits are left and no block reacted in the last
  // 0.1 s.
  void HeadHit(engine::Collider2D& other);
  // Kills (and pushes up) every enemy within sizeDetectEnemies of spawnPoint.
  void CheckEnemiesOnTop();
  // Uses one hit: a treasure, the "headHit" animation, and the end of the block when it was the
  // last.
  void BreakBlock();

  // A shot that can break blocks uses a hit (no push, no enemy check; a hidden block ignores
  // shots, they do not reveal it).
  void TakeDamage(float damage, engine::Vec2 force, engine::GameObject* instigator,
                  engine::Vec2 hitPoint) override;
  // Back to its start: full hits, its look, shown, hidden again when it started hidden.
  void OnPlayerRespawnInThisCheckPoint(CheckPoint& checkpoint, GamePlayer& player) override;

 private:
  // Whether the player is under the block (three short rays down against the layer "Player").
  bool PlayerIsBelow() const;
  bool HitAllowed() const;
  void HideIfInvisible();
  void SetRendererEnabled(const engine::Handle<engine::SpriteRenderer>& r, bool on);
  engine::Vec2 SpawnPosition() const;

  engine::Vec2 contactPoint_{};
  std::vector<engine::Collider2D*> found_;  // the enemy search's results (kept to reuse)
};

}  // namespace game
