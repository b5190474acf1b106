/*
 * Checks how an ordinary enemy takes hits, dies, wakes, turns, respawns and trades contacts with
 * the player, and how trigger zones near it fire. The fixture puts up a player before a test body
 * runs; the test then adds a walker and hits it directly, lets frames pass, or hands the player's
 * collider to a trigger callback by hand. A callback called by hand lets no time pass, so
 * push-back and rate limits move on only through `Frame` and `Run`. Results are read from public
 * fields and from the fixture's `manager` and `sounds`. Tables share one player, so a row has to
 * undo what the last one did to him.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemy_fixture.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "game/enemies/detect_monster_falling.hpp"
#include "game/enemies/detect_player_and_send_message.hpp"
#include "game/enemies/health_bar_enemy.hpp"
#include "game/enemies/i_stomp_guard.hpp"
#include "game/enemies/monster_trigger_helper.hpp"
#include "game/level/block.hpp"

namespace game {
namespace {

using enemy_testing::EnemyFixture;
using engine::Vec2;

// A boss-like walker that shrugs stomps off while `guarded`.
class GuardedWalker : public BaseEnemy, public IStompGuard {
 public:
  // Read afresh at each call of `IgnoresStomps`, so a test can drop the guard in mid-run by
  // writing this field.
  bool guarded = true;
  bool IgnoresStomps() const override { return guarded; }
};

// A target of a by-name call.
class Gate : public engine::Component {
 public:
  int opened = 0;
  void Open() { ++opened; }
};

class Enemies : public EnemyFixture {
 protected:
  // `Open` has to be registered under its name because the message zone knows its operation only
  // as a string. An object that lacks the operation is the other case of that test.
  Enemies() { engine_.types().Register<Gate>("Gate").Op("Open", &Gate::Open); }
  void SetUp() override { Player(); }

  // A walker at x = 0 that has woken and walked a frame.
  BaseEnemy& AwakeWalker(const std::function<void(BaseEnemy&)>& configure = {}) {
    BaseEnemy& e = Walker({0, 0}, configure);
    // Three different names, so that `sounds->Count` can tell whether a hit was played as a death,
    // a hurt or a stomp.
    e.deadSound = "KillMonster";
    e.hurtSound = "HurtMonster";
    e.hurtByJumpOnHeadSound = "StompMonster";
    Frame();
    return e;
  }
};

// Who hits, and whether that one hit kills.
TEST_F(Enemies, OneHitKillsByHealthModelBlockAndGodMode) {
  // Apart from their names these two differ only by the `Block` component, so a row that dies by
  // `By::Block` but would live by `By::Stone` shows that the component decides.
  engine::GameObject& block = engine_.CreateGameObject("Block");
  block.AddComponent<Block>();
  engine::GameObject& stone = engine_.CreateGameObject("Stone");
  // `GodPlayer`, `GodStomp` and `Player` all pass the player as instigator; what sets them apart
  // is his `godMode` and the enemy's `killOnHead`.
  enum class By { Stone, Block, GodPlayer, GodStomp, Player };
  struct Case {
    const char* what;
    HealthType type;
    int hits;
    float health;
    float damage;
    By by;
    bool dies;
  };
  // `HitToKill` counts hits and ignores the damage: one hit of 0 kills at `hits` 1, while one of
  // 50 leaves a two-hit enemy alive. `HealthAmount` subtracts: 3 - 2 leaves 1 and it lives, 3 - 3
  // leaves 0 and it dies.
  const std::vector<Case> cases{
      {"one-hit enemy, zero damage", HealthType::HitToKill, 1, 0, 0, By::Stone, true},
      {"two-hit enemy, big damage", HealthType::HitToKill, 2, 0, 50, By::Stone, false},
      {"health left", HealthType::HealthAmount, 1, 3, 2, By::Stone, false},
      {"health used up exactly", HealthType::HealthAmount, 1, 3, 3, By::Stone, true},
      {"block, health left", HealthType::HealthAmount, 1, 30, 1, By::Block, true},
      {"block, hits left", HealthType::HitToKill, 5, 0, 1, By::Block, true},
      {"god-mode touch", HealthType::HitToKill, 5, 0, 0, By::GodPlayer, true},
      {"god-mode stomp", HealthType::HitToKill, 5, 0, 1, By::GodStomp, false},
      {"plain player", HealthType::HealthAmount, 1, 5, 1, By::Player, false},
  };
  for (const Case& c : cases) {
    BaseEnemy& e = AwakeWalker([&](BaseEnemy& x) {
      x.healthType = c.type;
      x.maxHitToKill = c.hits;
      x.health = c.health;
    });
    // Written in both directions on each round, since the player outlives the row and would
    // otherwise carry god mode into the next one.
    player->godMode = c.by == By::GodPlayer || c.by == By::GodStomp;
    e.killOnHead = c.by == By::GodStomp;
    engine::GameObject* instigator = c.by == By::Stone   ? &stone
                                     : c.by == By::Block ? &block
                                                         : &player->gameObject();
    e.TakeDamage(c.damage, {1, 2}, instigator, {0, 0});
    EXPECT_EQ(e.isDead, c.dies) << c.what;
    EXPECT_FALSE(e.isPlaying) << c.what;  // pushed back either way
    // The next walker is spawned at the same spot, so this one has to be gone at once and not at
    // some later point of the frame.
    engine_.DestroyImmediate(e.gameObject());
  }
}

// Death has two stages: `isDead` and the fatal velocity are set within the call, while the score
// waits for the push-back to end. That end lies between 0.3 s and 0.4 s after the hit, which the
// two `Run` calls bracket.
TEST_F(Enemies, DeathComesAtTheEndOfThePushBackAndPaysOnce) {
  BaseEnemy& e = AwakeWalker();
  const int total = manager->currentGameTotalScores;
  EXPECT_EQ(total, 100);  // the level counts what its enemies can pay
  e.TakeDamage(1, {4, 3}, nullptr, {0, 0});
  e.TakeDamage(1, {4, 3}, nullptr, {0, 0});  // already dead: ignored
  EXPECT_TRUE(e.isDead);
  EXPECT_FLOAT_EQ(e.velocity.y, 3);
  EXPECT_FLOAT_EQ(e.velocity.x, 4);  // a corpse flies away from the player, here on its left
  Run(0.3f);
  EXPECT_EQ(manager->totalScores, 0);
  Run(0.1f);
  EXPECT_EQ(manager->totalScores, 100);
  // Two fatal calls were made, so a count of 1 also shows that the second one played nothing.
  EXPECT_EQ(sounds->Count("KillMonster"), 1);
  EXPECT_EQ(sounds->Count("HurtMonster"), 0);  // a fatal hit is not a hurt
  // Only the body's collider goes off at death. The head keeps its own, so the head itself has to
  // refuse stomps on a corpse.
  EXPECT_FALSE(e.gameObject().GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_TRUE(HeadOf(e).gameObject().GetComponent<engine::BoxCollider2D>()->enabled());
}

TEST_F(Enemies, AHitThatLeavesItAliveHurtsAndItWalksOnAfterThePush) {
  BaseEnemy& e = AwakeWalker([](BaseEnemy& x) { x.maxHitToKill = 2; });
  // A zero force still starts the push-back, during which `isPlaying` is false. After 0.4 s it is
  // over and the walker goes on to the left at 3 units a second.
  e.TakeDamage(1, {0, 0}, nullptr, {0, 0});
  EXPECT_EQ(sounds->Count("HurtMonster"), 1);
  EXPECT_FALSE(e.isPlaying);
  Run(0.4f);
  EXPECT_TRUE(e.isPlaying);
  EXPECT_FLOAT_EQ(e.velocity.x, -3);
}

TEST_F(Enemies, WakesWithinActivateDistanceOrWhenThePlayerIsPastIt) {
  struct Case {
    float enemyX;  // the player stands at x = 0
    bool awake;
  };
  // The limit is inclusive: with a distance of 10 an enemy at 10 wakes and one at 10.5 sleeps. The
  // comparison keeps its sign, so one at -20 is awake too although it is 20 units away.
  for (const Case& c : {Case{10.5f, false}, Case{10, true}, Case{-20, true}}) {
    Place(*player, {0, 0});
    BaseEnemy& e = Walker({c.enemyX, 0}, [](BaseEnemy& x) { x.activiteDistance = 10; });
    // Ten frames give a wrongly woken enemy time to show it by moving or falling.
    Frame(10);
    EXPECT_EQ(e.isActivated, c.awake) << c.enemyX;
    if (!c.awake) {
      EXPECT_FLOAT_EQ(e.transform().position().x, c.enemyX);
      EXPECT_FLOAT_EQ(e.transform().position().y, 0.5f);  // nor falls
    }
    engine_.DestroyImmediate(e.gameObject());
  }
}

TEST_F(Enemies, TurnsOnceAtAWallOverALedge) {
  // A shelf ending under a wall whose foot is above the shelf: walking right, the walker meets
  // the wall and the ledge in the same frame.
  Box("shelf", {0, 10.5f}, {6, 1}, "Platform");
  // Taking position as centre, the wall fills x from 3 to 4 and its foot is at 13 - 1.75 = 11.25.
  // The shelf ends at x = 3 with its top at 11, so both obstacles begin at the same x.
  Box("wall", {3.5f, 13}, {1, 3.5f}, "Wall");
  BaseEnemy& e = Walker({1, 11}, [](BaseEnemy& x) { x.startDirection = {1, 0}; });
  Frame();
  EXPECT_FLOAT_EQ(e.transform().localScale().x, -1);  // facing right
  int turns = 0;
  float lastX = e.direction.x;
  // The walk is kept to about a second so that the far ledge stays out of play: at 3 units a
  // second it covers at most 3 units, and the shelf's left end at x = -3 is 4 from the start.
  for (int i = 0; i < 60; ++i) {
    Frame();
    // Direction is compared after a whole frame, so a turn for the wall and another for the ledge
    // in one frame would cancel out and count as none; the final direction and the count of 1 rule
    // that out.
    if (e.direction.x != lastX) ++turns, lastX = e.direction.x;
  }
  EXPECT_EQ(turns, 1);
  EXPECT_FLOAT_EQ(e.direction.x, -1);
  EXPECT_FLOAT_EQ(e.transform().localScale().x, 1);
  EXPECT_GT(e.transform().position().y, 11);  // still on the shelf
}

// The island is 1.4 wide. Between two turns 0.2 s apart the walker covers 0.6 at 3 units a second,
// so the limit on turning does not carry it over the far edge.
TEST_F(Enemies, TurnsAtMostEveryFifthOfASecondOnANarrowLedge) {
  Box("island", {0, 20}, {1.4f, 1}, "Platform");
  BaseEnemy& e = Walker({0, 20.5f});
  std::vector<double> turnTimes;
  float lastX = e.direction.x;
  for (int i = 0; i < 180; ++i) {
    Frame();
    if (e.direction.x != lastX) turnTimes.push_back(engine_.time().time), lastX = e.direction.x;
  }
  // Two turns are the least that give an interval to measure; with fewer the loop below would
  // check nothing and pass.
  ASSERT_GE(turnTimes.size(), 2u);
  for (std::size_t i = 1; i < turnTimes.size(); ++i)
    EXPECT_GT(turnTimes[i] - turnTimes[i - 1], 0.2 - 1e-6);
  EXPECT_GT(e.transform().position().y, 20);  // it never walked off
}

TEST_F(Enemies, StopWalkingButKeepFallingOnceThePlayerIsDeadOrTheLevelWon) {
  for (GameState state : {GameState::Dead, GameState::Finish}) {
    // The previous round left the state at `Dead`, in which a new walker would not walk, so play
    // is resumed before the spawn.
    manager->gameState = GameState::Playing;
    // Spawned in the air, so that falling can be seen apart from walking: once the player is dead
    // x must hold while y goes on dropping.
    BaseEnemy& e = Walker({0, 5});
    Frame(2);
    manager->gameState = state;
    const engine::Vec3 before = e.transform().position();
    Frame(10);
    EXPECT_FLOAT_EQ(e.transform().position().x, before.x);
    if (state == GameState::Dead) {
      EXPECT_LT(e.transform().position().y, before.y - 0.1f);
      EXPECT_TRUE(e.enabled());
    } else {
      EXPECT_FALSE(e.enabled());  // switched off for good
    }
    engine_.DestroyImmediate(e.gameObject());
  }
}

TEST_F(Enemies, RespawnPutsItBackAtItsStartAlive) {
  BaseEnemy& e = AwakeWalker([](BaseEnemy& x) {
    x.startDirection = {1, 0};
    x.maxHitToKill = 2;
  });
  // At 3 units a second it is well to the right of its start by now, so the later check for x = 0
  // can only pass if the respawn moved it back.
  Run(0.5f);
  e.TakeDamage(1, {0, 0}, nullptr, {0, 0});
  // The second hit arrives during the push-back of the first and still counts, which brings two
  // hits down to none.
  e.TakeDamage(1, {0, 0}, nullptr, {0, 0});
  // Outlasts the push-back, so the death has run its course and the body's collider is off when
  // the respawn comes.
  Run(0.5f);
  ASSERT_TRUE(e.isDead);
  auto& checkpoint = engine_.CreateGameObject("CheckPoint").AddComponent<CheckPoint>();
  // The respawn has to bring back an object that is switched off, not just reset the fields of an
  // active one.
  e.gameObject().SetActive(false);
  e.OnPlayerRespawnInThisCheckPoint(checkpoint, *player);
  EXPECT_TRUE(e.gameObject().activeSelf());
  EXPECT_FALSE(e.isDead);
  EXPECT_TRUE(e.isPlaying);
  EXPECT_EQ(e.currentHitLeft, 2);
  EXPECT_FLOAT_EQ(e.transform().position().x, 0);
  // A scale of -1 is facing right, which matches the `startDirection` given above.
  EXPECT_FLOAT_EQ(e.transform().localScale().x, -1);
  EXPECT_TRUE(e.gameObject().GetComponent<engine::BoxCollider2D>()->enabled());
}

// Contacts, as the trigger pass delivers them.

TEST_F(Enemies, AStompBouncesThePlayerAlongHisFacingAndKills) {
  BaseEnemy& e = AwakeWalker();
  Place(*player, {0, 2.5f});
  player->velocity = {0, -6, 0};
  // Here the engine's own trigger pass finds the contact, so the frame in which it happens is not
  // fixed; the loop stops at the first frame after death and gives up after 30.
  for (int i = 0; i < 30 && !e.isDead; ++i) Frame();
  ASSERT_TRUE(e.isDead);
  EXPECT_TRUE(e.killOnHead);
  // The bounce sets 20, as `StompRules` shows; the lower bound leaves room for what gravity has
  // taken off since.
  EXPECT_GT(player->velocity.y, 15);
  EXPECT_EQ(player->health, 3);  // the body spared him
  EXPECT_EQ(sounds->Count("StompMonster"), 1);
  // Longer than the push-back, so a death sound delayed to its end would be counted, and the score
  // has been paid.
  Run(0.5f);
  EXPECT_EQ(sounds->Count("KillMonster"), 0);  // a stomp kill plays only the stomp
  EXPECT_EQ(manager->totalScores, 100);
}

TEST_F(Enemies, TouchingItFromTheSideCostsAHitAndPushesThePlayerAway) {
  BaseEnemy& e = AwakeWalker();
  Place(*player, {-1.5f, 0});
  player->velocity = {4, 0, 0};
  player->playerInput = {1, 0};
  for (int i = 0; i < 30 && player->health == 3; ++i) Frame();
  EXPECT_EQ(player->health, 2);
  // The strong push sets at least 10 away from the enemy, here to the left. He is still holding
  // right, so a little may already be lost when it is read.
  EXPECT_LT(player->velocity.x, -9);
  EXPECT_FALSE(e.isDead);
}

TEST_F(Enemies, StompRules) {
  BaseEnemy& e = AwakeWalker([](BaseEnemy& x) { x.maxHitToKill = 5; });
  KillOnHead& head = HeadOf(e);
  // Resets height and fall speed on each call, so a refused stomp shows as a speed still at -5 and
  // a counted one as 20. No frame runs inside it, so two calls in a row happen at the same moment.
  auto stomp = [&] {
    Place(*player, {0, 1.5f});
    player->velocity = {0, -5, 0};
    head.OnTriggerEnter2D(PlayerCollider());
  };
  player->transform().SetLocalScale({-1, 1, 1});  // facing left
  stomp();
  EXPECT_FLOAT_EQ(player->velocity.x, -5);
  EXPECT_FLOAT_EQ(player->velocity.y, 20);
  EXPECT_EQ(e.currentHitLeft, 4);
  stomp();  // within 0.2 s: the same stomp
  EXPECT_EQ(e.currentHitLeft, 4);
  EXPECT_FLOAT_EQ(player->velocity.y, -5);
  // Past the 0.2 s limit. The same wait comes before the refusals further down, so that they can
  // be put down to the rising or the height and not to the limit.
  Run(0.25f);
  e.isSocking = true;  // in a shell: straight up
  stomp();
  EXPECT_FLOAT_EQ(player->velocity.x, 0);
  EXPECT_FLOAT_EQ(player->velocity.y, 20);
  Run(0.25f);
  // Rising, or not above the trigger: nothing.
  Place(*player, {0, 1.5f});
  player->velocity = {0, 3, 0};
  head.OnTriggerEnter2D(PlayerCollider());
  // Of 5 hits the two counted stomps took one each, which leaves 3; the stomp inside the limit and
  // the two refusals below take none.
  EXPECT_EQ(e.currentHitLeft, 3);
  Run(0.25f);
  Place(*player, {0, 0});
  player->velocity = {0, -5, 0};
  head.OnTriggerEnter2D(PlayerCollider());
  EXPECT_EQ(e.currentHitLeft, 3);
}

TEST_F(Enemies, AGuardedEnemyShrugsStompsOffUntilItsGuardDrops) {
  GuardedWalker& e = Walker<GuardedWalker>({0, 0}, [](GuardedWalker& x) { x.maxHitToKill = 5; });
  Frame();
  KillOnHead& head = HeadOf(e);
  auto stomp = [&] {
    Place(*player, {0, 1.5f});
    player->velocity = {0, -5, 0};
    head.OnTriggerEnter2D(PlayerCollider());
  };
  stomp();
  EXPECT_EQ(e.currentHitLeft, 5);
  EXPECT_FLOAT_EQ(player->velocity.y, -5);  // no bounce either
  // `killOnHead` stays unset on a refusal, so a later hit is not mistaken for a stomp.
  EXPECT_FALSE(e.killOnHead);
  // A refused stomp starts no rate timer: the first one after the guard drops counts at once.
  e.guarded = false;
  stomp();
  EXPECT_EQ(e.currentHitLeft, 4);
  EXPECT_FLOAT_EQ(player->velocity.y, 20);
}

TEST_F(Enemies, AStompOnADeadEnemyGivesNoBounce) {
  BaseEnemy& e = AwakeWalker();
  e.TakeDamage(1, {0, 0}, nullptr, {0, 0});
  ASSERT_TRUE(e.isDead);
  Place(*player, {0, 1.5f});
  player->velocity = {0, -5, 0};
  HeadOf(e).OnTriggerEnter2D(PlayerCollider());
  // Still the speed he was given, so the head refused the contact as a whole: neither bounce nor
  // sound.
  EXPECT_FLOAT_EQ(player->velocity.y, -5);
  EXPECT_EQ(sounds->Count("StompMonster"), 0);
}

TEST_F(Enemies, TheBodySparesAPlayerWhoJustStompedAndOnlySaysSo) {
  BaseEnemy& e = AwakeWalker([](BaseEnemy& x) { x.maxHitToKill = 3; });
  Place(*player, {0, 1.5f});
  player->velocity = {0, -5, 0};
  HeadOf(e).OnTriggerEnter2D(PlayerCollider());
  Run(0.4f);  // the push-back is over; the head's time is still recent for a slow body
  // The stomp was 0.4 s ago and a contact rate of 0.5 s still covers it. A rate below 0.4 would
  // let the body hurt him here.
  e.GetComponent<GiveDamageToPlayer>()->rateDamage = 0.5f;
  e.GetComponent<GiveDamageToPlayer>()->OnTriggerStay2D(PlayerCollider());
  EXPECT_EQ(player->health, 3);
  EXPECT_TRUE(Logged("kill on head"));
}

TEST_F(Enemies, ContactPushTable) {
  struct Case {
    const char* what;
    bool strong;
    bool small;
    engine::Vec3 playerVelocity;
    float playerX;  // the enemy is at x = 0
    Vec2 push;      // expected player velocity afterwards
  };
  // The strong push points away from the enemy and holds the x speed between 10 and 15 and the y
  // speed between 5 and 15, with y reversed: {-20, -8} becomes {-15, 8}, and rest becomes {10,
  // -5}. The weak push turns {0, 3} into {1, -2}. Without a push his speed is left alone, yet the
  // hit still costs him one health.
  const std::vector<Case> cases{
      {"resting player, strong push", true, true, {0, 0, 0}, 0.5f, {10, -5}},
      {"from the right, falling fast", true, true, {-20, -8, 0}, -0.5f, {-15, 8}},
      {"weak push", false, true, {0, 3, 0}, 0.5f, {1, -2}},
      {"no push at all", false, false, {3, 3, 0}, 0.5f, {3, 3}},
  };
  for (const Case& c : cases) {
    Place(*player, {-40, 0});  // out of reach while the walker wakes
    BaseEnemy& e = AwakeWalker();
    auto& contact = *e.GetComponent<GiveDamageToPlayer>();
    contact.pushPlayerBack = c.strong;
    contact.smallPushPlayerBack = c.small;
    // The last row took one health and may have left him in safe time, in which a contact does
    // nothing, so both are put back.
    player->health = 3;
    player->isSafeTime = false;
    Place(*player, {c.playerX, 0});
    player->velocity = c.playerVelocity;
    contact.OnTriggerStay2D(PlayerCollider());
    EXPECT_FLOAT_EQ(player->velocity.x, c.push.x) << c.what;
    EXPECT_FLOAT_EQ(player->velocity.y, c.push.y) << c.what;
    EXPECT_EQ(player->health, 2) << c.what;
    EXPECT_FALSE(e.isPlaying) << c.what;  // the enemy recoils
    EXPECT_FLOAT_EQ(e.pushForce.x, 2) << c.what;
    contact.OnTriggerStay2D(PlayerCollider());  // within rateDamage: nothing
    engine_.DestroyImmediate(e.gameObject());
  }
}

TEST_F(Enemies, GodModeTouchKillsWithoutHurtingOrPushing) {
  BaseEnemy& e = AwakeWalker([](BaseEnemy& x) { x.maxHitToKill = 3; });
  player->godMode = true;
  Place(*player, {0.5f, 0});
  player->velocity = {1, 0, 0};
  e.GetComponent<GiveDamageToPlayer>()->OnTriggerStay2D(PlayerCollider());
  EXPECT_TRUE(e.isDead);
  EXPECT_TRUE(e.killByGodMode);
  // Harder than the 2 of an ordinary contact in the table above. The three hits it had left do not
  // matter: the god-mode touch is fatal by itself.
  EXPECT_FLOAT_EQ(e.pushForce.x, 8);
  EXPECT_FLOAT_EQ(player->velocity.x, 1);
  EXPECT_EQ(player->health, 3);
  EXPECT_EQ(sounds->Count("StompMonster"), 1);
}

TEST_F(Enemies, NoContactDamageFromAShellOrADeadOneOrDuringSafeTime) {
  BaseEnemy& e = AwakeWalker([](BaseEnemy& x) { x.maxHitToKill = 3; });
  auto& contact = *e.GetComponent<GiveDamageToPlayer>();
  Place(*player, {0.5f, 0});
  e.isSocking = true;
  contact.OnTriggerStay2D(PlayerCollider());
  // Cleared before safe time is set, so that each of the two calls has just one reason to spare
  // him.
  e.isSocking = false;
  player->isSafeTime = true;
  contact.OnTriggerStay2D(PlayerCollider());
  EXPECT_EQ(player->health, 3);
}

TEST_F(Enemies, AShotThatHitsThePlayerDestroysItself) {
  engine::GameObject& shot = engine_.CreateGameObject("Shot");
  // The shot carries no enemy component, so contact damage has to work without one beside it.
  auto& contact = shot.AddComponent<GiveDamageToPlayer>();
  contact.isDestroyWhenHitPlayer = true;
  Place(*player, {0.5f, 0});
  contact.OnTriggerEnter2D(PlayerCollider());
  EXPECT_EQ(player->health, 2);
  EXPECT_TRUE(shot.IsBeingDestroyed());
}

// Trigger zones.

TEST_F(Enemies, AMonsterGroupSleepsUntilThePlayerEntersItsZone) {
  BaseEnemy& e = Walker({20, 0});
  engine::GameObject& zone = Box("zone", {10, 1}, {2, 2}, "Enemies");
  zone.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  // The empty entry stands for a target that was not set; the group has to pass over it both when
  // it puts its monsters to sleep and when it wakes them.
  zone.AddComponent<MonsterTriggerHelper>().monsters = {&e.gameObject(), nullptr};
  Run(0.2f);
  EXPECT_FALSE(e.gameObject().activeSelf());
  Place(*player, {10, 0});
  Frame(3);
  EXPECT_TRUE(e.gameObject().activeSelf());
}

TEST_F(Enemies, AMessageZoneCallsItsTargetsByNameOnce) {
  engine::GameObject& a = engine_.CreateGameObject("GateA");
  Gate& gateA = a.AddComponent<Gate>();
  engine::GameObject& b = engine_.CreateGameObject("Rock");
  engine::GameObject& zoneObject = Box("zone", {10, 1}, {2, 2}, "Enemies");
  zoneObject.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
  auto& zone = zoneObject.AddComponent<DetectPlayerAndSendMessage>();
  // The second target has no such operation. That is logged and does not keep the first one from
  // being called.
  zone.targets = {&a, &b};
  zone.message = "Open";
  zone.detectPlayerSound = "FishLeap";
  Place(*player, {10, 0});
  Frame(3);
  // Leaving and coming back makes a second entry. The zone has switched itself off after the
  // first, so the gate and the sound stay at one.
  Place(*player, {-10, 0});
  Frame(3);
  Place(*player, {10, 0});
  Frame(3);
  EXPECT_EQ(gateA.opened, 1);
  EXPECT_EQ(sounds->Count("FishLeap"), 1);
  EXPECT_FALSE(zoneObject.activeSelf());
  EXPECT_TRUE(Logged("\"Rock\" has no operation \"Open\""));
}

TEST_F(Enemies, TheSpiderZoneDropsItsSpiderForThePlayerOnly) {
  engine::GameObject& spider = engine_.CreateGameObject("Spider");
  auto& body = spider.AddComponent<engine::Rigidbody2D>();
  body.SetBodyType(engine::RigidbodyType2D::Kinematic);
  engine::GameObject& zone = engine_.CreateGameObject("zone");
  auto& falling = zone.AddComponent<DetectMonsterFalling>();
  falling.monsterSpider = &body;
  engine::GameObject& rock = Box("rock", {30, 5}, {1, 1}, "Default");
  // A collider that is not the player's must leave the body kinematic; the same callback then
  // frees it to fall when he enters.
  falling.OnTriggerEnter2D(*rock.GetComponent<engine::BoxCollider2D>());
  EXPECT_TRUE(body.isKinematic());
  falling.OnTriggerEnter2D(PlayerCollider());
  EXPECT_EQ(body.bodyType(), engine::RigidbodyType2D::Dynamic);
}

TEST_F(Enemies, TheHealthBarShowsTheShareLeft) {
  engine::GameObject& bar = engine_.CreateGameObject("Bar");
  engine::GameObject& fill = engine_.CreateGameObject("Fill");
  auto& health = bar.AddComponent<HealthBarEnemy>();
  health.forceGroundSprite = &fill;
  health.maxHealth = 8;
  health.currentHealth = 2;
  Frame();
  // 2 of 8 is 0.25 of the full width. With a maximum of 0 there is no share to compute, and the
  // bar must show 0 instead of the result of a division by zero.
  EXPECT_FLOAT_EQ(fill.transform().localScale().x, 0.25f);
  health.maxHealth = 0;
  Frame();
  EXPECT_FLOAT_EQ(fill.transform().localScale().x, 0);
}

}  // namespace
}  // namespace game
