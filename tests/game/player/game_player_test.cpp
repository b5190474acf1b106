/*
 * Tests the player's movement, damage, health, input and boosters against exact numbers, in a
 * small level stepped frame by frame. Most tests call the player's methods directly and then read
 * his fields; those about holding a button or steering inject keys and gamepad events, which take
 * effect in the next frame. Values set by hand are usually written after the last settling frame,
 * because a frame applies gravity and contacts and would change them.
 */
#include "game/player/game_player.hpp"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <string>

#include "engine/input/input.hpp"
#include "engine/render/render_module.hpp"
#include "game/player/projectile_normal.hpp"
#include "tests/game/player/player_fixture.hpp"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;
using player_testing::PlayerFixture;

// 12 + 3.4641 = 15.4641, the cap on the speed a jump can reach.
constexpr float kHighest = 12 + 0.5f * 6.9282f;  // firstJumpVelocity + secondJumpVelocity / 2

class GamePlayerTest : public PlayerFixture {
 protected:
  // Frames until the player stands on the ground again (at most `limit` seconds).
  void Land(GamePlayer& p, float limit = 3) {
    // Steps before it looks, so a ground contact left from before a jump does not end the wait at
    // once. FAIL leaves only this helper; the calling test goes on.
    for (int i = 0; i < static_cast<int>(limit / kDt); ++i) {
      Frame();
      if (p.playerController->collisions.below) return;
    }
    FAIL() << "the player did not land";
  }
  // Puts the player in the air at `feet`, falling from rest, with every jump left.
  void InTheAir(GamePlayer& p, Vec2 feet) {
    // The position is the body's centre, hence the half height on top of the feet. The frame
    // clears the old ground contact but also adds a little falling speed, so a caller that needs
    // an exact speed sets it afterwards. The jumps are refilled last, after that frame.
    p.transform().SetPosition({feet.x, feet.y + kHalfHeight, 0});
    p.velocity = {};
    Frame();
    ASSERT_FALSE(p.playerController->collisions.below);
    p.numberOfJumpLeft = p.numberOfJumpMax;
  }
  // The highest the feet get within `seconds`, and when (seconds from now).
  std::pair<float, float> Apex(const GamePlayer& p, float seconds) {
    // Runs the full time even after the top is reached, so the player has moved on when it
    // returns. The strict comparison keeps the first moment of the highest point.
    float top = FeetY(p), when = 0;
    for (int i = 1; i <= static_cast<int>(seconds / kDt); ++i) {
      Frame();
      if (FeetY(p) > top) top = FeetY(p), when = static_cast<float>(i) * kDt;
    }
    return {top, when};
  }
  engine::Input& Keys() {
    engine_.ModuleOrCreate<engine::RenderModule>().SetScreenSize(1280, 720);
    return engine_.ModuleOrCreate<engine::Input>();
  }
  void Pad(SDL_GameControllerButton button, bool down) {
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::GamepadButton;
    e.phase = down ? engine::InputEvent::Phase::Down : engine::InputEvent::Phase::Up;
    // Press and release carry the same gamepad id, so that the release belongs to the press.
    e.gamepad = 7;
    e.code = button;
    Keys().Inject(e);
  }
  // An object to be hit by, at x.
  engine::GameObject& Hitter(float x) {
    // It has no collider, so it hurts nobody by itself: the tests pass it to TakeDamage, where its
    // x decides the direction of the push.
    engine::GameObject& o = engine_.CreateGameObject("hitter");
    o.transform().SetPosition({x, 0.8f, 0});
    return o;
  }
};

TEST_F(GamePlayerTest, GroundJumpRisesThreeUnitsInHalfASecondAndLettingGoKeepsAboutOneMore) {
  GamePlayer& p = Player();
  p.numberOfJumpMax = 1;  // the class default: no air jump from holding the button
  // The numbers belong together: 12² / (2 x 24) = 3 units, reached after 12 / 24 = 0.5 s, and
  // 6.9282² / (2 x 24) = 1 unit, which is what letting go early still allows.
  EXPECT_FLOAT_EQ(p.gravity, -24);
  EXPECT_FLOAT_EQ(p.firstJumpVelocity, 12);
  EXPECT_NEAR(p.secondJumpVelocity, 6.9282f, 1e-3f);
  EXPECT_NEAR(p.jumpOffVelocity, 6.9282f, 1e-3f);

  p.Jump(true);
  EXPECT_FLOAT_EQ(p.velocity.y, 12);
  const auto [top, when] = Apex(p, 1);
  EXPECT_NEAR(top, 3, 0.15f);  // the frame steps take a little off the exact 3
  EXPECT_NEAR(when, 0.5f, 2 * kDt);

  // Let go while rising fast: the speed drops to 6.93 and the jump goes on about 1 unit.
  Land(p);
  p.Jump(true);
  Frame(3);
  const float released = FeetY(p);
  ASSERT_GT(p.velocity.y, p.jumpOffVelocity);
  p.JumpOff();
  EXPECT_FLOAT_EQ(p.velocity.y, p.jumpOffVelocity);
  EXPECT_NEAR(Apex(p, 1).first - released, 1, 0.1f);

  // Let go while already slower: nothing changes.
  Land(p);
  p.Jump(true);
  // After 0.3 s the speed is about 12 - 24 x 0.3 = 4.8, already below 6.93. JumpOff may only slow
  // the player, so it must not raise this.
  Run(0.3f);
  const float slow = p.velocity.y;
  ASSERT_LT(slow, p.jumpOffVelocity);
  p.JumpOff();
  EXPECT_FLOAT_EQ(p.velocity.y, slow);
}

TEST_F(GamePlayerTest, JumpsOnTopOfARisingSpeedAddToItButNeverPass1546) {
  GamePlayer& p = Player();
  struct Case {
    bool grounded;
    float before;
    float after;
  };
  // A rising speed is added to the jump's own, 12 from the ground or 6.9282 in the air, and the
  // sum is capped: ground 2 gives 14, ground 9 would give 21 and becomes 15.4641. A falling or
  // barely rising speed is replaced, so air -5 gives 6.9282 and not 1.9282.
  const Case cases[] = {
      {true, 0, 12},          {true, 1, 12},  // 1 is not rising: a plain jump
      {true, 2, 14},          {true, 3.4641f, kHighest},
      {true, 9, kHighest},    {false, -5, 6.9282f},
      {false, 0.5f, 6.9282f}, {false, 3, 9.9282f},
      {false, 12, kHighest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.grounded ? "ground" : "air") << " " << c.before);
    // The Jump(true) of the row before is never let go, so the held state is cleared before more
    // frames run.
    p.isPressJumpDown = false;
    if (c.grounded) {
      p.transform().SetPosition({0, kHalfHeight, 0});
      p.velocity = {};
      Frame();
      ASSERT_TRUE(p.playerController->collisions.below);
    } else {
      InTheAir(p, {0, 20});
    }
    // Set after the settling frame, with no frame before the check, so the result is the jump's
    // arithmetic alone.
    p.velocity.y = c.before;
    p.Jump(true);
    EXPECT_NEAR(p.velocity.y, c.after, 1e-3f);
  }
}

TEST_F(GamePlayerTest, HoldingJumpMakesTheAirJumpByItselfSilentlyOnlyWithASecondJump) {
  struct Case {
    int jumps;
    float releaseAfter;  // seconds; negative: held throughout
    bool autoJump;
  };
  // The first row differs from each of the others in one thing: the number of jumps, or how long
  // the button is held. Both are therefore shown to be needed.
  for (const Case c : {Case{2, -1, true}, Case{1, -1, false}, Case{2, 0.2f, false}}) {
    SCOPED_TRACE(::testing::Message() << c.jumps << " jumps, release " << c.releaseAfter);
    GamePlayer& p = Player({static_cast<float>(c.jumps) * 10 + c.releaseAfter, 0});
    p.numberOfJumpMax = c.jumps;
    engine::Input& keys = Keys();
    sounds->played.clear();
    const int fogsBefore = Fogs();

    keys.InjectKey("Space", true);
    Frame();
    ASSERT_FALSE(p.playerController->collisions.below);
    // Gravity only lowers the vertical speed, so a rise from one frame to the next means a new
    // jump. Landing would also lift a falling speed to zero, which is why the loop has to end
    // before it. -1 means no jump was seen.
    float kickedAt = -1;
    float previous = p.velocity.y;
    for (int i = 1; i < 48; ++i) {  // before the landing
      if (c.releaseAfter >= 0 && i == static_cast<int>(c.releaseAfter / kDt))
        keys.InjectKey("Space", false);
      Frame();
      if (p.velocity.y > previous && kickedAt < 0) kickedAt = static_cast<float>(i) * kDt;
      previous = p.velocity.y;
    }
    keys.InjectKey("Space", false);
    Frame();

    if (c.autoJump) {
      EXPECT_GE(kickedAt, 0.4f);
      EXPECT_LE(kickedAt, 0.4f + 2 * kDt);
    } else {
      EXPECT_LT(kickedAt, 0) << "a jump came at " << kickedAt << " s";
    }
    // Holds for the automatic jump too: it adds neither a sound nor dust.
    EXPECT_EQ(sounds->Count("PlayerJump"), 1);  // the ground jump only
    EXPECT_EQ(Fogs() - fogsBefore, 1);
    engine_.DestroyImmediate(p.gameObject());
  }
}

TEST_F(GamePlayerTest, OnlyWallsTaggedGroundLetThePlayerSlideAndWallJump) {
  for (const char* tag : {"Ground", "Untagged"}) {
    SCOPED_TRACE(tag);
    const bool ground = std::string(tag) == "Ground";
    const float x = ground ? 0 : 20;
    Box(std::string("wall ") + tag, {x + 2.5f, 15}, {1, 30}, "Wall", tag);  // face at x + 2
    // The wall's centre is at x + 2.5 and it is 1 wide, so its near face is at x + 2. The player
    // starts almost touching it, high enough to fall for a second without reaching the floor.
    GamePlayer& p = Player({x + 1.58f, 20});                                // right side 0.02 off
    p.MoveRight(1);
    Run(1);
    EXPECT_TRUE(p.playerController->collisions.right);
    EXPECT_EQ(p.wallSliding, ground);
    if (ground) {
      // The slide limit may be exceeded by one frame of gravity, added after the speed was
      // limited. Without sliding, a second of falling reaches about -24, far beyond the -15
      // checked below.
      EXPECT_GE(p.velocity.y, -p.wallSlideSpeedMax + p.gravity * kDt - 1e-3f);
    } else {
      EXPECT_LT(p.velocity.y, -15);
    }

    p.Jump(true);
    if (ground) {
      EXPECT_EQ(p.velocity, (Vec3{-p.wallJumpClimb.x, p.wallJumpClimb.y, 0}));  // off the wall
      // Wall checks pause after the jump, so the wall he is leaving does not catch him again at
      // once; they are back within 0.2 s.
      EXPECT_FALSE(p.allowCheckWall);
      Run(0.2f);
      EXPECT_TRUE(p.allowCheckWall);
    } else {
      EXPECT_NEAR(p.velocity.y, p.secondJumpVelocity, 1e-4f);  // an air jump instead
      EXPECT_EQ(p.numberOfJumpLeft, 1);
    }
    engine_.DestroyImmediate(p.gameObject());
  }
}

TEST_F(GamePlayerTest, KnockBackThrowsAwayFromTheHitterAndTurnsTheVerticalMotionOnlyWithAForce) {
  GamePlayer& p = Player();
  Run(0.3f);  // the start health is settled
  struct Case {
    Vec3 before;
    float hitterX;
    Vec2 force;
    Vec3 after;
  };
  // The force only decides whether there is a push; its size does not enter the result. The
  // sideways speed keeps its size within 10 to 15 and points away from the hitter: 20 becomes 15,
  // 0 becomes 10. The vertical speed changes sign and keeps its size within 5 to 15: -3 becomes 5,
  // -20 becomes 15, and 0 becomes -5.
  const Case cases[] = {
      {{3, -2, 0}, -1, {0, 0}, {3, -2, 0}},         // no force: no push at all
      {{0, -3, 0}, -1, {1, 1}, {10, 5, 0}},         // falling: bounced up, at least 10 / 5
      {{0, 8, 0}, 1, {1, 0}, {-10, -8, 0}},         // rising: pushed down, away to the left
      {{20, 0, 0}, 0, {0, 1}, {15, -5, 0}},         // level with the hitter: to the right
      {{-12, -20, 0}, 2, {0.1f, 0}, {-12, 15, 0}},  // sizes kept between 10..15 and 5..15
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "hitter at " << c.hitterX << ", velocity " << c.before.x << ", " << c.before.y);
    p.transform().SetPosition({0, kHalfHeight, 0});
    // The hit of the row before started the safe time, which would make this one do nothing. With
    // 3 health the hit is not fatal, so no death hop replaces the speed being checked.
    p.isSafeTime = false;
    p.health = 3;
    p.velocity = c.before;
    p.TakeDamage(1, c.force, &Hitter(c.hitterX), {});
    EXPECT_EQ(p.velocity, c.after);
    EXPECT_EQ(p.health, 2);
  }
}

TEST_F(GamePlayerTest, AFatalHitWithAForceReplacesTheDeathHop) {
  for (const Vec2 force : {Vec2{0, 0}, Vec2{3, 3}}) {
    SCOPED_TRACE(force.x);
    GamePlayer& p = Player({force.x * 10, 0});
    Run(0.3f);
    ASSERT_EQ(p.health, 1);
    sounds->played.clear();
    p.TakeDamage(1, force, &Hitter(force.x * 10 - 1), {});
    EXPECT_FALSE(p.isPlaying);
    EXPECT_EQ(p.health, 0);
    EXPECT_FALSE(p.playerController->handlePhysic);
    // Without a force the body hops up at 7. With one, the knock-back rule turns that hop into -7
    // and raises the sideways speed from 0 to its least size, 10, away from the hitter on the
    // left.
    EXPECT_EQ(p.velocity, force.x == 0 ? Vec3(0, 7, 0) : Vec3(10, -7, 0));
    EXPECT_EQ(sounds->Count("PlayerHurt"), 1);
    EXPECT_EQ(sounds->Count("PlayerDead"), 1);

    // Dead: no more hits, and the body falls through the floor.
    p.TakeDamage(1, {}, nullptr, {});
    EXPECT_EQ(sounds->Count("PlayerHurt"), 1);
    // handlePhysic is off, so the floor no longer holds the body.
    Run(1);
    EXPECT_LT(FeetY(p), -1);
    engine_.DestroyImmediate(p.gameObject());
  }
}

TEST_F(GamePlayerTest, OnlyHitsByNonProjectilesGiveThreeSecondsOfSafetyAndTheShieldStopsAll) {
  GamePlayer& p = Player();
  Run(0.3f);
  engine::GameObject& spikes = Hitter(-1);
  engine::GameObject& shot = Hitter(-1);
  // This component is the only difference between the two hitters, so it alone decides whether a
  // hit gives safe time.
  shot.AddComponent<ProjectileNormal>();

  p.health = 3;
  // The shot has to come first: after the spikes the player is safe and a shot would prove
  // nothing.
  p.TakeDamage(1, {}, &shot, {});  // a shot: hurt, but no safe time
  EXPECT_EQ(p.health, 2);
  EXPECT_FALSE(p.isSafeTime);
  p.TakeDamage(1, {}, &spikes, {});
  EXPECT_EQ(p.health, 1);
  EXPECT_TRUE(p.isSafeTime);
  p.TakeDamage(1, {}, &spikes, {});  // ignored while safe
  p.TakeDamage(1, {}, &shot, {});
  EXPECT_EQ(p.health, 1);
  // 2.9 s and then 3.1 s after the hit: the two checks enclose the three seconds.
  Run(2.9f);
  EXPECT_TRUE(p.isSafeTime);
  Run(0.2f);
  EXPECT_FALSE(p.isSafeTime);

  p.health = 3;
  p.godMode = true;
  // The damage would be fatal and the force would push, so unchanged health and speed show that
  // the shield stops both.
  p.TakeDamage(5, {1, 1}, &spikes, {});
  EXPECT_EQ(p.health, 3);
  EXPECT_EQ(p.velocity.x, 0);
}

TEST_F(GamePlayerTest, HealthStaysWithinItsModelsCapsThroughPickUpsRespawnsAndFalls) {
  GamePlayer& p = Player();
  Run(0.3f);
  p.maxHealth = 5;
  struct Case {
    HealthType type;
    int before;
    int afterPickUps;  // five AddHealth(2)
    int afterRespawn;  // from `before`
  };
  // HitToKill stops at 3 although maxHealth is 5, and a respawn keeps the health within 1 to 3: 0
  // becomes 1 and 5 becomes 3. HealthAmount goes up to maxHealth, and a respawn refills it
  // completely.
  const Case cases[] = {
      {HealthType::HitToKill, 1, 3, 1},    {HealthType::HitToKill, 0, 3, 1},
      {HealthType::HitToKill, 5, 3, 3},    {HealthType::HealthAmount, 1, 5, 5},
      {HealthType::HealthAmount, 0, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.type) << " from " << c.before);
    p.healthType = c.type;
    p.health = c.before;
    p.AddHealth(2);
    if (c.type == HealthType::HealthAmount) {
      EXPECT_EQ(p.health, std::min(c.before + 2, 5));
    }
    for (int i = 0; i < 4; ++i) p.AddHealth(2);
    EXPECT_EQ(p.health, c.afterPickUps);

    // Set back, because the pick-ups have changed the health and the respawn has to be judged from
    // the row's start value.
    p.health = c.before;
    p.RespawnAt({0, kHalfHeight, 0});
    EXPECT_EQ(p.health, c.afterRespawn);
    EXPECT_TRUE(p.isPlaying);
  }

  // A fall takes one point only when at least two are left.
  for (const auto& [before, answer, after] :
       {std::tuple{1, false, 1}, std::tuple{2, true, 1}, std::tuple{3, true, 2}}) {
    p.health = before;
    EXPECT_EQ(p.DeductionHealth(), answer) << before;
    EXPECT_EQ(p.health, after) << before;
  }
  // The last row left the player on HealthAmount with maxHealth 5, so the pack fills him up to 5.
  p.health = 1;
  p.EatHealthPackBooster();
  EXPECT_EQ(p.health, 5);
}

TEST_F(GamePlayerTest, KeysAndGamepadSteerThePlayerOnlyWhilePlayingWithoutATutorial) {
  GamePlayer& p = Player();
  engine::Input& keys = Keys();

  keys.InjectKey("Left", true);
  Frame();
  EXPECT_EQ(p.playerInput, (Vec2{-1, 0}));
  EXPECT_FALSE(p.isFacingRight());
  // Left is released and D pressed before the same frame, so the direction has to turn without a
  // neutral frame in between.
  keys.InjectKey("Left", false);
  keys.InjectKey("D", true);
  Frame();
  EXPECT_EQ(p.playerInput, (Vec2{1, 0}));
  EXPECT_TRUE(p.isFacingRight());
  keys.InjectKey("D", false);
  Frame();
  EXPECT_EQ(p.playerInput, (Vec2{0, 0}));

  keys.InjectKey("S", true);
  Frame();
  EXPECT_EQ(p.playerInput, (Vec2{0, -1}));
  keys.InjectKey("S", false);
  Frame();
  EXPECT_EQ(p.playerInput, (Vec2{0, 0}));

  Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  Frame();
  EXPECT_EQ(p.playerInput, (Vec2{-1, 0}));
  Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  Pad(SDL_CONTROLLER_BUTTON_A, true);
  Frame();
  EXPECT_GT(p.velocity.y, 10);  // jumped
  Pad(SDL_CONTROLLER_BUTTON_A, false);
  Land(p);

  // A tutorial on screen, or any state but Playing: the keys do nothing.
  for (const bool tutorial : {true, false}) {
    // One pass has the tutorial while Playing, the other has no tutorial but the Finish state, so
    // each condition is shown to block the keys by itself.
    manager->showUserGuide = tutorial;
    manager->gameState = tutorial ? GameState::Playing : GameState::Finish;
    keys.InjectKey("Right", true);
    keys.InjectKey("Space", true);
    Frame();
    EXPECT_EQ(p.playerInput, (Vec2{0, 0}));
    EXPECT_TRUE(p.playerController->collisions.below);
    // Released again so that the second pass starts with fresh presses.
    keys.InjectKey("Right", false);
    keys.InjectKey("Space", false);
    Frame();
  }
}

TEST_F(GamePlayerTest, LandingSoundsOncePerContactButNotInTheTwoSecondsAfterARespawn) {
  GamePlayer& p = Player({0, 2});
  Land(p);
  // Ten more frames on the floor must not repeat the sound: it belongs to the start of a contact.
  Frame(10);
  EXPECT_EQ(sounds->Count("PlayerLand"), 1);

  p.Kill();
  p.RespawnAt({5, 2 + kHalfHeight, 0});
  EXPECT_TRUE(p.playerController->handlePhysic);
  Land(p);
  Frame(2);  // the sound comes with the frame after the landing move
  EXPECT_EQ(sounds->Count("PlayerLand"), 1);
  // Waits out the silent time, so the short hop that follows has to be heard when it lands.
  Run(2);
  p.Jump(true);
  p.JumpOff();
  Frame();
  Land(p);
  Frame(2);
  EXPECT_EQ(sounds->Count("PlayerLand"), 2);
}

TEST_F(GamePlayerTest, BoostersLastTheirTimeAndASecondPickUpDoesNotExtendThem) {
  GamePlayer& p = Player();
  p.EatShieldBooster();
  EXPECT_TRUE(p.godMode);
  // 6 + 3.9 = 9.9 s, just before the first shield's 10 s end. Had the second pick-up restarted the
  // timer, the shield would still be on 0.2 s later.
  Run(6);
  p.EatShieldBooster();  // ignored: the first one's timer stands
  Run(3.9f);
  EXPECT_TRUE(p.godMode);
  Run(0.2f);
  EXPECT_FALSE(p.godMode);

  manager->watchStartBoosterAd = true;  // the free start booster doubles the shield
  p.EatShieldBooster();
  Run(19.9f);
  EXPECT_TRUE(p.godMode);
  Run(0.2f);
  EXPECT_FALSE(p.godMode);

  p.EatRunShoesBooster();
  // The shoes add 6 to the ground jump and 3 to the air jump. The second pick-up leaves 18 as it
  // is instead of adding again.
  EXPECT_FLOAT_EQ(p.firstJumpVelocity, 18);
  EXPECT_NEAR(p.secondJumpVelocity, 9.9282f, 1e-3f);
  p.EatRunShoesBooster();
  EXPECT_FLOAT_EQ(p.firstJumpVelocity, 18);
  Run(12.1f);
  EXPECT_FLOAT_EQ(p.runShoesAddition, 0);
  EXPECT_FLOAT_EQ(p.firstJumpVelocity, 12);

  // The argument is the duration in seconds, so the magnet is on after one frame and off after a
  // further second.
  p.EatMagneticBooster(1);
  Frame();
  EXPECT_TRUE(p.magnetMode);
  Run(1);
  EXPECT_FALSE(p.magnetMode);
  EXPECT_FLOAT_EQ(p.magneticTime, 0);
}

TEST_F(GamePlayerTest, AfterTheFinishThePlayerStopsTakingCommandsAndHisRunInputEnds) {
  GamePlayer& p = Player();
  p.MoveRight(1.5f);
  p.GameFinish();
  EXPECT_FALSE(p.isPlaying);
  p.MoveLeft(-1);
  p.Jump(true);
  // The commands after the finish are ignored, but the run input given before stays for a moment
  // and is cleared within 0.25 s.
  EXPECT_EQ(p.playerInput, (Vec2{1.5f, 0}));
  EXPECT_EQ(p.velocity.y, 0);
  Run(0.25f);
  EXPECT_EQ(p.playerInput, (Vec2{0, 0}));
}

}  // namespace
}  // namespace game
