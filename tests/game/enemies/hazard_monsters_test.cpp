/*
 * Plays a fire ball, a fire creature, a rolling stone, a fish and a spider inside a small live
 * level with the real player at the origin. Most of them are built from their templates through
 * Make(), after which the tests move the player, step frames, or call the damage and respawn
 * handlers directly. Results are read from the components and from the fixture's shared sound log
 * and game manager, so a test that loops over cases clears or restores what it touched and
 * destroys its object before the next round. The spider is tested twice: first assembled by hand,
 * then from its template with zone, spring and stomp played out frame by frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "enemy_fixture.hpp"
#include "engine/physics/circle_collider_2d.hpp"
#include "engine/physics/rigidbody_2d.hpp"
#include "engine/physics/spring_joint_2d.hpp"
#include "engine/render/line_renderer.hpp"
#include "game/enemies/chasing_stone.hpp"
#include "game/enemies/detect_monster_falling.hpp"
#include "game/enemies/fire_ball.hpp"
#include "game/enemies/fire_evil.hpp"
#include "game/enemies/i_chasing_stone_aim.hpp"
#include "game/enemies/monster_fish.hpp"
#include "game/enemies/monster_spider.hpp"
#include "game/player/base_projectile.hpp"

namespace game {
namespace {

using enemy_testing::EnemyFixture;

// Stands for a boss that aims the stones (the monkey rolls them the way it faces).
class StoneAimingBoss : public engine::Component, public IChasingStoneAim {
 public:
  engine::Vec2 aim{-1, 0};
  engine::Vec2 ChasingStoneDirection() const override { return aim; }
};

// With the player at the origin, distances and directions in the tests can be read straight from
// the coordinates.
class HazardMonsters : public EnemyFixture {
 protected:
  void SetUp() override { Player({0, 0}); }

  // Builds the named template and returns its T after one frame. The name must be registered and
  // the template must carry a T on its root, because both pointers are dereferenced.
  template <class T>
  T& Make(const char* name, engine::Vec2 at, float scaleX = 1) {
    const engine::Template* t = engine_.templates().Find(name);
    EXPECT_NE(t, nullptr) << name;
    // Place and scale are set in the callback, ahead of the first frame, because the stone's aim
    // depends on where it stands and the fire creature's direction on the sign of its x scale.
    engine::GameObject& o = engine_.Instantiate(*t, nullptr, [&](engine::GameObject& made) {
      made.transform().SetPosition({at.x, at.y, 0});
      made.transform().SetLocalScale({scaleX, 1, 1});
    });
    Frame();
    return *o.GetComponent<T>();
  }
  // The respawn handlers take a check point as an argument; the tests give it no position, and
  // expect monsters back at their own starting places.
  CheckPoint& Check() { return engine_.CreateGameObject("CheckPoint").AddComponent<CheckPoint>(); }
};

TEST_F(HazardMonsters, AFireBallGoesOutOnlyForShotsAndGodMode) {
  // Shot and stone are bare objects that differ only in the BaseProjectile component, so that
  // component alone must decide whether a ball goes out.
  engine::GameObject& shot = engine_.CreateGameObject("Shot");
  shot.AddComponent<BaseProjectile>();
  engine::GameObject& stone = engine_.CreateGameObject("Stone");
  enum class By { Shot, GodPlayer, Player, Stone };
  struct Case {
    By by;
    bool killable;
    bool goesOut;
    int sounds;
  };
  // Sound and going out are separate results: the ordinary player and the stone leave a killable
  // ball burning but still cause one sound, while a ball with isKillByProjectile off ignores even
  // a shot and stays silent.
  for (const Case& c : {Case{By::Shot, true, true, 1}, Case{By::GodPlayer, true, true, 1},
                        Case{By::Player, true, false, 1}, Case{By::Stone, true, false, 1},
                        Case{By::Shot, false, false, 0}}) {
    FireBall& ball = Make<FireBall>("FireBall", {5, 3});
    ball.isKillByProjectile = c.killable;
    // Written in each round, so the god mode of one case does not carry over into the next.
    player->godMode = c.by == By::GodPlayer;
    engine::GameObject* by = c.by == By::Shot    ? &shot
                             : c.by == By::Stone ? &stone
                                                 : &player->gameObject();
    ball.TakeDamage(1, {0, 0}, by, {5, 3});
    EXPECT_EQ(!ball.gameObject().activeSelf(), c.goesOut) << static_cast<int>(c.by);
    EXPECT_EQ(sounds->Count("ShootEnemy"), c.sounds) << static_cast<int>(c.by);
    // Also called where the ball never went out: a respawn must leave a burning ball active as
    // well as relight one that is out.
    ball.OnPlayerRespawnInThisCheckPoint(Check(), *player);
    EXPECT_TRUE(ball.gameObject().activeSelf());
    // The log is shared by the cases, and each expects its count to start from zero.
    sounds->played.clear();
    engine_.DestroyImmediate(ball.gameObject());
  }
}

TEST_F(HazardMonsters, AFireCreatureWaitsForThePlayerThenRunsTheWayItFaces) {
  struct Case {
    float scaleX;
    float direction;
  };
  // The art faces left at scale 1, so a scale of 1 means direction -1 and a mirrored scale of -1
  // means direction 1.
  for (const Case& c : {Case{1, -1}, Case{-1, 1}}) {
    // The round before left him at x = 6, only 14 from the new creature, which would set it
    // running before the waiting check.
    Place(*player, {0, 0});
    FireEvil& fire = Make<FireEvil>("FireEvil", {20, 0}, c.scaleX);
    EXPECT_FLOAT_EQ(fire.direction, c.direction);
    Run(0.5f);
    EXPECT_FLOAT_EQ(fire.transform().position().x, 20);  // 20 > 15 away: waits
    // Now 14 away, within the 15. One second of running covers about 5 units, so it ends near x =
    // 15 or x = 25 depending on its facing.
    Place(*player, {6, 0});
    Run(1);
    EXPECT_NEAR(fire.transform().position().x, 20 + 5 * c.direction, 0.1f);
    manager->gameState = GameState::Dead;
    const float x = fire.transform().position().x;
    Run(0.5f);
    EXPECT_FLOAT_EQ(fire.transform().position().x, x);  // only while the level is played
    manager->gameState = GameState::Playing;
    fire.OnBecameInvisible();
    EXPECT_FALSE(fire.gameObject().activeSelf());
    fire.OnPlayerRespawnInThisCheckPoint(Check(), *player);
    EXPECT_TRUE(fire.gameObject().activeSelf());
    // It comes back to where it was first placed, not to where it had run.
    EXPECT_FLOAT_EQ(fire.transform().position().x, 20);
    engine_.DestroyImmediate(fire.gameObject());
  }
}

TEST_F(HazardMonsters, AStoneRollsAtThePlayerOrTheWayTheMonkeyFaces) {
  // From (3, 4.8) to his centre the offset is (-3, -4) with length 5, which gives the unit
  // direction (-0.6, -0.8).
  ChasingStone& stone = Make<ChasingStone>("ChasingStone", {3, 4.8f});
  EXPECT_NEAR(stone.direction.x, -0.6f, 1e-3);  // towards his centre at (0, 0.8)
  EXPECT_NEAR(stone.direction.y, -0.8f, 1e-3);
  EXPECT_GE(stone.speed, 2);
  EXPECT_LE(stone.speed, 3);
  const engine::Vec3 start = stone.transform().position();
  Run(1);
  // The speed may be anything from 2 to 3, so the way covered in one second is compared with this
  // stone's own speed.
  EXPECT_NEAR((stone.transform().position() - start).Length(), stone.speed, 0.1f);

  // Once an aiming component is in the level it takes precedence over the player: a stone from the
  // same spot now rolls level instead of down at him.
  engine::GameObject& boss = engine_.CreateGameObject("Boss");
  auto& aiming = boss.AddComponent<StoneAimingBoss>();
  for (engine::Vec2 aim : {engine::Vec2{-1, 0}, engine::Vec2{1, 0}}) {
    // Set before the stone is made, as its direction is already settled when Make() returns.
    aiming.aim = aim;
    ChasingStone& rolled = Make<ChasingStone>("ChasingStone", {3, 4.8f});
    EXPECT_FLOAT_EQ(rolled.direction.x, aim.x);
    EXPECT_FLOAT_EQ(rolled.direction.y, 0);
  }
}

TEST_F(HazardMonsters, APassiveFishVanishesWhenHitAndComesBack) {
  MonsterFish& fish = Make<MonsterFish>("MonsterFish", {4, -2});
  fish.TakeDamage(1, {0, 0}, nullptr, {0, 0});
  EXPECT_FALSE(fish.gameObject().activeSelf());
  EXPECT_EQ(sounds->Count("KillMonster"), 1);
  EXPECT_EQ(manager->totalScores, 0);
  // Moved away first, so that x = 4 afterwards proves the respawn restores the place and not just
  // the active flag.
  fish.transform().SetPosition({9, 9, 0});
  fish.OnPlayerRespawnInThisCheckPoint(Check(), *player);
  EXPECT_TRUE(fish.gameObject().activeSelf());
  EXPECT_FLOAT_EQ(fish.transform().position().x, 4);
}

TEST_F(HazardMonsters, TheSpiderHangsOnItsDrawnThreadDiesUpwardsAndHangsAgain) {
  engine::GameObject& anchor = engine_.CreateGameObject("Anchor");
  anchor.transform().SetPosition({5, 8, 0});
  engine::GameObject& o = engine_.CreateGameObject("Spider");
  o.transform().SetPosition({5, 5, 0});
  auto& body = o.AddComponent<engine::Rigidbody2D>();
  // Kinematic bodies ignore gravity and springs, so it hangs still until the body is made dynamic.
  body.SetBodyType(engine::RigidbodyType2D::Kinematic);
  o.AddComponent<engine::CircleCollider2D>().SetIsTrigger(true);
  auto& joint = o.AddComponent<engine::SpringJoint2D>();
  joint.SetConnectedAnchor({5, 8});
  auto& thread = o.AddComponent<engine::LineRenderer>();
  auto& spider = o.AddComponent<MonsterSpider>();
  spider.linePoint = &anchor;
  spider.deadSound = "KillMonster";
  Frame(2);
  // Its 200 points enter the level's possible total when it starts; totalScores gets them only on
  // the kill further down.
  EXPECT_EQ(manager->currentGameTotalScores, 200);
  ASSERT_EQ(thread.positionCount(), 2);
  // Point 0 is the thread's top at the anchor, point 1 the spider's body.
  EXPECT_FLOAT_EQ(thread.GetPosition(0).y, 8);
  EXPECT_FLOAT_EQ(thread.GetPosition(1).y, 5);

  body.SetBodyType(engine::RigidbodyType2D::Dynamic);  // its zone dropped it
  Run(0.5f);
  spider.TakeDamage(1, {0, 0}, nullptr, {0, 0});
  EXPECT_EQ(manager->totalScores, 200);
  // With the joint still on, the spring would hold the dead body back; thread and collider go at
  // the same moment.
  EXPECT_FALSE(joint.enabled());
  EXPECT_FALSE(thread.enabled());
  EXPECT_FALSE(o.GetComponent<engine::CircleCollider2D>()->enabled());
  Frame(2);
  EXPECT_GT(body.velocity().y, 0);  // it jumps up first

  // The respawn has to undo each part of the death: place, body type, joint and thread.
  spider.OnPlayerRespawnInThisCheckPoint(Check(), *player);
  EXPECT_FLOAT_EQ(o.transform().position().y, 5);
  EXPECT_TRUE(body.isKinematic());
  EXPECT_TRUE(joint.enabled());
  EXPECT_TRUE(thread.enabled());
}

// The spider as levels get it: thread's top above it, dropped by its zone, swinging on a damped
// spring under the top, drawn thread, a stomp kills it and a respawn hangs it up again.
TEST_F(HazardMonsters, TheSpiderTemplateDropsSwingsBackToRestUnderItsThreadAndDiesUnderAStomp) {
  MonsterSpider& spider = Make<MonsterSpider>("MonsterSpider", {5, 8});
  engine::GameObject& o = spider.gameObject();
  auto& body = *o.GetComponent<engine::Rigidbody2D>();
  auto& joint = *o.GetComponent<engine::SpringJoint2D>();
  auto& thread = *o.GetComponent<engine::LineRenderer>();
  ASSERT_NE(spider.linePoint.Get(), nullptr);
  engine::Transform& top = spider.linePoint->transform();
  EXPECT_FALSE(top.IsChildOf(o.transform()));  // it must not swing with the body
  const engine::Vec3 anchor = top.position();
  EXPECT_FLOAT_EQ(anchor.x, 5);
  EXPECT_GT(anchor.y, 8.5f);  // above the body
  // The spring's fixed end and the drawn top must be the same point, or the thread would be drawn
  // away from what the body swings on.
  EXPECT_FLOAT_EQ(joint.connectedAnchor().x, anchor.x);
  EXPECT_FLOAT_EQ(joint.connectedAnchor().y, anchor.y);
  ASSERT_NE(o.transform().Find("KillOnHead"), nullptr);
  EXPECT_EQ(manager->currentGameTotalScores, spider.scoreToAdd);

  // Compared exactly, since the thread's ends are to be the positions of top and body themselves,
  // not values near them.
  auto threadFollows = [&] {
    const engine::Vec3 at = o.transform().position();
    return thread.positionCount() == 2 && thread.GetPosition(0).x == anchor.x &&
           thread.GetPosition(0).y == anchor.y && thread.GetPosition(1).x == at.x &&
           thread.GetPosition(1).y == at.y;
  };
  Run(1);  // it hangs where it was put until its zone drops it
  EXPECT_FLOAT_EQ(o.transform().position().y, 8);
  EXPECT_TRUE(threadFollows());

  const engine::Template* zone = engine_.templates().Find("DetectMonsterFalling");
  ASSERT_NE(zone, nullptr);
  // The zone gets the spider's body before its first frame and lies at x = 2, so the player can
  // enter it while 3 units to the side of the spider.
  engine_.Instantiate(*zone, nullptr, [&](engine::GameObject& made) {
    made.transform().SetPosition({2, 1.5f, 0});
    made.GetComponent<DetectMonsterFalling>()->monsterSpider = &body;
  });
  Place(*player, {2, 0});
  Frame(2);
  EXPECT_FALSE(body.isKinematic());
  Place(*player, {-10, 0});

  // Rest: the joint's length below the top, less the sag of the spring under gravity.
  const float omega = 2 * 3.14159265f * joint.frequency();
  // At rest the spring's pull equals gravity, so the stretch is g / omega squared. A frequency of
  // 1 and a gravity of 9.81, for example, would give 9.81 / 39.5, a sag of about 0.25. The joint's
  // own anchor offset is taken off too, because the spring holds the body there and not at its
  // origin.
  const float restY = anchor.y - joint.anchor().y - joint.distance() -
                      std::fabs(physics_.gravity().y) / (omega * omega);
  float lowest = 8;
  bool followed = true;
  // Six seconds give the damping time to settle the bobbing. The thread is checked after each
  // frame and gathered into one flag, so a break is reported once and not per frame.
  for (int i = 0; i < 6 * 60; ++i) {
    Frame();
    lowest = std::min(lowest, o.transform().position().y);
    followed = followed && threadFollows();
  }
  EXPECT_TRUE(followed);
  EXPECT_LT(lowest, restY - 0.2f);  // it bobs below its rest
  EXPECT_NEAR(o.transform().position().y, restY, 0.1f);
  EXPECT_NEAR(o.transform().position().x, 5, 0.05f);

  body.SetVelocity({6, 0});  // knocked aside, it swings back under the top
  float farthest = 5;
  for (int i = 0; i < 8 * 60; ++i) {
    Frame();
    farthest = std::max(farthest, o.transform().position().x);
    followed = followed && threadFollows();
  }
  EXPECT_TRUE(followed);
  EXPECT_GT(farthest, 5.5f);
  EXPECT_NEAR(o.transform().position().x, 5, 0.1f);
  EXPECT_NEAR(o.transform().position().y, restY, 0.1f);
  // The body swings without turning; a tilt would also carry the head trigger out of place.
  EXPECT_FLOAT_EQ(o.transform().rotation(), 0);

  // Stomped: falling onto its head from above pays its score and bounces the player.
  const float headY = o.transform().Find("KillOnHead")->position().y;
  const int health = player->health;
  // He starts just above the head trigger's centre and moves down, so contact comes from real
  // physics within the two frames.
  Place(*player, {5, headY + 0.05f});
  player->velocity = {0, -4, 0};
  Frame(2);
  EXPECT_EQ(manager->totalScores, spider.scoreToAdd);
  EXPECT_GT(player->velocity.y, 0);
  EXPECT_EQ(player->health, health);
  EXPECT_FALSE(joint.enabled());
  EXPECT_FALSE(thread.enabled());
  EXPECT_FALSE(o.GetComponent<engine::BoxCollider2D>()->enabled());
  Place(*player, {-10, 0});
  // With the joint off nothing holds the body, and after its jump it falls well below the old
  // resting height.
  Run(2);
  EXPECT_LT(o.transform().position().y, restY - 3);  // up, then away

  spider.OnPlayerRespawnInThisCheckPoint(Check(), *player);
  // A full second passes before the checks, so a spider that was put back but not held would have
  // dropped by then.
  Run(1);
  EXPECT_FLOAT_EQ(o.transform().position().x, 5);
  EXPECT_FLOAT_EQ(o.transform().position().y, 8);
  EXPECT_TRUE(body.isKinematic());
  EXPECT_TRUE(joint.enabled());
  EXPECT_TRUE(threadFollows());

  // Walking into the hanging spider costs a hit.
  Place(*player, {5, 8 - kHalfHeight * 2 + 0.5f});
  // His feet are one body height below y = 8.5, so his head ends half a unit above the spider's
  // origin and he meets the body from below, not the head trigger.
  Frame(2);
  EXPECT_EQ(player->health, health - 1);

  // Its thread's top goes with it.
  engine::Handle<engine::GameObject> topObject(&top.gameObject());
  // The top is no child of the spider, so the spider itself has to take it along. Destroy needs
  // the following frame to finish, and the handle then reads null where the reference `top` would
  // no longer be valid.
  engine_.Destroy(o);
  Frame();
  EXPECT_EQ(topObject.Get(), nullptr);
}

}  // namespace
}  // namespace game
