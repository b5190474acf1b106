/*
 * Checks level blocks by having a real player jump into them frame by frame, then reading the
 * block's state, the manager's scores, the sound log and the objects left in the scene. A test
 * spawns its blocks at one fixed height, runs at least a frame so that they set themselves up, and
 * bumps them through JumpFrom. Shots are the exception and go straight to TakeDamage. Time matters
 * throughout: a guard shared by the blocks lets one hit through per 0.1 s, and a hidden block
 * needs 0.2 s to settle on its layer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/flow/check_point.hpp"
#include "game/level/block.hpp"
#include "game/player/projectile_normal.hpp"
#include "level_fixture.hpp"

namespace game {
namespace {

using engine::Vec2;
using level_testing::LevelFixture;
using level_testing::TestEnemy;

// Blocks hang with their bottom 3 units above the floor; the player (1.6 tall) reaches them
// with a jump from under them.
constexpr float kBlockY = 3.5f;

class Blocks : public LevelFixture {
 protected:
  // He waits at x = -40, well clear of the blocks, which the tests put between x = -0.5 and 4.
  void SetUp() override { player = &Player({-40, 0}); }

  Block& MakeBlock(float x, const std::function<void(Block&)>& configure = {}) {
    return Spawn<Block>("Block", {x, kBlockY}, configure);
  }

  // A jump from standing at `feet` at `speed`; the highest the player's head got.
  float JumpFrom(Vec2 feet, float speed = 10, float seconds = 1.2f) {
    Place(*player, feet);
    Frame();
    // Replaces whatever velocity an earlier jump left, so repeated calls start alike. Under a
    // gravity of 24 a speed of 10 lifts him about 10 * 10 / 48 = 2.1, so a free head peaks near
    // 3.6, while a block's bottom stops it at 3.
    player->velocity = {0, speed, 0};
    float top = 0;
    // At 60 frames a second 1.2 s is about 72 frames. The rise takes 10 / 24 = 0.42 s, so the
    // default also covers the fall back to the floor.
    for (int i = 0; i < static_cast<int>(seconds / kDt); ++i) {
      Frame();
      // The transform sits at the middle of his body, so half his height is added to get the head.
      top = std::max(top, player->transform().position().y + kHalfHeight);
    }
    return top;
  }

  // Calls the respawn callback directly with a fresh marker, so no death or real check point is
  // needed. The player is not moved by this.
  void Reset(Block& block) {
    auto& marker = engine_.CreateGameObject("CheckPoint").AddComponent<CheckPoint>();
    block.OnPlayerRespawnInThisCheckPoint(marker, *player);
  }

  GamePlayer* player = nullptr;
};

TEST_F(Blocks, AHeadBumpBreaksADestroyableBlockForItsScoreAndEndsTheRise) {
  Block& block = MakeBlock(0);
  Frame();
  EXPECT_EQ(manager->currentGameTotalScores, 100);  // on offer from the start

  const float top = JumpFrom({0, 0});
  EXPECT_FALSE(block.gameObject().activeSelf());
  EXPECT_LT(top, 3.05f);  // stopped at the block's bottom, not through the gap it left
  EXPECT_EQ(manager->totalScores, 100);
  EXPECT_EQ(sounds->Count("DestroyNormalBlock"), 1);
  // The effect and its pieces are counted together, as root objects, so the check holds however
  // the four are split between the two names.
  EXPECT_EQ(LiveObjectsNamed("BlockDestroyEffect(Clone)") + LiveObjectsNamed("Piece"), 4);
  Run(4);
  EXPECT_EQ(LiveObjectsNamed("BlockDestroyEffect(Clone)") + LiveObjectsNamed("Piece"), 0);
}

// One jump: the offset of the player's centre from the block's, and whether the block should
// break.
struct SideCase {
  float dx;
  bool breaks;
};

class BlockSides : public Blocks, public ::testing::WithParamInterface<SideCase> {};

// The cases bracket the reach: 0.85 to either side still breaks the block, 0.95 does not. A miss
// must also leave the jump unhindered, so his head has to pass 3.5, which a stop at the block's
// bottom would prevent.
TEST_P(BlockSides, OnlyAHeadWithinReachOfTheCentreBreaksIt) {
  Block& block = MakeBlock(0);
  Frame();
  const float top = JumpFrom({GetParam().dx, 0});
  EXPECT_EQ(!block.gameObject().activeSelf(), GetParam().breaks);
  if (!GetParam().breaks) {
    EXPECT_GT(top, 3.5f);  // beside it he keeps rising
  }
}

INSTANTIATE_TEST_SUITE_P(Blocks, BlockSides,
                         ::testing::Values(SideCase{0, true}, SideCase{0.85f, true},
                                           SideCase{-0.85f, true}, SideCase{0.95f, false},
                                           SideCase{-1.1f, false}),
                         [](const ::testing::TestParamInfo<SideCase>& info) {
                           // Test names may not contain a minus sign or a point, so the offset
                           // becomes whole hundredths with a side in front: -0.85 gives "Left85",
                           // 0.95 gives "Right95" and 0 gives "Right0".
                           const int cm = static_cast<int>(info.param.dx * 100);
                           return (cm < 0 ? "Left" : "Right") + std::to_string(cm < 0 ? -cm : cm);
                         });

TEST_F(Blocks, AHiddenBlockIsRevealedByTheFirstBumpWithoutAHitAndBrokenByTheSecond) {
  Block& block = MakeBlock(0, [](Block& b) { b.isInvisibleBlock = true; });
  // Longer than the 0.2 s the block takes to move to "Wall". The player passes through that layer,
  // so the bump has to be noticed without a solid contact.
  Run(0.3f);
  EXPECT_EQ(block.gameObject().layer(), engine::LayerFromName("Wall"));
  EXPECT_FALSE(block.spriteRenderer->enabled());

  const float first = JumpFrom({0, 0});
  EXPECT_TRUE(block.gameObject().activeSelf());
  EXPECT_FALSE(block.isInvisibleBlock);
  // Revealing costs no hit: the single hit is still there for the second jump.
  EXPECT_EQ(block.currentHitLeft, 1);
  EXPECT_TRUE(block.spriteRenderer->enabled());
  EXPECT_EQ(block.gameObject().layer(), engine::LayerFromName("Platform"));
  EXPECT_LT(first, 3.05f);  // the now solid block stopped him
  EXPECT_EQ(manager->totalScores, 0);

  JumpFrom({0, 0});
  EXPECT_FALSE(block.gameObject().activeSelf());
  EXPECT_EQ(manager->totalScores, 100);

  // Back at its check point it is whole and hidden again (on "Wall") 0.2 s later.
  Reset(block);
  // Being active and having its hit back are immediate; hiding again is what needs the wait below.
  EXPECT_TRUE(block.gameObject().activeSelf());
  EXPECT_EQ(block.currentHitLeft, 1);
  Run(0.25f);
  EXPECT_TRUE(block.isInvisibleBlock);
  EXPECT_FALSE(block.spriteRenderer->enabled());
  EXPECT_EQ(block.gameObject().layer(), engine::LayerFromName("Wall"));
}

TEST_F(Blocks, OnlyOneBlockReactsWithinATenthOfASecond) {
  Block& left = MakeBlock(-0.5f);
  Block& right = MakeBlock(0.5f);
  Frame();
  JumpFrom({0, 0});  // his head meets both at once
  // Which of the two reacts is left open, so the broken ones are summed. Both centres are 0.5 from
  // his head, inside the 0.85 reach, so without the shared guard both would break and the score
  // would be 200.
  const int broken =
      (left.gameObject().activeSelf() ? 0 : 1) + (right.gameObject().activeSelf() ? 0 : 1);
  EXPECT_EQ(broken, 1);
  EXPECT_EQ(manager->totalScores, 100);
}

TEST_F(Blocks, AMultiHitBlockThrowsItsTreasureOnEveryHitThenStaysUsed) {
  Block& block = MakeBlock(0, [](Block& b) {
    b.blockTyle = BlockTyle::Undestroyable;
    b.maxHit = 3;
    b.treasure = {{"Prefabs/Items/SpawnGold"}};
  });
  Frame();
  EXPECT_EQ(manager->currentGameTotalScores, 0);  // a block that never breaks offers nothing
  for (int hit = 1; hit <= 3; ++hit) {
    // The jump is kept short because the thrown items vanish after a few seconds. By the third
    // check the first item is about 2.6 s old and must still be counted for the total to equal
    // hit.
    JumpFrom({0, 0}, 10, 0.6f);
    EXPECT_EQ(block.currentHitLeft, 3 - hit);
    EXPECT_EQ(LiveObjectsNamed("SpawnGold(Clone)"), hit);
    Run(0.5f);
  }
  EXPECT_EQ(sounds->Count("DestroyAwardBlock"), 3);
  EXPECT_EQ(sounds->Count("DestroyNormalBlock"), 0);
  EXPECT_TRUE(block.gameObject().activeSelf());
  // A used-up block stays in place and swaps renderers: the normal one goes off and the final one
  // comes on.
  EXPECT_FALSE(block.spriteRenderer->enabled());
  EXPECT_TRUE(block.finallySpriteRenderer->enabled());
  EXPECT_FALSE(block.animator->GetBool("haveIdleAni"));

  JumpFrom({0, 0}, 10, 0.6f);  // used up: nothing more comes out
  EXPECT_EQ(sounds->Count("DestroyAwardBlock"), 3);
}

TEST_F(Blocks, AnEmptyTreasureEntryThrowsNothingAndTheLastHitSoundsLikeABreak) {
  Block& block = MakeBlock(0, [](Block& b) { b.treasure = {{""}}; });
  Frame();
  JumpFrom({0, 0});
  EXPECT_FALSE(block.gameObject().activeSelf());
  EXPECT_EQ(sounds->Count("DestroyAwardBlock"), 0);
  EXPECT_EQ(sounds->Count("DestroyNormalBlock"), 1);
}

TEST_F(Blocks, EnemiesStandingOnABumpedBlockAreKilledAndPushedUp) {
  Block& block = MakeBlock(0);
  auto enemy = [&](const char* name, float x) -> TestEnemy& {
    // The enemy's centre is at 3.5 + 0.8 = 4.3 and half its height is 0.3, so its underside is at
    // 4.0, level with the block's top.
    engine::GameObject& o = Box(name, {x, kBlockY + 0.8f}, {0.8f, 0.6f}, "Enemies");
    return o.AddComponent<TestEnemy>();
  };
  TestEnemy& onTop = enemy("on top", 0.1f);
  TestEnemy& aside = enemy("aside", 2);
  Frame();
  JumpFrom({0, 0});
  // An assertion rather than an expectation, since the lines below index the first hit. It also
  // shows that one bump hurts the enemy once.
  ASSERT_EQ(onTop.hits.size(), 1u);
  EXPECT_GE(onTop.hits[0].damage, 10000);
  EXPECT_EQ(onTop.hits[0].force, (Vec2{0, 7}));
  EXPECT_EQ(onTop.hits[0].instigator, &block.gameObject());
  EXPECT_TRUE(aside.hits.empty());
}

TEST_F(Blocks, OnlyShotsThatBreakBlocksUseAHitAndNoneRevealsAHiddenBlock) {
  auto shot = [&](bool breaks) -> engine::GameObject& {
    engine::GameObject& o = engine_.CreateGameObject("PlayerBullet");
    auto& p = o.AddComponent<ProjectileNormal>();
    p.canBreakBlock = breaks;
    // Switched off so that the projectile does not act by itself; it serves just as the instigator
    // whose canBreakBlock the block looks at.
    p.SetEnabled(false);
    return o;
  };
  Block& block = MakeBlock(0, [](Block& b) { b.maxHit = 2; });
  Block& hidden = MakeBlock(4, [](Block& b) { b.isInvisibleBlock = true; });
  Run(0.2f);  // past the one-hit-per-0.1-s guard of the level's start
  block.TakeDamage(1, {}, &shot(false), {});
  EXPECT_EQ(block.currentHitLeft, 2);
  block.TakeDamage(1, {}, &player->gameObject(), {});  // not a shot
  EXPECT_EQ(block.currentHitLeft, 2);
  // No frame runs between these three calls, so the refused ones must not start the 0.1 s guard,
  // or this hit would be lost as well.
  block.TakeDamage(1, {}, &shot(true), {});
  EXPECT_EQ(block.currentHitLeft, 1);
  hidden.TakeDamage(1, {}, &shot(true), {});
  Run(0.2f);
  EXPECT_TRUE(hidden.isInvisibleBlock);
  EXPECT_EQ(hidden.currentHitLeft, 1);
}

}  // namespace
}  // namespace game
