/*
 * Checks when a hedgehog lets its spine go and how a bird hovers, chases, dies and comes back. The
 * hedgehog tests count projectiles among the root objects and read the last animation name,
 * because the shot is timed against the "shoot" animation. The bird tests start a chase through a
 * detection zone or by setting isChasing, then step frames and compare positions. SetUp leaves the
 * player at the fixture's default place far to the left, so each test that needs him near moves
 * him first.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemy_fixture.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "game/enemies/bird_detect_player_helper.hpp"
#include "game/enemies/bird_normal.hpp"
#include "game/enemies/monster_hedgepig.hpp"
#include "game/player/projectile_normal.hpp"

namespace game {
namespace {

using enemy_testing::EnemyFixture;

class HedgepigAndBird : public EnemyFixture {
 protected:
  void SetUp() override { Player(); }

  // Spines are root objects carrying a ProjectileNormal. Those already marked for destruction may
  // still be listed, so they are left out of the count.
  int Spines() const {
    int n = 0;
    for (engine::GameObject* root : engine_.RootObjects())
      if (root->GetComponent<ProjectileNormal>() && !root->IsBeingDestroyed()) ++n;
    return n;
  }
  // A hedgehog at x = 0 facing the player `playerX` away on its left.
  MonsterHedgepig& Hedgepig(float playerX) {
    // The player is placed before the hedgehog is spawned, so its first frame already sees him; a
    // speed of 0 keeps the distance between them fixed.
    Place(*player, {playerX, 0});
    MonsterHedgepig& h = Spawn<MonsterHedgepig>("MonsterHedgepig", {0, 0},
                                                [](MonsterHedgepig& x) { x.moveSpeed = 0; });
    return h;
  }
};

TEST_F(HedgepigAndBird, TheSpineLeavesThreeTenthsIntoShootEvenIfTheHedgehogDies) {
  for (bool diesMeanwhile : {false, true}) {
    MonsterHedgepig& h = Hedgepig(-4);
    Frame();  // sees the player, starts "shoot"
    ASSERT_EQ(h.armatureRig->LastAnimationName(), "shoot") << diesMeanwhile;
    // The hit comes after "shoot" has begun: the death animation takes over, yet the spine already
    // on its way must still appear.
    if (diesMeanwhile) h.TakeDamage(1, {1, 0}, nullptr, {0, 0});
    // With the frame above, about 0.27 s have passed here and 0.37 s after the next run, one on
    // each side of the 0.3 s mark.
    Run(0.25f);
    EXPECT_EQ(Spines(), 0) << diesMeanwhile;
    Run(0.1f);
    EXPECT_EQ(Spines(), 1) << diesMeanwhile;
    EXPECT_EQ(h.armatureRig->LastAnimationName(), diesMeanwhile ? "death" : "run");
    for (engine::GameObject* root : engine_.RootObjects())
      if (root->GetComponent<ProjectileNormal>()) engine_.DestroyImmediate(*root);
    engine_.DestroyImmediate(h.gameObject());
  }
}

TEST_F(HedgepigAndBird, AHedgehogWithoutASkeletonNeverShoots) {
  // Everything needed for a shot is set except the skeleton, which Walker() does not add, so its
  // absence alone must keep the spine back.
  BaseEnemy& h = Walker<MonsterHedgepig>({0, 0}, [](MonsterHedgepig& x) {
    x.isUseProjectile = true;
    x.shootableLayer = engine::LayerMask({"Player"});
    x.projectile = {"Prefabs/Enemies/HedgepigSpine"};
    x.moveSpeed = 0;
  });
  Place(*player, {-4, 0});
  Run(1);
  EXPECT_EQ(Spines(), 0);
  EXPECT_GT(h.nextFire, 0);  // it did see him
}

TEST_F(HedgepigAndBird, WallsOfTheShootableLayerBlockTheHedgehogsSight) {
  // The wall stands at x = -2, halfway between the hedgehog at 0 and the player at -4.
  Box("wall", {-2, 1}, {0.5f, 3}, "Platform");
  MonsterHedgepig& h = Hedgepig(-4);
  Run(0.5f);
  EXPECT_EQ(Spines(), 0);
  EXPECT_EQ(h.armatureRig->LastAnimationName(), "run");
}

TEST_F(HedgepigAndBird, AChasingBirdStopsWithinFinishDistanceKeepingItsFacing) {
  Place(*player, {0, 0});
  // Aiming at his centre, it closes in from the right and stops short of him.
  BirdNormal& bird =
      Spawn<BirdNormal>("BirdNormal", {6, 3}, [](BirdNormal& x) { x.offsetPlayerY = 0; });
  bird.GetComponent<GiveDamageToPlayer>()->damageToPlayer = 0;  // no knocking him away
  Frame();
  // The zone starts 20 units from the player, so the bird first has to be seen hovering; moving
  // the zone onto him is what starts the chase.
  engine::GameObject& zoneObject = Box("zone", {20, 1}, {2, 2}, "Enemies");
  zoneObject.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  zoneObject.AddComponent<BirdDetectPlayerHelper>().bird = &bird;
  Run(0.5f);
  EXPECT_FALSE(bird.isChasing);
  EXPECT_NEAR(bird.transform().position().y, 3, 1e-4);  // hovering
  zoneObject.transform().SetPosition({0, 1, 0});
  Frame(2);
  ASSERT_TRUE(bird.isChasing);
  Run(5);
  const engine::Vec3 at = player->transform().position();
  const engine::Vec3 b = bird.transform().position();
  EXPECT_LE((at - b).Length(), bird.finishDistance + 0.06f);
  EXPECT_FLOAT_EQ(bird.directionFace, 1);  // came from the right
  EXPECT_GT(bird.transform().localScale().x, 0);
  // The player has not moved, so any further drift in x would mean the bird is still chasing.
  Run(0.5f);
  EXPECT_FLOAT_EQ(bird.transform().position().x, b.x);  // holds there
}

TEST_F(HedgepigAndBird, AKilledBirdStopsChasingAndFallsWithFullGravity) {
  Place(*player, {0, 0});
  BirdNormal& bird = Spawn<BirdNormal>("BirdNormal", {4, 6});
  Frame();
  // Set directly, so the test needs no zone.
  bird.isChasing = true;
  Run(0.2f);
  bird.TakeDamage(1, {2, 0}, nullptr, {0, 0});
  EXPECT_TRUE(bird.isDead);
  EXPECT_FALSE(bird.isChasing);
  // Up at 10 against a gravity of 35, the bird is 10 - 17.5 = -7.5 from its height after one
  // second, past the drop of 5 asked for below.
  EXPECT_FLOAT_EQ(bird.gravity, 35);
  EXPECT_FLOAT_EQ(bird.velocity.y, 10);
  const float y = bird.transform().position().y;
  Run(1);
  EXPECT_LT(bird.transform().position().y, y - 5);
  // Back at its check point it hovers, waiting for its zone again.
  auto& checkpoint = engine_.CreateGameObject("CheckPoint").AddComponent<CheckPoint>();
  bird.OnPlayerRespawnInThisCheckPoint(checkpoint, *player);
  EXPECT_FLOAT_EQ(bird.gravity, 0);
  EXPECT_FALSE(bird.isChasing);
  // Without this the bird would come back with its collisions still switched off from the death.
  EXPECT_TRUE(bird.controller->handlePhysic);
}

TEST_F(HedgepigAndBird, ADeadBirdIsNotWokenByItsZone) {
  BirdNormal& bird = Spawn<BirdNormal>("BirdNormal", {4, 6});
  Frame();
  bird.TakeDamage(1, {0, 0}, nullptr, {0, 0});
  engine::GameObject& zone = engine_.CreateGameObject("zone");
  auto& helper = zone.AddComponent<BirdDetectPlayerHelper>();
  helper.bird = &bird;
  // Called by hand with the real player's collider, the entry that would set a living bird
  // chasing.
  helper.OnTriggerEnter2D(PlayerCollider());
  EXPECT_FALSE(bird.isChasing);
}

}  // namespace
}  // namespace game
