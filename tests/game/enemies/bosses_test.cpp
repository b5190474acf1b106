/*
 * Checks the monkey, sky and stone bosses and the arena gate, mostly by timing. `Boss` spawns one
 * and lets a frame pass; the test then calls `Play` where it needs the fight, and drives it with
 * hits, trigger callbacks and `Run`. Timed events are bracketed by a check just before and another
 * just after the moment. Random waits are pinned by giving their minimum and maximum the same
 * value. Player, `manager` and `sounds` outlast a loop round, and a boss's death sets the game
 * state to `Finish`, so loops that go on after a kill set it back to `Playing`.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemy_fixture.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/render/material.hpp"
#include "game/enemies/chasing_stone.hpp"
#include "game/enemies/close_gate_boss.hpp"
#include "game/enemies/health_bar_enemy.hpp"
#include "game/enemies/monkey_boss.hpp"
#include "game/enemies/sky_boss.hpp"
#include "game/enemies/stone_boss.hpp"
#include "game/flow/level_manager.hpp"

namespace game {
namespace {

using enemy_testing::EnemyFixture;

class Bosses : public EnemyFixture {
 protected:
  // The frame after the spawn lets the boss start up, so values it derives at that point, such as
  // the sky boss's retreat points, have to be given through `configure` and not written to the
  // returned boss.
  template <class T>
  T& Boss(const char* name, engine::Vec2 at, const std::function<void(T&)>& configure = {}) {
    T& boss = Spawn<T>(name, at, configure);
    Frame();
    return boss;
  }
  // A stand-in for one of the player's shots: an object named as copies of its template are.
  engine::GameObject& Bullet() { return engine_.CreateGameObject("PlayerBullet(Clone)"); }
  int Stones() { return static_cast<int>(engine_.FindObjectsOfType<ChasingStone>().size()); }
  // An empty handle gives an empty string, so a missing rig fails the comparison with a message
  // instead of crashing the test.
  std::string Last(const engine::Handle<engine::SkeletonAnimation>& rig) {
    return rig ? rig->LastAnimationName() : std::string();
  }
  CheckPoint& Check() { return engine_.CreateGameObject("CheckPoint").AddComponent<CheckPoint>(); }
};

// ---- The monkey ---------------------------------------------------------------------------

TEST_F(Bosses, TheMonkeyIsSafeTwoSecondsAfterABulletAndThreeAfterAStomp) {
  // Far to the left, so that only the hits made by the test reach the boss.
  Player({-40, 0});
  enum class By { Bullet, Stomp, Stone };
  struct Case {
    By by;
    float safeFor;  // 0: no safe time
  };
  engine::GameObject& stone = engine_.CreateGameObject("Stone");
  // One hit takes 100 to 99. For the bullet, a hit 1.9 s later is ignored, and after 0.2 s more,
  // at 2.1 s, the safe time is over and the next hit gives 98. The stone starts no safe time, so
  // its second hit counts straight away.
  for (const Case& c : {Case{By::Bullet, 2}, Case{By::Stomp, 3}, Case{By::Stone, 0}}) {
    MonkeyBoss& boss = Boss<MonkeyBoss>("MonkeyBoss", {0, 0});
    engine::GameObject* by = c.by == By::Bullet  ? &Bullet()
                             : c.by == By::Stomp ? &player->gameObject()
                                                 : &stone;
    boss.TakeDamage(1, {0, 0}, by, {0, 1});
    EXPECT_FLOAT_EQ(boss.health, 99) << static_cast<int>(c.by);
    EXPECT_EQ(boss.isSafeTime, c.safeFor > 0);
    EXPECT_EQ(boss.IgnoresStomps(), c.safeFor > 0);
    if (c.safeFor > 0) {
      Run(c.safeFor - 0.1f);
      boss.TakeDamage(1, {0, 0}, by, {0, 1});
      EXPECT_FLOAT_EQ(boss.health, 99) << "hits within the safe time are ignored";
      EXPECT_NE(boss.bossMaterial->color, engine::Color::White()) << "it pulses meanwhile";
      Run(0.2f);
      EXPECT_FALSE(boss.isSafeTime);
      EXPECT_EQ(boss.bossMaterial->color, engine::Color::White());
    }
    boss.TakeDamage(1, {0, 0}, by, {0, 1});
    EXPECT_FLOAT_EQ(boss.health, 98) << static_cast<int>(c.by);
    engine_.DestroyImmediate(boss.gameObject());
  }
}

TEST_F(Bosses, TheMonkeyInSafeTimeNeitherPushesNorIsStomped) {
  GamePlayer& p = Player({-40, 0});
  MonkeyBoss& boss = Boss<MonkeyBoss>("MonkeyBoss", {0, 0});
  // Set directly, so the boss is in safe time without having been hit.
  boss.SetSafeTime(2);
  p.velocity = {0, 0, 0};
  boss.OnTriggerEnter2D(PlayerCollider());
  EXPECT_EQ(p.velocity, engine::Vec3{});
  // The same call is repeated after the 2 s are over; that it pushes now shows that safe time was
  // what held it back before.
  Run(2.1f);
  boss.OnTriggerEnter2D(PlayerCollider());
  EXPECT_NE(p.velocity, engine::Vec3{});
}

TEST_F(Bosses, AStompOnTheMonkeyCountsOnceInItsSafeTime) {
  GamePlayer& p = Player({-40, 0});
  MonkeyBoss& boss = Boss<MonkeyBoss>("MonkeyBoss", {0, 0});
  auto dropOnHead = [&] {
    Place(p, {0, 3.2f});
    p.velocity = {0, -6, 0};
    // Ends when he stops falling, which is the bounce. A refused stomp gives none, so the limit of
    // 30 frames ends the second drop if nothing else stops him.
    for (int i = 0; i < 30 && p.velocity.y < 0; ++i) Frame();
  };
  dropOnHead();
  EXPECT_FLOAT_EQ(boss.health, 98) << "the boss's stomp is worth 2";
  EXPECT_TRUE(boss.isSafeTime);
  EXPECT_GT(p.velocity.y, 0) << "he bounces off";
  // One second lies well inside the three that a stomp makes the boss safe for.
  Run(1);
  dropOnHead();
  EXPECT_FLOAT_EQ(boss.health, 98) << "a stomp in the safe time does not count";
}

TEST_F(Bosses, TheMonkeysPushIsClampedAwayFromIt) {
  GamePlayer& p = Player({-40, 0});
  MonkeyBoss& boss = Boss<MonkeyBoss>("MonkeyBoss", {0, 0});
  struct Case {
    float playerX;
    engine::Vec2 velocity;
    engine::Vec2 push;
  };
  // The x speed is held between 10 and 15, pointing away from the boss; the y speed is reversed
  // and held between 5 and 15. So {3, -2} on the right becomes {10, 5}, {12, 9} becomes {12, -9},
  // and {-40, -30} on the left becomes {-15, 15}. A y speed of zero counts as rising and gives -5.
  for (const Case& c :
       {Case{-2, {0, 0}, {-10, -5}}, Case{2, {3, -2}, {10, 5}}, Case{2, {12, 9}, {12, -9}},
        Case{-2, {-40, -30}, {-15, 15}}, Case{-2, {-5, 4}, {-10, -5}}}) {
    p.transform().SetPosition({c.playerX, 0.8f, 0});
    p.velocity = {c.velocity.x, c.velocity.y, 0};
    Run(0.3f);  // past the last contact's rate
    // He has moved and changed speed during the wait, so the row's exact values are set again
    // right before the contact that is measured.
    p.transform().SetPosition({c.playerX, 0.8f, 0});
    p.velocity = {c.velocity.x, c.velocity.y, 0};
    const int health = p.health;
    boss.OnTriggerStay2D(PlayerCollider());
    EXPECT_FLOAT_EQ(p.velocity.x, c.push.x) << c.playerX << " " << c.velocity.x;
    EXPECT_FLOAT_EQ(p.velocity.y, c.push.y) << c.playerX << " " << c.velocity.y;
    EXPECT_EQ(p.health, health) << "the shipped monkey only pushes";
    // A second touch within rateDamage does nothing.
    p.velocity = {};
    boss.OnTriggerStay2D(PlayerCollider());
    EXPECT_EQ(p.velocity, engine::Vec3{});
  }
}

TEST_F(Bosses, TheMonkeyStandsIdleUntilPlayThenSwingsAtAPlayerInReachAfterItsDelay) {
  GamePlayer& p = Player({-1.5f, 0});
  MonkeyBoss& boss = Boss<MonkeyBoss>("MonkeyBoss", {0, 0});
  Run(2);
  EXPECT_EQ(p.health, 3) << "before Play() it does not attack";
  EXPECT_EQ(Last(boss.armatureRig), "daiji");
  EXPECT_FLOAT_EQ(boss.transform().position().x, 0);

  boss.Play();
  Frame();
  EXPECT_EQ(Last(boss.armatureRig), "gongji");
  EXPECT_FALSE(boss.moving) << "a rest follows the swing";
  // Together with the next `Run` this brackets the hit: 0.04 s before it is due he is unhurt, and
  // 0.01 s after it he has lost one health.
  Run(boss.delayHit - 0.04f);
  EXPECT_EQ(p.health, 3) << "the hit comes delayHit after the swing starts";
  Run(0.05f);
  EXPECT_EQ(p.health, 2);
  Run(0.5f);
  EXPECT_EQ(Last(boss.armatureRig), "daiji");
}

TEST_F(Bosses, TheMonkeyMissesAPlayerWhoLeftItsReachBeforeTheHit) {
  GamePlayer& p = Player({-1.5f, 0});
  MonkeyBoss& boss = Boss<MonkeyBoss>("MonkeyBoss", {0, 0});
  boss.Play();
  Frame();
  ASSERT_EQ(Last(boss.armatureRig), "gongji");
  // Moved after the swing has begun but before the hit is due, so the boss must test its reach
  // again at the moment of the hit.
  Place(p, {-6, 0});
  Run(0.3f);
  EXPECT_EQ(p.health, 3);
}

TEST_F(Bosses, TheMonkeyWalksLeftWhenThePlayerIsOnBothSides) {
  Player({-5, 0});
  // As near on the right as the player is on the left, so distance cannot settle the direction and
  // the preference for the left shows.
  Box("another player", {5, 0.8f}, {0.8f, 1.6f}, "Player");
  MonkeyBoss& boss = Boss<MonkeyBoss>("MonkeyBoss", {0, 0});
  boss.Play();
  Run(1);
  // One second of walking, so its speed is 1 unit a second.
  EXPECT_NEAR(boss.transform().position().x, -1, 0.05);
  EXPECT_GT(boss.transform().localScale().x, 0) << "facing left";
  EXPECT_EQ(Last(boss.armatureRig), "move");
  EXPECT_FLOAT_EQ(boss.healthBar->transform().localScale().x, boss.transform().localScale().x)
      << "the bar turns with it, so that it reads the same way";
}

TEST_F(Bosses, TheMonkeyThrowsAtMostOnceEveryRateRangeAttackingSeconds) {
  Player({-6, 0});
  struct Case {
    float rate;
    int stones;  // in 12 s
  };
  // The first throw comes at once, the others a full rate apart: a rate of 5 gives 0, 5 and 10 s,
  // so 3 within 12 s; 8 gives 0 and 8 s, so 2; 2 gives 0, 2, 4, 6, 8 and 10 s, so 6.
  for (const Case& c : {Case{5, 3}, Case{8, 2}, Case{2, 6}}) {
    MonkeyBoss& boss = Boss<MonkeyBoss>("MonkeyBoss", {0, 0},
                                        [&](MonkeyBoss& b) { b.rateRangeAttacking = c.rate; });
    // Far enough in the past that the first throw is due in the first frame, which the expected
    // counts rely on.
    boss.nextRangeDamage = -100;
    // Standing idle with the player seen by its last sight test (as in the rest after a swing).
    boss.hit.collider = &PlayerCollider();
    int thrown = 0;
    for (int i = 0; i < 12 * 60; ++i) {
      Frame();
      for (ChasingStone* s : engine_.FindObjectsOfType<ChasingStone>()) {
        // A stone that has not started yet is left for a later frame, where it is counted and its
        // direction read.
        if (!s->started()) continue;
        ++thrown;
        EXPECT_EQ(s->direction, (engine::Vec2{-1, 0})) << "its stones roll the way it faces";
        // Removed as soon as it is counted, so that the next frame's search does not count it
        // again.
        engine_.DestroyImmediate(s->gameObject());
      }
    }
    EXPECT_EQ(thrown, c.stones) << c.rate;
    engine_.DestroyImmediate(boss.gameObject());
  }
}

TEST_F(Bosses, TheMonkeyThrowsNothingWhileItWalks) {
  Player({-6, 0});
  // With a speed of 0 it plays its walk without getting any nearer, so it stays in the walking
  // state for the whole run and does not come within reach for a swing.
  MonkeyBoss& boss = Boss<MonkeyBoss>("MonkeyBoss", {0, 0}, [](MonkeyBoss& b) { b.speed = 0; });
  boss.nextRangeDamage = static_cast<float>(engine_.time().time);
  boss.Play();
  Run(7);  // the rate allows a throw from 5 s on
  EXPECT_EQ(Last(boss.armatureRig), "move");
  EXPECT_EQ(Stones(), 0);
}

// ---- The sky boss -------------------------------------------------------------------------

TEST_F(Bosses, TheSkyBossDivesAfterItsWaitAndFliesAtItsPatrolDiveAndRetreatSpeeds) {
  Player({-20, 0});
  SkyBoss& boss = Boss<SkyBoss>("SkyBoss", {0, 6}, [](SkyBoss& b) {
    b.attackMin = b.attackMax = 2;
    b.speedAttack = 4;
    b.localPointBackUps = {{10, 0}};  // far off: one second never gets there
  });
  // The local point {10, 0} is added to the spawn position {0, 6} once, at the start; the result
  // is a fixed place and does not travel with the boss.
  EXPECT_EQ(boss.PointBackUps, (std::vector<engine::Vec2>{{10, 6}}));
  // Patrol: half its flying speed.
  engine::Vec2 from = boss.transform().position().xy();
  Run(1);
  // The three measured speeds fit a flying speed of 3: half of it is 1.5 on patrol, twice it is 6
  // in retreat, while the dive uses `speedAttack`, 4, on its own.
  EXPECT_NEAR(engine::Vec2::Distance(boss.transform().position().xy(), from), 1.5, 0.03);
  EXPECT_LT(boss.transform().localScale().x, 0) << "flying right it faces right";

  boss.Play();
  // The wait is 2 s: at 1.95 s there is no dive yet, at 2.05 s there is.
  Run(1.95f);
  EXPECT_FALSE(boss.attack);
  Run(0.1f);
  EXPECT_TRUE(boss.attack);
  EXPECT_EQ(sounds->Count("BossDive"), 1);
  // Dive: speedAttack, straight at the player.
  from = boss.transform().position().xy();
  // He is some 20 units away, which takes about 5 s at 4 units a second, so the dive is still on
  // when the hit below breaks it off.
  Run(1);
  EXPECT_NEAR(engine::Vec2::Distance(boss.transform().position().xy(), from), 4, 0.03);
  EXPECT_GT(boss.transform().localScale().x, 0);

  // A hit while diving: back at once, at twice its flying speed.
  boss.TakeDamage(1, {0, 0}, nullptr, {});
  EXPECT_FALSE(boss.attack);
  EXPECT_TRUE(boss.backup);
  EXPECT_EQ(boss.pointBackUp, (engine::Vec2{10, 6}));
  from = boss.transform().position().xy();
  Run(1);
  EXPECT_NEAR(engine::Vec2::Distance(boss.transform().position().xy(), from), 6, 0.03);
  EXPECT_FLOAT_EQ(boss.health, 99) << "no safe time: every hit counts";
}

TEST_F(Bosses, TheSkyBossReachingThePlayerRetreatsAndWaitsForItsNextDive) {
  Player({0, 0});
  player->godMode = true;
  SkyBoss& boss = Boss<SkyBoss>("SkyBoss", {0, 3}, [](SkyBoss& b) {
    b.attackMin = b.attackMax = 0.5f;
    b.speedAttack = 6;
    // Relative to the spawn at y = 3, so the retreat point is at y = 6, the height checked below.
    b.localPointBackUps = {{0, 3}};
  });
  boss.Play();
  // Gives up after 600 frames and returns the condition as it stands then, so a boss that does not
  // get there fails the assertion instead of hanging the test.
  auto until = [&](auto done) {
    for (int i = 0; i < 600 && !done(); ++i) Frame();
    return done();
  };
  ASSERT_TRUE(until([&] { return boss.backup; })) << "it reaches him";
  EXPECT_FALSE(boss.attack);
  EXPECT_LT(
      engine::Vec2::Distance(boss.transform().position().xy(), player->transform().position().xy()),
      0.1f);
  ASSERT_TRUE(until([&] { return !boss.backup; }));
  EXPECT_NEAR(boss.transform().position().y, 6, 0.1) << "back at its point";
  // The wait of 0.5 s is counted from the end of the retreat: not over after 0.45 s, over after
  // 0.55 s.
  Run(0.45f);
  EXPECT_FALSE(boss.attack) << "a new wait before the next dive";
  Run(0.1f);
  EXPECT_TRUE(boss.attack);
}

TEST_F(Bosses, TheSkyBossDiesWithAKickUpwardsAndIsGoneThreeSecondsLater) {
  Player({-20, 0});
  SkyBoss& boss = Boss<SkyBoss>("SkyBoss", {0, 6}, [](SkyBoss& b) { b.health = 2; });
  // More damage than the 2 health it has left, which must still end in an ordinary death.
  boss.TakeDamage(5, {0, 0}, nullptr, {});
  EXPECT_TRUE(boss.isDead);
  EXPECT_FALSE(boss.healthBar->gameObject().activeSelf());
  auto* body = boss.GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
  Frame(2);
  EXPECT_GT(body->velocity().y, 0) << "thrown up";
  EXPECT_GT(boss.transform().position().y, 6);
  // With the two frames above this makes about 2.93 s since the death, just short of 3; the next
  // 0.2 s take it past.
  Run(2.9f);
  EXPECT_TRUE(boss.gameObject().activeSelf());
  Run(0.2f);
  EXPECT_FALSE(boss.gameObject().activeSelf());
  EXPECT_EQ(manager->gameState, GameState::Finish);
}

// ---- The stone boss -----------------------------------------------------------------------

TEST_F(Bosses, TheStoneBossDiesOnItsTenthHitWhateverTheDamage) {
  Player({-20, 0});
  for (float damage : {1.0f, 10.0f, 50.0f}) {
    StoneBoss& boss = Boss<StoneBoss>("StoneBoss", {0, 0});
    // A hit takes 10 of 100 whatever damage is passed, so nine leave 10 and the tenth leaves none.
    for (int i = 0; i < 9; ++i) boss.TakeDamage(damage, {0, 0}, nullptr, {});
    EXPECT_FALSE(boss.isDead) << damage;
    EXPECT_FLOAT_EQ(boss.healthBar->currentHealth, 10);
    EXPECT_FLOAT_EQ(boss.healthBar->maxHealth, 100);
    boss.TakeDamage(damage, {0, 0}, nullptr, {});
    EXPECT_TRUE(boss.isDead) << damage;
    EXPECT_FALSE(boss.healthBar->gameObject().activeSelf());
    engine_.DestroyImmediate(boss.gameObject());
    // The kill has set `Finish`; the next round's boss needs the game in play again.
    manager->gameState = GameState::Playing;
  }
}

TEST_F(Bosses, TheStoneBossShutsTheArenaThirteenUnitsToItsLeftAndThrowsWhileThePlayGoesOn) {
  Player({-5, 0});
  engine::GameObject& border = engine_.CreateGameObject("LeftBorder");
  border.transform().SetPosition({-45, 7, 0});
  auto& level = engine_.CreateGameObject("LevelManager").AddComponent<LevelManager>();
  level.leftBorder = &border;
  // Set beforehand so that the check after `Play` can see the boss clear it.
  manager->leftScreenMove = true;
  StoneBoss& boss = Boss<StoneBoss>("StoneBoss", {20, 0},
                                    [](StoneBoss& b) { b.minAttackTime = b.maxAttackTime = 2; });
  boss.Play();
  // 20 - 13 = 7 for x. The border keeps its own height, which happens to be 7 as well.
  EXPECT_EQ(border.transform().position(), (engine::Vec3{7, 7, 0}));
  EXPECT_FALSE(manager->leftScreenMove);
  int stones = 0;
  // 5.5 s: throws at 0, 2 and 4 s fall inside, and the next one at 6 s stays outside with room to
  // spare.
  for (int i = 0; i < 5 * 60 + 30; ++i) {
    Frame();
    for (ChasingStone* s : engine_.FindObjectsOfType<ChasingStone>()) {
      if (!s->started()) continue;
      ++stones;
      EXPECT_LT(s->direction.x, 0) << "at the player";
      engine_.DestroyImmediate(s->gameObject());
    }
  }
  EXPECT_EQ(stones, 3) << "at once, after 2 s and after 4 s";
  manager->gameState = GameState::Finish;
  // Twice the time between throws, so a boss that had gone on would have thrown again. The stones
  // counted above are destroyed, so any found now would be new.
  Run(4);
  EXPECT_EQ(Stones(), 0) << "no more throws once the play stops";
}

// ---- Every boss -----------------------------------------------------------------------------

enum class Kind { Monkey, Sky, Stone };

TEST_F(Bosses, TwoKillingHitsInOneFrameFinishTheGameOnceAndADeadBossIgnoresHits) {
  Player({-20, 0});
  for (Kind kind : {Kind::Monkey, Kind::Sky, Kind::Stone}) {
    manager->gameState = GameState::Playing;
    // The counts below are for one boss, so the sounds of the round before must not add to them.
    sounds->played.clear();
    // `health` is reached through a pointer taken from the concrete type, because `ICanTakeDamage`
    // serves here only to deliver the hits. The pointers are valid until the object is destroyed
    // at the end of the round.
    float* health = nullptr;
    ICanTakeDamage* target = nullptr;
    engine::GameObject* object = nullptr;
    if (kind == Kind::Monkey) {
      auto& b = Boss<MonkeyBoss>("MonkeyBoss", {0, 0}, [](MonkeyBoss& m) { m.health = 1; });
      health = &b.health, target = &b, object = &b.gameObject();
    } else if (kind == Kind::Sky) {
      auto& b = Boss<SkyBoss>("SkyBoss", {0, 5}, [](SkyBoss& s) { s.health = 1; });
      health = &b.health, target = &b, object = &b.gameObject();
    } else {
      // 10 is one hit's worth for this boss, as 1 is for a damage of 5 on the other two, so the
      // first hit kills.
      auto& b = Boss<StoneBoss>("StoneBoss", {0, 0}, [](StoneBoss& s) { s.health = 10; });
      health = &b.health, target = &b, object = &b.gameObject();
    }
    // Two killing hits from two sources that do not make the monkey safe.
    target->TakeDamage(5, {0, 0}, nullptr, {});
    // No frame passes between the two, so the boss must mark itself dead inside the first call. If
    // it did so in its next update, finish and death sound would come twice.
    target->TakeDamage(5, {0, 0}, nullptr, {});
    const float left = *health;
    EXPECT_EQ(manager->gameState, GameState::Finish) << static_cast<int>(kind);
    EXPECT_EQ(sounds->Count("GameFinish"), 1) << static_cast<int>(kind);
    EXPECT_EQ(sounds->Count("BossDead"), 1) << static_cast<int>(kind);
    Frame();
    target->TakeDamage(5, {0, 0}, &Bullet(), {});
    EXPECT_FLOAT_EQ(*health, left) << static_cast<int>(kind);
    EXPECT_EQ(sounds->Count("GameFinish"), 1) << static_cast<int>(kind);
    // Not all bosses need to have a stomp guard, so the check is made only where one is found.
    if (auto* stomp = object->GetComponent<IStompGuard>()) {
      EXPECT_TRUE(stomp->IgnoresStomps()) << "no bounce off a dead boss";
    }
    for (auto* c : object->GetComponents<engine::BoxCollider2D>()) EXPECT_FALSE(c->enabled());
    engine_.DestroyImmediate(*object);
  }
}

// ---- The gate -------------------------------------------------------------------------------

TEST_F(Bosses, TheGateRisesHalfAUnitAFrameToTwelveUnitsAndDropsBackAtARespawn) {
  GamePlayer& p = Player({-40, 0});
  // The step belongs to the frame and not to the time, so both frame lengths must give the same
  // heights. `Frame` is called with the length directly for this reason.
  for (float dt : {1.0f / 60, 1.0f / 30}) {
    engine::GameObject& gate = *engine_.Instantiate("BossGate");
    // Placed before the zone's first frame, because the zone takes its target from where the gate
    // stands then: -9 + 12 = 3.
    gate.transform().SetPosition({10, -9, 0});
    auto& zone = Spawn<CloseGateBoss>("CloseGateBoss", {5, 1},
                                      [&](CloseGateBoss& z) { z.bossGate = &gate; });
    engine_.Frame(dt);
    EXPECT_EQ(zone.targetPostion, (engine::Vec2{10, 3}));
    zone.OnTriggerEnter2D(PlayerCollider());
    EXPECT_TRUE(zone.close);
    // 10 frames of 0.5 lift it from -9 to -4. The 20 that follow could add 10, but only 7 are left
    // to the target, so the stop at 3 is tested too.
    for (int i = 0; i < 10; ++i) engine_.Frame(dt);
    EXPECT_NEAR(gate.transform().position().y, -4, 1e-4) << "0.5 a frame at " << 1 / dt;
    for (int i = 0; i < 20; ++i) engine_.Frame(dt);
    EXPECT_FLOAT_EQ(gate.transform().position().y, 3) << "it stops 12 units up";
    zone.OnPlayerRespawnInThisCheckPoint(Check(), p);
    EXPECT_FLOAT_EQ(gate.transform().position().y, -9);
    EXPECT_FALSE(zone.close);
    // One more frame shows that the respawn also ended the closing; a `close` still set would lift
    // the gate again.
    engine_.Frame(dt);
    EXPECT_FLOAT_EQ(gate.transform().position().y, -9);
    engine_.DestroyImmediate(zone.gameObject());
    engine_.DestroyImmediate(gate);
  }
}

TEST_F(Bosses, AGateThatIsNotForRespawnsStaysShut) {
  GamePlayer& p = Player({-40, 0});
  engine::GameObject& gate = *engine_.Instantiate("BossGate");
  auto& zone = Spawn<CloseGateBoss>("CloseGateBoss", {5, 1}, [&](CloseGateBoss& z) {
    z.bossGate = &gate;
    z.isRespawnCheckPoint = false;
  });
  Frame();
  zone.OnTriggerEnter2D(PlayerCollider());
  // 30 frames could lift it 15 units, so it is at its stop 12 units up before the respawn.
  Frame(30);
  zone.OnPlayerRespawnInThisCheckPoint(Check(), p);
  // The same call that drops the gate in the test above changes nothing here, as
  // `isRespawnCheckPoint` is off: the gate keeps its height and `close` stays set.
  EXPECT_FLOAT_EQ(gate.transform().position().y, 12);
  EXPECT_TRUE(zone.close);
}

}  // namespace
}  // namespace game
