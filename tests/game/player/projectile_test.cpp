/*
 * Fires shots from a gun in the fixture's small level and checks when a shot may leave, which way
 * it flies, what it passes or hits, and how it ends. The usual path is a call to Fire, some frames
 * of game time, then a look at the targets' hit records, the sounds played and the manager's
 * bullets and score. A shot covers 12 units a second, or 0.2 a frame, so each wait has to be long
 * enough for it to arrive.
 */
#include "game/player/projectile_normal.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/circle_collider_2d.hpp"
#include "game/enemies/monster_normal.hpp"
#include "game/player/projectile_attack.hpp"
#include "tests/game/player/player_fixture.hpp"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using player_testing::PlayerFixture;
using player_testing::TestTarget;

constexpr float kSpeed = 12;

// A gun on a shooter standing at the origin, firing a straight shot that reacts to enemies,
// the level and other shots.
class ProjectileTest : public PlayerFixture {
 protected:
  ProjectileTest() {
    engine_.templates().Register(
        "Test/Shot",
        {"Shot", [](GameObject& o) {
           o.SetLayer(engine::LayerFromName("Projectile"));
           auto& c = o.AddComponent<engine::CircleCollider2D>();
           c.SetRadius(0.1f);
           c.SetIsTrigger(true);
           auto& shot = o.AddComponent<ProjectileNormal>();
           shot.speed = kSpeed;
           shot.damage = 2;
           // One second of life is about 12 units of flight, well past the farthest obstacle used
           // here, at x = 4.
           shot.timeToLive = 1;
           shot.pushForce = {3, 0};
           // "Enemies" is also the shooter's own layer, so a shot that starts inside the shooter
           // gets away only because its owner is left out.
           shot.LayerCollision = engine::LayerMask({"Enemies", "Platform", "Projectile"});
           shot.hitSound = "BulletHit";
           shot.missSound = "BulletMiss";
         }});
    shooter = &Box("shooter", {0, 0.8f}, {0.8f, 1.6f}, "Enemies");
    gun = &shooter->AddComponent<ProjectileAttack>();
    gun->projectile = {"Test/Shot"};
    gun->fireDelay = 0;  // the shot leaves at the command
    gun->fireRate = 0.3f;
    manager->totalBullets = 5;
    Frame();
  }

  // Something on the enemies' layer at x that can be hurt.
  template <class T = TestTarget>
  T& Target(const std::string& name, float x, bool trigger = false) {
    GameObject& o = Box(name, {x, 0.8f}, {0.6f, 0.6f}, "Enemies");
    o.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(trigger);
    return o.AddComponent<T>();
  }
  // Searches by the clone name, which all shots from the template share, so it cannot tell two
  // living shots apart.
  GameObject* Shot() const { return engine_.Find("Shot(Clone)"); }

  GameObject* shooter = nullptr;
  ProjectileAttack* gun = nullptr;
};

TEST_F(ProjectileTest, FireSpendsABulletAtTheCommandAndKeepsToTheFireRate) {
  manager->totalBullets = 0;
  EXPECT_FALSE(gun->CanFire());
  EXPECT_FALSE(gun->Fire());

  manager->totalBullets = 2;
  EXPECT_TRUE(gun->Fire());
  EXPECT_EQ(manager->totalBullets, 1);
  EXPECT_FALSE(gun->Fire());  // within the fire rate: nothing spent
  EXPECT_EQ(manager->totalBullets, 1);
  // 15 frames, still inside the 0.3 s rate; the next 0.1 s brings the total to 0.35 s.
  Run(0.25f);
  EXPECT_FALSE(gun->Fire());
  Run(0.1f);
  EXPECT_TRUE(gun->Fire());
  EXPECT_EQ(manager->totalBullets, 0);
  // Waits out the fire rate, so that only the empty bullet count can refuse the next shot.
  Run(0.4f);
  EXPECT_FALSE(gun->Fire());
}

TEST_F(ProjectileTest, TheShotLeavesAfterTheDelayTowardsTheFacingOrBackwards) {
  gun->fireDelay = 0.2f;
  struct Case {
    float scaleX;
    bool inverse;
    float direction;
  };
  // The direction is the sign of the scale, flipped by inverse: -1 with inverse gives 1. The four
  // cases spend four of the five bullets.
  for (const Case c :
       {Case{1, false, 1}, Case{-1, false, -1}, Case{1, true, -1}, Case{-1, true, 1}}) {
    SCOPED_TRACE(::testing::Message() << c.scaleX << (c.inverse ? " inverse" : ""));
    shooter->transform().SetLocalScale({c.scaleX, 1, 1});
    gun->inverseDirection = c.inverse;
    gun->nextFire = 0;
    ASSERT_TRUE(gun->Fire());
    // After 0.15 s the 0.2 s delay is still running; the next 0.1 s takes it to 0.25 s.
    Run(0.15f);
    EXPECT_EQ(Shot(), nullptr);
    Run(0.1f);
    GameObject* shot = Shot();
    ASSERT_NE(shot, nullptr);
    const ProjectileNormal& p = *shot->GetComponent<ProjectileNormal>();
    EXPECT_EQ(p.direction, (Vec2{c.direction, 0}));
    EXPECT_EQ(p.owner, shooter);
    const float x0 = shot->transform().position().x;
    Frame(6);
    // Six frames at 12 units a second are 12 * 6 / 60 = 1.2 units.
    EXPECT_NEAR(shot->transform().position().x - x0, c.direction * kSpeed * 6 * kDt, 1e-3f);
    // The shot would otherwise live into the next case and be found by its check that nothing has
    // left yet.
    engine_.DestroyImmediate(*shot);
  }
}

TEST_F(ProjectileTest, AShotPassesDeadMonstersItsOwnerAndZonesAndHurtsTheFirstLiveTarget) {
  MonsterNormal& dead = Target<MonsterNormal>("dead monster", 1.5f);
  dead.isDead = true;
  dead.SetEnabled(false);  // it lies where it died
  Box("wake-up zone", {2.2f, 1}, {0.5f, 3}, "Enemies")
      .GetComponent<engine::BoxCollider2D>()
      ->SetIsTrigger(true);
  TestTarget& alive = Target("live monster", 3);
  ASSERT_TRUE(gun->Fire());  // the shot starts inside its owner
  Run(0.5f);
  ASSERT_EQ(alive.hits.size(), 1u);
  EXPECT_EQ(alive.hits[0].damage, 2);
  EXPECT_EQ(alive.hits[0].force, (Vec2{3, 0}));
  EXPECT_EQ(alive.hits[0].instigator, "Shot(Clone)");
  EXPECT_EQ(Shot(), nullptr);
  EXPECT_EQ(sounds->Count("BulletHit"), 1);
  EXPECT_EQ(sounds->Count("BulletMiss"), 0);
}

TEST_F(ProjectileTest, AShotDamagesOnlyTheFirstOfTwoTargetsItMeetsInOneStep) {
  // Both boxes cover x = 1.7 to 2.3, so the shot reaches them in the same step.
  TestTarget& a = Target("a", 2);
  TestTarget& b = Target("b", 2, /*trigger=*/true);
  ASSERT_TRUE(gun->Fire());
  Run(0.5f);
  // The sum leaves open which of the two is hit.
  EXPECT_EQ(a.hits.size() + b.hits.size(), 1u);
  EXPECT_EQ(sounds->Count("BulletHit"), 1);
}

TEST_F(ProjectileTest, AShotEndsOnTheLevelAndOnAnotherShotWithoutHurtingIt) {
  // A standing enemy shot that reacts to nothing, then a wall.
  GameObject& other = *engine_.Instantiate("Test/Shot");
  other.transform().SetPosition({1.5f, 0.8f, 0});
  auto& otherShot = *other.GetComponent<ProjectileNormal>();
  otherShot.speed = 0;
  otherShot.timeToLive = 100;
  otherShot.LayerCollision = 0;
  otherShot.scoreToGivePlayer = 50;
  Box("wall", {4, 1}, {1, 2}, "Platform");

  ASSERT_TRUE(gun->Fire());
  // 0.2 s is 2.4 units of flight: past the other shot at 1.5 but short of the wall's face at 3.5,
  // so the miss sound belongs to the other shot.
  Run(0.2f);
  EXPECT_EQ(sounds->Count("BulletMiss"), 1);  // ended on the other shot
  EXPECT_FALSE(other.IsBeingDestroyed());
  EXPECT_EQ(manager->totalScores, 0);

  // Opens the way to the wall; while it existed, Shot() below could not return null either.
  engine_.DestroyImmediate(other);
  // Only 0.2 s have passed since the last shot, less than the fire rate.
  gun->nextFire = 0;
  ASSERT_TRUE(gun->Fire());
  Run(0.5f);
  EXPECT_EQ(sounds->Count("BulletMiss"), 2);  // ended on the wall
  EXPECT_EQ(Shot(), nullptr);
}

TEST_F(ProjectileTest, WhilePausedAShotStopsInTheAirAndDoesNotAge) {
  ASSERT_TRUE(gun->Fire());
  Frame(2);
  GameObject* shot = Shot();
  ASSERT_NE(shot, nullptr);
  const auto& p = *shot->GetComponent<ProjectileNormal>();
  manager->isPauseGame = true;
  const Vec3 at = shot->transform().position();
  const float life = p.timeToLive;
  // Five times the shot's whole life, so any ageing during the pause would have ended it.
  Run(5);
  EXPECT_EQ(shot->transform().position(), at);
  EXPECT_EQ(p.timeToLive, life);
  manager->isPauseGame = false;
  Run(life + 0.05f);
  EXPECT_EQ(Shot(), nullptr);  // its life then runs out
  // Running out of life plays neither the hit nor the miss sound.
  EXPECT_EQ(sounds->played.size(), 0u);
}

TEST_F(ProjectileTest, ShootingDownAShotPaysItsScoreOnlyForThePlayersShots) {
  GamePlayer& player = Player({-10, 0});
  // The score carries over between rounds, so the unpaid round has to come first: 0, then 50.
  for (const bool byPlayer : {false, true}) {
    SCOPED_TRACE(byPlayer);
    GameObject& target = *engine_.Instantiate("Test/Shot");
    auto& targetShot = *target.GetComponent<ProjectileNormal>();
    targetShot.speed = 0;
    targetShot.scoreToGivePlayer = 50;
    GameObject& bullet = *engine_.Instantiate("Test/Shot");
    bullet.GetComponent<ProjectileNormal>()->Initialize(byPlayer ? &player.gameObject() : shooter,
                                                        {1, 0}, {});
    // The rounds differ only in the bullet's owner, so the score has to be decided through the
    // instigator's owner.
    targetShot.TakeDamage(1, {}, &bullet, {});
    EXPECT_TRUE(target.IsBeingDestroyed());
    EXPECT_EQ(manager->totalScores, byPlayer ? 50 : 0);
    Frame();
  }
}

}  // namespace
}  // namespace game
