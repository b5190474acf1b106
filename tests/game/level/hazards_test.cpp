#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "game/level/flame_fire.hpp"
#include "game/level/kill_player_on_touch.hpp"
#include "game/level/spawn_item.hpp"
#include "game/level/spring.hpp"
#include "level_fixture.hpp"

namespace game {
namespace {

using engine::Vec2;
using level_testing::LevelFixture;
using level_testing::TestEnemy;

class Hazards : public LevelFixture {
 protected:
  void SetUp() override { player = &Player({-40, 0}); }
  GamePlayer* player = nullptr;
};

TEST_F(Hazards, ASpringLaunchesAPlayerComingDownOnItAndKeepsHisRun) {
  Spring& spring = Spawn<Spring>("Spring", {0, 0});
  Frame();
  Place(*player, {0.3f, 1.5f});  // above the spring, falling onto it
  player->velocity = {2, -4, 0};
  player->playerInput = {1, 0};  // running right
  float launched = 0;
  for (int i = 0; i < 30 && launched <= 0; ++i) {
    Frame();
    if (player->velocity.y > 10) launched = player->velocity.y;
  }
  EXPECT_NEAR(launched, spring.pushUp - 24 * kDt, 0.5f);  // at most a frame of gravity off
  EXPECT_GT(player->velocity.x, 2);
  EXPECT_EQ(sounds->Count("SpringBoing"), 1);
  ASSERT_TRUE(spring.animator);
  EXPECT_EQ(spring.animator->CurrentStateName(), "push");
}

TEST_F(Hazards, ASpringTouchedFromTheSideOrFarFromItsCentreDoesNothing) {
  Spawn<Spring>("Spring", {0, 0});
  Frame();
  struct Touch {
    Vec2 feet;
    Vec2 velocity;
  };
  // Walking into it at floor level (feet below its top), and dropping onto its far edge.
  for (const Touch& t : {Touch{{-1.2f, 0}, {4, 0}}, Touch{{0.95f, 1.5f}, {0, -4}}}) {
    Place(*player, {-40, 0});
    Frame(2);
    Place(*player, t.feet);
    player->velocity = {t.velocity.x, t.velocity.y, 0};
    player->playerInput = {t.velocity.x > 0 ? 1.0f : 0.0f, 0};
    for (int i = 0; i < 40; ++i) {
      Frame();
      EXPECT_LT(player->velocity.y, 5) << t.feet.x;
    }
  }
  EXPECT_EQ(sounds->Count("SpringBoing"), 0);
}

TEST_F(Hazards, AFlameBurnsThePlayerOnceABurstOnlyWhileItFires) {
  FlameFire& flame = Spawn<FlameFire>("FlameFire", {0, 0});
  Place(*player, {0, 0});  // standing in it from the start
  Run(3.9f);               // the first burst comes after startDelay + fireRate = 4 s
  EXPECT_FALSE(flame.isFiring);
  EXPECT_EQ(player->health, 3);
  Run(0.2f);
  EXPECT_EQ(player->health, 2);  // one hit...
  EXPECT_FALSE(flame.isFiring);  // ...for the whole burst
  Run(0.8f);
  EXPECT_EQ(player->health, 2);
  ASSERT_TRUE(flame.animator);
  EXPECT_EQ(flame.animator->CurrentStateName(), "idle");  // the jet's end called Stopped()

  // The next burst, 3 s after the first, meets him still invulnerable from the hit and is spent
  // on him; the one after burns again.
  Run(2.5f);
  EXPECT_EQ(player->health, 2);
  Run(3);
  EXPECT_EQ(player->health, 1);
}

TEST_F(Hazards, AKillZoneHitsThePlayerUnlessShieldedAndRemovesWhatItIsToldTo) {
  KillPlayerOnTouch& spikes = Spawn<KillPlayerOnTouch>("KillPlayerOnTouch", {0, 0.25f});
  Frame();
  player->godMode = true;
  Place(*player, {0, 0});
  Frame(2);
  EXPECT_EQ(player->health, 3);
  Place(*player, {-40, 0});
  Frame(2);
  player->godMode = false;
  Place(*player, {0, 0});
  Frame(2);
  EXPECT_EQ(player->health, 2);
  EXPECT_TRUE(player->gameObject().activeSelf());

  // Enemies only with killEnemies; anything with killAnything.
  Place(*player, {-40, 0});
  auto enemy = [&](const char* name) -> engine::GameObject& {
    engine::GameObject& o = Box(name, {-20, 3}, {0.8f, 0.6f}, "Enemies");
    o.AddComponent<TestEnemy>();
    return o;
  };
  auto drop = [&](engine::GameObject& o) {
    o.transform().SetPosition({0, 0.3f, 0});
    Frame(2);
  };
  engine::GameObject& first = enemy("first");
  drop(first);
  EXPECT_TRUE(first.activeSelf());
  spikes.killEnemies = true;
  engine::GameObject& second = enemy("second");
  drop(second);
  EXPECT_FALSE(second.activeSelf());
  engine::GameObject& crate = Box("crate", {-20, 3}, {0.5f, 0.5f}, "Default");
  drop(crate);
  EXPECT_TRUE(crate.activeSelf());
  spikes.killAnything = true;
  engine::GameObject& other = Box("crate 2", {-20, 3}, {0.5f, 0.5f}, "Default");
  drop(other);
  EXPECT_FALSE(other.activeSelf());
}

TEST_F(Hazards, ThrownItemsLeaveWithinTheirForcesWithoutSpinningAndGoInTime) {
  auto& item = Spawn<SpawnItem>("Prefabs/Items/SpawnGold", {0, 4});
  Frame();
  auto* body = item.GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->freezeRotation());
  EXPECT_GE(body->velocity().x, item.minForce.x - 0.01f);
  EXPECT_LE(body->velocity().x, item.maxForce.x + 0.01f);
  EXPECT_GT(body->velocity().y, 5);
  Run(2.5f);
  EXPECT_NEAR(item.transform().position().y, 0.2f, 0.1f);  // landed on the floor
  Run(3);
  EXPECT_EQ(LiveObjectsNamed("SpawnGold(Clone)"), 0);
}

}  // namespace
}  // namespace game
