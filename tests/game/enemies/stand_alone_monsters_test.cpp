/*
 * Covers the spawner that sends out walkers, the leaping fish with its detection zone, and the
 * tree that moves between waypoints. The spawner tests start each run with Play(), let time pass
 * and then collect the enemies from the engine's root objects, checking number, names, sounds and
 * speed. Fish and tree are built from templates whose settings are changed inside the instantiate
 * callback, before their first frame. Since waits and delays are the point of many checks, the run
 * lengths are chosen to fall just before or just after a change.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "enemy_fixture.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "game/enemies/auto_spawn.hpp"
#include "game/enemies/monster_detect_player.hpp"
#include "game/enemies/monster_fish_attack.hpp"
#include "game/enemies/monster_tree_moving.hpp"

namespace game {
namespace {

using enemy_testing::EnemyFixture;
using engine::Vec3;

class StandAloneMonsters : public EnemyFixture {
 protected:
  void SetUp() override { Player(); }

  // Returns a list of its own holding the root enemies not yet marked for destruction, so a caller
  // can destroy enemies while going through it.
  std::vector<BaseEnemy*> Walkers() const {
    std::vector<BaseEnemy*> out;
    for (engine::GameObject* root : engine_.RootObjects())
      if (auto* e = root->GetComponent<BaseEnemy>(); e && !root->IsBeingDestroyed())
        out.push_back(e);
    return out;
  }
  // With waits of 0.5 to 1 s, the first walker is out by 1.05 s and six are out after 6 s at the
  // latest, well inside the 8 s runs below.
  AutoSpawn& Spawner(int maxItems) {
    engine::GameObject& o = engine_.CreateGameObject("Spawner");
    o.transform().SetPosition({10, 1, 0});
    auto& s = o.AddComponent<AutoSpawn>();
    s.autoSpawn = false;  // each run starts with Play()
    s.maxItemsSpawned = maxItems;
    s.timeMin = 0.5f;
    s.timeMax = 1;
    return s;
  }
};

TEST_F(StandAloneMonsters, AutoSpawnCountsPerRun) {
  struct Case {
    int maxItems;
    int afterFirstRun;
  };
  // A maximum of 0 still yields one walker per run, giving 1 and then 2; a maximum of 6 gives 6
  // and then 7, because the count carries over from one Play() to the next.
  for (const Case& c : {Case{0, 1}, Case{6, 6}}) {
    AutoSpawn& s = Spawner(c.maxItems);
    Frame();
    s.Play();
    Run(8);
    EXPECT_EQ(static_cast<int>(Walkers().size()), c.afterFirstRun) << c.maxItems;
    s.Play();  // a run past the count makes exactly one more
    Run(8);
    EXPECT_EQ(static_cast<int>(Walkers().size()), c.afterFirstRun + 1) << c.maxItems;
    EXPECT_EQ(sounds->Count("SpawnItem"), c.afterFirstRun + 1);
    // Each is numbered after the spawner, in the order they came.
    std::set<std::string> names;
    for (BaseEnemy* e : Walkers()) names.insert(e->gameObject().name());
    // The numbers run on across both runs: the case of six must hold Spawner#1 up to Spawner#7.
    for (int i = 1; i <= c.afterFirstRun + 1; ++i)
      EXPECT_EQ(names.count("Spawner#" + std::to_string(i)), 1u) << c.maxItems << " #" << i;
    for (BaseEnemy* e : Walkers()) engine_.DestroyImmediate(e->gameObject());
    engine_.DestroyImmediate(s.gameObject());
    sounds->played.clear();
  }
}

TEST_F(StandAloneMonsters, SpawningStopsOnceTheLevelIsNoLongerPlayed) {
  AutoSpawn& s = Spawner(6);
  Frame();
  s.Play();
  Run(1.05f);  // the first one is out
  ASSERT_EQ(Walkers().size(), 1u);
  // The change falls into the wait for the second walker. That wait is not called off, so one more
  // comes out, and the run then ends though six were allowed.
  manager->gameState = GameState::Dead;
  Run(3);
  EXPECT_EQ(Walkers().size(), 2u);  // the one already waiting, then no more
}

TEST_F(StandAloneMonsters, SpawnedWalkersRunFasterUpToFourAndWalkOffLedges) {
  {
    AutoSpawn& s = Spawner(0);
    Frame();
    s.Play();
    Run(1.05f);
    ASSERT_EQ(Walkers().size(), 1u);
    BaseEnemy& e = *Walkers().front();
    // Doubling 3 gives 6, so this case shows the cap and not the doubling, which the slow walker
    // below shows.
    EXPECT_FLOAT_EQ(e.moveSpeed, 4);  // the template's 3, doubled and capped
    EXPECT_TRUE(e.ignoreCheckGroundAhead);
    engine_.DestroyImmediate(e.gameObject());
    engine_.DestroyImmediate(s.gameObject());
  }
  // A slow one is only doubled.
  engine::GameObject& o = engine_.CreateGameObject("Spawner");
  auto& s = o.AddComponent<AutoSpawn>();
  // At 1.5 the doubled speed is 3, under the cap of 4. The template is registered here, before the
  // spawner that names it is started.
  engine_.templates().Register("SlowWalker", {"SlowWalker", [](engine::GameObject& made) {
                                                made.AddComponent<BaseEnemy>().moveSpeed = 1.5f;
                                              }});
  s.spawnObjects = {{"SlowWalker"}};
  s.autoSpawn = false;
  s.timeMin = s.timeMax = 0;  // at once
  s.maxItemsSpawned = 0;
  Frame();
  s.Play();
  Frame(2);
  ASSERT_EQ(Walkers().size(), 1u);
  EXPECT_FLOAT_EQ(Walkers().front()->moveSpeed, 3);
}

TEST_F(StandAloneMonsters, TheFishAngleIsUnsigned) {
  struct Case {
    engine::Vec2 direction;
    float rotation;
  };
  // The angle is measured from straight left, with no sign for up or down: (-1, -1) and (-1, 1)
  // both give -45, and the opposite direction gives -180. A zero vector has no angle and must give
  // 0.
  for (const Case& c : {Case{{-1, -1}, -45}, Case{{-1, 1}, -45}, Case{{-1, 0}, 0},
                        Case{{1, 0}, -180}, Case{{0, 0}, 0}}) {
    EXPECT_NEAR(MonsterFishAttack::AttackRotation(c.direction), c.rotation, 1e-3)
        << c.direction.x << "," << c.direction.y;
  }
}

TEST_F(StandAloneMonsters, TheFishLeapsOnceItsZoneSeesThePlayerAndDiesToAnyHit) {
  const engine::Template* t = engine_.templates().Find("MonsterFishAttack");
  ASSERT_NE(t, nullptr);
  engine::GameObject& o = engine_.Instantiate(*t, nullptr, [](engine::GameObject& made) {
    made.transform().SetPosition({5, -3, 0});
    // The leap's direction is set before the first frame; up and to the left is what the rotation
    // and velocity checks below rely on.
    made.GetComponent<MonsterFishAttack>()->attackdirection = {-1, 1};
  });
  auto& fish = *o.GetComponent<MonsterFishAttack>();
  Frame();
  EXPECT_EQ(manager->currentGameTotalScores, 200);
  engine::GameObject& zone = engine_.CreateGameObject("zone");
  auto& detect = zone.AddComponent<MonsterDetectPlayer>();
  detect.monster = &fish;
  // The fish turns at once but leaps later, and the zone is used up by this single entry.
  detect.OnTriggerEnter2D(PlayerCollider());
  EXPECT_NEAR(fish.transform().rotation(), -45, 1e-3);
  EXPECT_TRUE(zone.IsBeingDestroyed());
  // The leap comes between 0.3 and 0.4 s after the sighting: the body is still kinematic here and
  // dynamic after the next run.
  Run(0.3f);
  EXPECT_TRUE(fish.rig->isKinematic());
  Run(0.1f);
  EXPECT_FALSE(fish.rig->isKinematic());
  EXPECT_EQ(sounds->Count("FishLeap"), 1);
  Frame(3);
  const engine::Vec2 v = fish.rig->velocity();
  EXPECT_LT(v.x, 0);  // up and to the left
  EXPECT_GT(v.y, 0);
  // The damage is 0 on purpose: any hit kills, whatever its amount.
  fish.TakeDamage(0, {0, 0}, nullptr, {0, 0});
  EXPECT_EQ(manager->totalScores, 200);
  EXPECT_FALSE(o.GetComponent<engine::BoxCollider2D>()->enabled());
  auto& checkpoint = engine_.CreateGameObject("CheckPoint").AddComponent<CheckPoint>();
  fish.OnPlayerRespawnInThisCheckPoint(checkpoint, *player);
  // The respawn has to take back the leap and the turn, and switch on the collider that the death
  // switched off.
  EXPECT_FLOAT_EQ(fish.transform().position().x, 5);
  EXPECT_FLOAT_EQ(fish.transform().rotation(), 0);
  EXPECT_TRUE(o.GetComponent<engine::BoxCollider2D>()->enabled());
}

TEST_F(StandAloneMonsters, TheTreeShowsAfterItsDelayAndPingPongsAlongItsWaypoints) {
  const engine::Template* t = engine_.templates().Find("MonsterTreeMoving");
  ASSERT_NE(t, nullptr);
  engine::GameObject& o = engine_.Instantiate(*t, nullptr, [](engine::GameObject& made) {
    made.transform().SetPosition({0, 10, 0});
    auto& tree = *made.GetComponent<MonsterTreeMoving>();
    // Waypoints are offsets from the starting place, so from (0, 10) they mean (0, 10), (3, 10)
    // and (3, 13). Each leg is 3 units long and takes 0.5 s at speed 6, followed by a wait of 0.5
    // s.
    tree.localWaypoints = {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}};
    tree.speed = 6;
    tree.waitTime = 0.5f;
    tree.delayTime = 1;
  });
  auto& tree = *o.GetComponent<MonsterTreeMoving>();
  EXPECT_FALSE(o.activeSelf());
  // The delay is 1 s, so the tree is still hidden at 0.9 s and visible at 1.1 s.
  Run(0.9f);
  EXPECT_FALSE(o.activeSelf());
  Run(0.2f);
  ASSERT_TRUE(o.activeSelf());
  // Record where it rests (a wait) in order.
  std::vector<Vec3> stops;
  Vec3 last = o.transform().position();
  int still = 0;
  for (int i = 0; i < 60 * 8; ++i) {
    Frame();
    const Vec3 now = o.transform().position();
    still = (now - last).Length() < 1e-5f ? still + 1 : 0;
    // Five frames without movement, about 0.08 s, count as a rest, well within the 0.5 s wait.
    // Testing for exactly 5 records a rest once, and the distance check skips a second rest at the
    // same place.
    if (still == 5 && (stops.empty() || (stops.back() - now).Length() > 0.1f)) stops.push_back(now);
    last = now;
  }
  const std::vector<Vec3> expected{{3, 10, 0}, {3, 13, 0}, {3, 10, 0}, {0, 10, 0}, {3, 10, 0}};
  // Eight seconds may hold more stops than listed, so only the first ones are compared. They turn
  // back at each end of the path instead of jumping to its start.
  ASSERT_GE(stops.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(stops[i].x, expected[i].x, 1e-3) << i;
    EXPECT_NEAR(stops[i].y, expected[i].y, 1e-3) << i;
  }
  EXPECT_FLOAT_EQ(tree.Ease(0.5f), 0.5f);
  tree.TakeDamage(1, {0, 0}, nullptr, {0, 0});
  EXPECT_TRUE(o.IsBeingDestroyed());
  EXPECT_EQ(sounds->Count("ShootEnemy"), 1);
}

TEST_F(StandAloneMonsters, EasingBendsTheMiddleOfTheWay) {
  // Ease() works from easeAmount alone here, so the tree needs no game object.
  MonsterTreeMoving tree;
  for (float x : {0.0f, 0.25f, 0.5f, 1.0f}) EXPECT_FLOAT_EQ(tree.Ease(x), x);
  tree.easeAmount = 1;  // a = 2
  // The curve is x^a / (x^a + (1 - x)^a). For x = 0.25 and a = 2 that is 0.0625 / 0.625 = 0.1,
  // behind the straight line's 0.25, so the movement starts slowly; the end stays at 1.
  EXPECT_FLOAT_EQ(tree.Ease(0.25f), 0.0625f / (0.0625f + 0.5625f));
  EXPECT_FLOAT_EQ(tree.Ease(1), 1);
}

}  // namespace
}  // namespace game
