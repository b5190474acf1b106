/*
 * Checks how walking monsters die, tilt and hide, and that falling on a monster's head counts as a
 * stomp. Awake() spawns a monster at the origin and lets it start; Stomp() then drives its head
 * trigger by hand, while shots go straight to TakeDamage(). The tests follow the death or shell
 * routine over time through the last animation, the body collider, the controller's handlePhysic
 * flag and the position. The last test uses no direct calls and drops the player onto five kinds
 * of monster through real physics.
 */
#include <gtest/gtest.h>

#include <string>

#include "enemy_fixture.hpp"
#include "engine/anim/skeleton_animation.hpp"
#include "game/enemies/monster_normal.hpp"
#include "game/enemies/monster_snail.hpp"

namespace game {
namespace {

using enemy_testing::EnemyFixture;

class WalkingMonsters : public EnemyFixture {
 protected:
  void SetUp() override { Player(); }

  // The monster is configured at spawn and then gets one frame, so its start-up has already used
  // the changed settings when the test receives it.
  template <class T>
  T& Awake(const char* name, const std::function<void(T&)>& configure = {}) {
    T& m = Spawn<T>(name, {0, 0}, configure);
    Frame();
    return m;
  }
  // Puts the player above the monster with a falling speed, then reports the contact directly, so
  // the outcome can be read without stepping a frame. The monster needs a "KillOnHead" child.
  void Stomp(BaseEnemy& e) {
    const engine::Vec3 at = e.transform().position();
    Place(*player, {at.x, at.y + 1.2f});
    player->velocity = {0, -5, 0};
    HeadOf(e).OnTriggerEnter2D(PlayerCollider());
  }
  // Needs a monster with a skeleton, as those from the templates have; one built by Walker() has
  // none.
  static engine::SkeletonAnimation& Rig(MonsterNormal& m) { return *m.armatureRig; }
  static bool BodySolid(BaseEnemy& e) { return e.GetComponent<engine::BoxCollider2D>()->enabled(); }
};

TEST_F(WalkingMonsters, TemplatesCarryTheHeadTriggerTheArtAndTheSounds) {
  for (const char* name : {"MonsterNormal", "MonsterSnail"}) {
    BaseEnemy& e = Spawn<BaseEnemy>(name, {0, 0});
    Frame();
    engine::Transform* head = e.transform().Find("KillOnHead");
    ASSERT_NE(head, nullptr) << name;
    // The monster's origin is at its feet, so the head trigger must lie clearly above it.
    EXPECT_GT(head->position().y, e.transform().position().y + 0.5f) << name;
    ASSERT_NE(e.transform().Find("Sprite"), nullptr) << name;
    auto* rig =
        e.transform().Find("Sprite")->gameObject().GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(rig->HasAnimation("move")) << name;
    EXPECT_EQ(rig->LastAnimationName(), "move") << name;
    EXPECT_NE(e.GetComponent<GiveDamageToPlayer>(), nullptr) << name;
    EXPECT_EQ(e.deadSound, "KillMonster");
    EXPECT_NEAR(e.transform().position().y, 0, 0.05f) << name;  // stands on the floor
    engine_.DestroyImmediate(e.gameObject());
  }
}

TEST_F(WalkingMonsters, AFlattenedWalkerStaysSolidForASecondThenDropsBelowTheLevel) {
  MonsterNormal& m =
      Awake<MonsterNormal>("MonsterNormal", [](MonsterNormal& x) { x.haveHeadKillFrame = true; });
  Stomp(m);
  ASSERT_TRUE(m.isDead);
  EXPECT_EQ(Rig(m).LastAnimationName(), "death");
  // 0.9 s is still within the flattened second, and the next run reaches 1.1 s, just past it.
  Run(0.9f);
  EXPECT_TRUE(BodySolid(m));
  EXPECT_NEAR(m.transform().position().y, 0, 0.05f);
  EXPECT_TRUE(m.controller->handlePhysic);
  Run(0.2f);
  EXPECT_FALSE(BodySolid(m));
  // A fall could not cover some 20 units in the short time since the check above, so the body is
  // put there at the end of the second.
  EXPECT_LT(m.transform().position().y, -19.9f);
  EXPECT_FALSE(m.killOnHead);
  EXPECT_FALSE(m.controller->handlePhysic);
  EXPECT_EQ(Rig(m).LastAnimationName(), "move");
  // A flattened death makes no "KillMonster" sound.
  EXPECT_EQ(sounds->Count("KillMonster"), 0);
}

TEST_F(WalkingMonsters, AStompedWalkerWithoutTheFrameFreezesAndDropsWithoutAFling) {
  MonsterNormal& m = Awake<MonsterNormal>("MonsterNormal");
  Stomp(m);
  ASSERT_TRUE(m.isDead);
  EXPECT_FALSE(Rig(m).IsPlaying());
  EXPECT_FLOAT_EQ(m.velocity.x, 0);
  EXPECT_LE(m.velocity.y, 0);
  // With the controller's physics off, the floor no longer stops the body, which is why it can
  // sink through it below.
  EXPECT_FALSE(m.controller->handlePhysic);
  Run(1);
  EXPECT_LT(m.transform().position().y, -1);  // through the floor
  Run(1.1f);
  EXPECT_TRUE(Rig(m).IsPlaying());  // the default resumed after 2 s
}

TEST_F(WalkingMonsters, ShotOrGodModeDeathsFlingTheBodyAwayFromThePlayer) {
  struct Case {
    bool godMode;
    const char* poseAfterDeath;  // "" when the skeleton holds its pose
  };
  // A shot plays "death", while a god mode kill stops the skeleton in its pose; both fling the
  // body the same way.
  for (const Case& c : {Case{false, "death"}, Case{true, ""}}) {
    Place(*player, {-5, 0});
    MonsterNormal& m = Awake<MonsterNormal>("MonsterNormal");
    player->godMode = c.godMode;
    if (c.godMode) {
      Place(*player, {-0.6f, 0});
      // The contact is reported by hand with the player on the left, so the body must fly to the
      // right, just as the shot's force of (3, 0) sends it.
      m.GetComponent<GiveDamageToPlayer>()->OnTriggerStay2D(PlayerCollider());
    } else {
      m.TakeDamage(1, {3, 0}, nullptr, {0, 0});
    }
    ASSERT_TRUE(m.isDead) << c.godMode;
    // The mark of a god mode kill must not outlive the death, or it would colour the next one.
    EXPECT_FALSE(m.killByGodMode);
    EXPECT_GT(m.velocity.x, 2.9f) << c.godMode;  // away from the player on its left
    EXPECT_FLOAT_EQ(m.velocity.y, 5) << c.godMode;
    EXPECT_FALSE(m.controller->handlePhysic);
    if (*c.poseAfterDeath)
      EXPECT_EQ(Rig(m).LastAnimationName(), c.poseAfterDeath);
    else
      EXPECT_FALSE(Rig(m).IsPlaying());
    // The fling leaves the skeleton stopped or in "death" for 2 s; after that it has to be playing
    // again.
    Run(2.1f);
    EXPECT_TRUE(Rig(m).IsPlaying());
    player->godMode = false;
    engine_.DestroyImmediate(m.gameObject());
  }
}

TEST_F(WalkingMonsters, OnlyThePictureTiltsOnASlope) {
  MonsterNormal& m = Awake<MonsterNormal>("MonsterNormal");
  m.RotationOnSlope(20);
  EXPECT_FLOAT_EQ(Rig(m).transform().localRotation(), 20);
  // While tilted the picture is also lowered by 0.15, and on level ground it returns to 0. The
  // monster's own transform stays upright, so its colliders do not turn.
  EXPECT_FLOAT_EQ(Rig(m).transform().localPosition().y, -0.15f);
  EXPECT_FLOAT_EQ(m.transform().localRotation(), 0);
  m.RotationOnSlope(0);
  EXPECT_FLOAT_EQ(Rig(m).transform().localPosition().y, 0);
  // Without a skeleton the "Sprite" child turns.
  BaseEnemy& plain = Walker<MonsterNormal>({10, 0});
  engine::GameObject& sprite = engine_.CreateGameObject("Sprite", &plain.transform());
  static_cast<MonsterNormal&>(plain).RotationOnSlope(-12);
  EXPECT_FLOAT_EQ(sprite.transform().localRotation(), -12);
}

TEST_F(WalkingMonsters, TheSnailHidesInItsShellAndComesOutWithItsHitsRefilled) {
  MonsterSnail& s = Awake<MonsterSnail>("MonsterSnail");
  // The steps below rest on this: the first of two hits sends it into the shell, the second kills.
  ASSERT_EQ(s.maxHitToKill, 2);
  s.TakeDamage(1, {2, 0}, nullptr, {0, 0});
  EXPECT_FALSE(s.isDead);
  EXPECT_TRUE(s.isSocking);
  EXPECT_EQ(s.armatureRig->LastAnimationName(), "shouji");
  // Half a second lets the push-back of the hit run out, so that x can serve as the place where it
  // hides.
  Run(0.5f);
  const float x = s.transform().position().x;
  Run(1.4f);  // 1.9 s in: still hiding, not walking
  EXPECT_TRUE(s.isSocking);
  EXPECT_FLOAT_EQ(s.transform().position().x, x);
  // 2.2 s in: the shell lasts 3 s, and from 2 s on it shakes as a warning.
  Run(0.3f);  // the last second shakes
  EXPECT_EQ(s.armatureRig->LastAnimationName(), "shake");
  Run(0.85f);  // 3.05 s: out again
  EXPECT_FALSE(s.isSocking);
  // Refilled to the full 2, so the next single hit hides it again instead of killing it.
  EXPECT_EQ(s.currentHitLeft, 2);
  EXPECT_EQ(s.armatureRig->LastAnimationName(), "move");
  Frame(3);
  EXPECT_LT(s.transform().position().x, x);  // walking
}

TEST_F(WalkingMonsters, ASecondHitKillsTheSnailEvenWithinThePushBack) {
  MonsterSnail& s = Awake<MonsterSnail>("MonsterSnail");
  s.TakeDamage(1, {2, 0}, nullptr, {0, 0});
  Run(0.2f);
  s.TakeDamage(1, {2, 0}, nullptr, {0, 0});
  EXPECT_TRUE(s.isDead);
  EXPECT_FLOAT_EQ(s.velocity.y, 5);
  EXPECT_FALSE(s.controller->handlePhysic);
  // Longer than the 3 s of the shell, so a routine left running from the first hit would have had
  // time to revive it.
  Run(4);
  EXPECT_TRUE(s.isDead);  // the shell routine did not bring it back
  // The points are paid once, for the kill; the first hit adds none.
  EXPECT_EQ(manager->totalScores, 100);
}

TEST_F(WalkingMonsters, AStompOnAShelledSnailBouncesStraightUpAndKills) {
  MonsterSnail& s = Awake<MonsterSnail>("MonsterSnail");
  Stomp(s);
  EXPECT_TRUE(s.isSocking);
  EXPECT_FLOAT_EQ(player->velocity.x, 5);  // first stomp: along his facing
  Run(0.3f);
  // The snail is in its shell now, so this stomp kills it and replaces the player's sideways push
  // of 5 with a straight bounce of 20.
  Stomp(s);
  EXPECT_FLOAT_EQ(player->velocity.x, 0);
  EXPECT_FLOAT_EQ(player->velocity.y, 20);
  EXPECT_TRUE(s.isDead);
  EXPECT_EQ(sounds->Count("StompShell"), 2);
}

TEST_F(WalkingMonsters, AThreeHitSnailIsOnlyPushedByItsFirstHit) {
  MonsterSnail& s =
      Awake<MonsterSnail>("MonsterSnail", [](MonsterSnail& x) { x.maxHitToKill = 3; });
  // The shell comes when one hit is left: of three, the first hit leaves two and only pushes, the
  // second leaves one and hides it. With two hits the first already does so.
  s.TakeDamage(1, {2, 0}, nullptr, {0, 0});
  EXPECT_FALSE(s.isSocking);
  Run(0.4f);
  // Once the push-back is over it must be walking again, not stuck in its stunned state.
  EXPECT_TRUE(s.isPlaying);
  s.TakeDamage(1, {2, 0}, nullptr, {0, 0});
  EXPECT_TRUE(s.isSocking);
}

// Coming down on a monster is a stomp, never a hurt, whatever the height he starts from (so
// wherever the frames happen to fall) and however fast he falls.
TEST_F(WalkingMonsters, AFallOntoTheHeadIsAStompWhereverTheFramesFall) {
  for (const char* name :
       {"MonsterNormal", "MonsterSnail", "MonsterHedgepig", "BirdNormal", "MonsterSpider"}) {
    for (float speed : {6.0f, 14.0f}) {
      // At 6 units a second he falls 0.1 per frame, at 14 about 0.23. Raising the start in steps
      // of 0.05 therefore shifts where a frame catches him relative to the head, including frames
      // that would carry him past the trigger's top.
      for (float phase = 0; phase < 0.3f; phase += 0.05f) {
        SCOPED_TRACE(std::string(name) + " at " + std::to_string(speed) + " from +" +
                     std::to_string(phase));
        const engine::Template* t = engine_.templates().Find(name);
        ASSERT_NE(t, nullptr);
        engine::GameObject& o = engine_.Instantiate(*t, nullptr, [](engine::GameObject& made) {
          made.transform().SetPosition({0, 1, 0});
          if (auto* e = made.GetComponent<BaseEnemy>()) {
            e->moveSpeed = 0;
            e->gravity = 0;  // it stays where it is put
          }
        });
        Frame();
        const float head = o.transform().Find("KillOnHead")->position().y;
        player->health = 3;
        Place(*player, {0, head + 1 + phase});
        player->velocity = {0, -speed, 0};
        bool bounced = false;
        // From at most about 1.3 above the head, even the slower fall takes some 13 frames, so 40
        // leave ample room; the loop ends at the bounce, before he can land again.
        for (int i = 0; i < 40 && !bounced; ++i) {
          Frame();
          // He starts with a downward speed, so an upward one above 5 can only come from the
          // bounce.
          bounced = player->velocity.y > 5;
        }
        EXPECT_TRUE(bounced);
        EXPECT_EQ(player->health, 3);
        // He leaves before the next monster is made at the same spot, so it cannot touch him on
        // its first frame.
        Place(*player, {-40, 0});
        engine_.DestroyImmediate(o);
        Run(0.3f);  // past the contact rates
      }
    }
  }
}

}  // namespace
}  // namespace game
