/*
 * Checks what the player can walk into in a level: golds, bullets, boosters, health, guides, the
 * ad prompt and the finish flag. Most tests spawn an object, run a frame so that it sets itself up
 * and puts its score on offer, then teleport the player onto it with Touch and read the manager,
 * the player and the object. Reset plays the return to a check point. Since a touch counts on
 * entering, a test that wants a second one from the same object first sends the player back to x =
 * -40.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/engine.hpp"
#include "game/flow/check_point.hpp"
#include "game/level/booster.hpp"
#include "game/level/game_ad_gift.hpp"
#include "game/level/game_finish_flag.hpp"
#include "game/level/game_user_guide.hpp"
#include "game/level/gold.hpp"
#include "game/level/health.hpp"
#include "game/level/player_bullet.hpp"
#include "level_fixture.hpp"

namespace game {
namespace {

using engine::Vec2;
using level_testing::LevelFixture;

class PickUps : public LevelFixture {
 protected:
  // The player far away, so that nothing is touched before the test moves him.
  void SetUp() override { player = &Player({-40, 0}); }

  // Puts the feet 0.5 below the object but not under the floor: a gold at y = 1 gives 0.5, the
  // flag at y = 0 gives 0. Either way the object lies within his 1.6 of height. Two frames then
  // run so that the contact is found and handled.
  void Touch(engine::Component& c) {
    const Vec2 at = c.transform().position().xy();
    Place(*player, {at.x, std::max(at.y - 0.5f, 0.0f)});
    Frame(2);
  }
  // Calls the listener directly and leaves the player where he is. If he still stands on the
  // object, the next frames may take it again, so tests either move him away first or check before
  // running a frame.
  void Reset(IPlayerRespawnListener& listener) {
    auto& marker = engine_.CreateGameObject("CheckPoint").AddComponent<CheckPoint>();
    listener.OnPlayerRespawnInThisCheckPoint(marker, *player);
  }

  GamePlayer* player = nullptr;
};

TEST_F(PickUps, AGoldTakenByTouchCountsOnceScoresAndHidesAfterItsAnimation) {
  Gold& gold = Spawn<Gold>("Gold", {5, 1});
  Frame();
  EXPECT_EQ(manager->currentGameTotalScores, 50);  // its score is on offer from the start

  Touch(gold);
  EXPECT_EQ(manager->totalGolds, 1);
  EXPECT_EQ(manager->totalScores, 50);
  EXPECT_EQ(sounds->Count("CollectCoin"), 1);
  // Just two frames have passed since the touch, so the gold is already counted but still visible.
  EXPECT_TRUE(gold.gameObject().activeSelf());  // the collect animation plays first
  // Called while the collect animation still runs, the moment when a second take could slip in;
  // the total is checked again after the gold has hidden.
  gold.CollectedCoin();                         // a second take (the flight) adds nothing
  Run(0.35f);
  EXPECT_FALSE(gold.gameObject().activeSelf());
  EXPECT_EQ(manager->totalGolds, 1);

  // Back at its check point it lies where it was, and can be taken again.
  Place(*player, {-40, 0});
  Reset(gold);
  EXPECT_TRUE(gold.gameObject().activeSelf());
  EXPECT_FALSE(gold.isCollected);
  EXPECT_EQ(gold.transform().position().xy(), (Vec2{5, 1}));
  Touch(gold);
  EXPECT_EQ(manager->totalGolds, 2);
}

TEST_F(PickUps, DoubleGoldModeGivesTwoAndShowsTheDoubleLookAlsoAfterAReset) {
  Gold& gold = Spawn<Gold>("Gold", {5, 1});
  Frame();
  EXPECT_TRUE(gold.NormalSprite->activeSelf());
  EXPECT_FALSE(gold.DoubleSprete->activeSelf());

  manager->watchStartBoosterAd = true;
  // The look follows the manager's flag from frame to frame, so one frame is needed after the
  // change.
  Frame();
  EXPECT_TRUE(gold.DoubleSprete->activeSelf());
  EXPECT_FALSE(gold.NormalSprite->activeSelf());
  Touch(gold);
  EXPECT_EQ(manager->totalGolds, 2);

  Run(0.35f);
  Place(*player, {-40, 0});
  Reset(gold);
  // The frame lets the returned gold choose its look again. Taking it adds two more, from 2 to 4.
  Frame();
  EXPECT_TRUE(gold.DoubleSprete->activeSelf());
  Touch(gold);
  EXPECT_EQ(manager->totalGolds, 4);
}

TEST_F(PickUps, TheMagnetFliesGoldsInRangeToThePlayerAndATouchOnTheWayTakesItOnce) {
  Gold& near = Spawn<Gold>("Gold", {-34, 3});  // 6 units away: in range
  Gold& far = Spawn<Gold>("Gold", {-25, 3});   // 15 away: lies still
  Frame();
  player->magneticTime = 5;
  // magnetMode is not set by the test: it has to follow from magneticTime within these frames.
  Frame(2);
  EXPECT_TRUE(player->magnetMode);
  EXPECT_TRUE(near.isAbsorb);
  EXPECT_FALSE(far.isAbsorb);
  EXPECT_LT(near.transform().position().x, -34);

  Run(1);
  EXPECT_TRUE(near.isCollected);
  EXPECT_FALSE(near.isAbsorb);
  EXPECT_EQ(manager->totalGolds, 1);
  // Compared exactly: a gold out of range must not have drifted at all.
  EXPECT_EQ(far.transform().position().xy(), (Vec2{-25, 3}));

  // A flight that has started goes on without the magnet; the player's touch takes it once.
  Gold& third = Spawn<Gold>("Gold", {-36, 5});
  Frame(2);
  ASSERT_TRUE(third.isAbsorb);
  player->magneticTime = 0;
  Frame();
  EXPECT_FALSE(player->magnetMode);
  // The height is read after the magnet has gone off, so a further drop in the next frame can come
  // only from the flight itself.
  const float before = third.transform().position().y;
  Frame();
  EXPECT_LT(third.transform().position().y, before);
  Touch(third);
  EXPECT_TRUE(third.isCollected);
  EXPECT_FALSE(third.isAbsorb);
  // Time for a leftover flight to arrive and count again. The total of 2 is one for the near gold
  // and one for this one.
  Run(1);
  EXPECT_EQ(manager->totalGolds, 2);
}

TEST_F(PickUps, AGoldStillFlyingAfterEightSecondsIsTakenWhereItIs) {
  Gold& gold = Spawn<Gold>("Gold", {-35, 1});
  Frame();
  // Well over the 8 s measured here, so the magnet cannot run out first.
  player->magneticTime = 30;
  Frame();
  ASSERT_TRUE(gold.isAbsorb);
  // The player outruns it (as a teleport each frame) for more than 8 s.
  int frames = 0;
  // The limit of 600 frames, 10 s, ends the loop if the gold is never taken. The expected 8 s are
  // 480 frames, and the tolerance of 0.05 s allows three either way.
  while (!gold.isCollected && frames < 600) {
    const engine::Vec3 p = player->transform().position();
    // 1.5 units a frame is 90 a second, faster than the gold can follow. The height is set afresh
    // each time because he soon leaves the floor, which ends at x = -50, and would otherwise fall.
    player->transform().SetPosition({p.x - 1.5f, 0.8f, 0});
    Frame();
    ++frames;
  }
  EXPECT_TRUE(gold.isCollected);
  EXPECT_NEAR(frames * kDt, 8, 0.05f);
  EXPECT_EQ(manager->totalGolds, 1);
  // The distance proves that the time limit took the gold, not its arrival at the player.
  EXPECT_GT(
      engine::Vec2::Distance(gold.transform().position().xy(), player->transform().position().xy()),
      50);
}

TEST_F(PickUps, BulletPickUpsFillTheStockToItsCapAndAreNeverDoubled) {
  manager->watchStartBoosterAd = true;
  manager->totalBullets = 19;
  PlayerBullet& a = Spawn<PlayerBullet>("PlayerBullet", {5, 1});
  PlayerBullet& b = Spawn<PlayerBullet>("PlayerBullet", {9, 1});
  Frame();
  // Two pick-ups at 50 each. Both pay out when touched, even the second, which finds the stock
  // full.
  EXPECT_EQ(manager->currentGameTotalScores, 100);
  Touch(a);
  EXPECT_EQ(manager->totalBullets, 20);
  Touch(b);
  EXPECT_EQ(manager->totalBullets, 20);  // picked bullets stop at 20
  EXPECT_EQ(manager->totalScores, 100);
  EXPECT_EQ(sounds->Count("EatItem"), 2);
}

// A booster kind and the effects expected from it. A false is checked too: that effect must be
// absent.
struct BoosterCase {
  BoosterType type;
  bool shield, runShoes, magnet;
};

class BoosterKinds : public PickUps, public ::testing::WithParamInterface<BoosterCase> {};

TEST_P(BoosterKinds, EachKindGivesItsEffectAndAllAreUsedUpAlike) {
  const BoosterCase& c = GetParam();
  Booster& booster = Spawn<Booster>("Booster", {5, 1});
  // Set before the first frame, so the booster starts up with the kind under test.
  booster.boosterType = c.type;
  Frame();
  EXPECT_EQ(manager->currentGameTotalScores, 50);

  Touch(booster);
  EXPECT_EQ(player->godMode, c.shield);
  EXPECT_EQ(player->runShoesAddition > 0, c.runShoes);
  // Compared with 14 to leave room for the time that runs off during the frames of the touch.
  EXPECT_EQ(player->magneticTime > 14, c.magnet);
  EXPECT_FALSE(booster.gameObject().activeSelf());
  EXPECT_EQ(sounds->Count("CollectLife"), 1);
  EXPECT_EQ(LiveObjectsNamed("EatEffect(Clone)"), 1);
  EXPECT_EQ(manager->totalScores, 0);  // a booster's score is on offer only
  Run(0.5f);
  EXPECT_EQ(LiveObjectsNamed("EatEffect(Clone)"), 0);  // the sparkle goes by itself

  Reset(booster);
  // Checked before another frame runs, as the player is still standing on the booster.
  EXPECT_TRUE(booster.gameObject().activeSelf());
}

INSTANTIATE_TEST_SUITE_P(PickUps, BoosterKinds,
                         ::testing::Values(BoosterCase{BoosterType::Shield, true, false, false},
                                           BoosterCase{BoosterType::RunShoes, false, true, false},
                                           BoosterCase{BoosterType::Magnetic, false, false, true},
                                           BoosterCase{BoosterType::Health, false, false, false},
                                           BoosterCase{BoosterType::BulletPack, false, false,
                                                       false}),
                         [](const ::testing::TestParamInfo<BoosterCase>& info) {
                           // The enum name becomes the test's name, so a kind can be listed just
                           // once: names within a suite must be unique.
                           return std::string(engine::EnumName(info.param.type));
                         });

TEST_F(PickUps, HealthPickUpsAddAHitUpToThreeAndOnlyComeBackWhenTheyMay) {
  player->health = 2;
  Health& first = Spawn<Health>("Health", {5, 1});
  Health& second = Spawn<Health>("Health", {9, 1});
  second.isRespawnCheckPoint = false;
  Frame();
  Touch(first);
  EXPECT_EQ(player->health, 3);
  // Health is already 3, so nothing is added, yet the pick-up is used up: it is still inactive
  // after its Reset below.
  Touch(second);
  EXPECT_EQ(player->health, 3);
  EXPECT_FALSE(first.gameObject().activeSelf());
  Reset(first);
  Reset(second);
  EXPECT_TRUE(first.gameObject().activeSelf());
  EXPECT_FALSE(second.gameObject().activeSelf());
}

TEST_F(PickUps, TheShootingGuideWaitsForBulletsAndShowsOnceUntilAReturn) {
  GameUserGuide& guide = Spawn<GameUserGuide>("GameUserGuide", {5, 1.5f});
  guide.guideType = UserGuideType::Attack;
  manager->totalBullets = 0;
  Frame();
  Touch(guide);
  // Without bullets the visit does not use up the one showing, which is why the later visit can
  // still open the guide.
  EXPECT_FALSE(guide.hasShowGuide);
  EXPECT_FALSE(manager->showUserGuide);

  // Later in the same life, with bullets, walking in again opens it.
  Place(*player, {-40, 0});
  Frame(2);
  manager->totalBullets = 3;
  Touch(guide);
  EXPECT_TRUE(guide.hasShowGuide);
  EXPECT_TRUE(manager->showUserGuide);

  // Cleared by hand, so that a true seen later can come only from a new showing.
  manager->showUserGuide = false;
  Place(*player, {-40, 0});
  Frame(2);
  Touch(guide);
  EXPECT_FALSE(manager->showUserGuide);  // shown already
  Reset(guide);
  // He was inside the guide during the Reset, so he has to leave and come in again for it to
  // notice him.
  Place(*player, {-40, 0});
  Frame(2);
  Touch(guide);
  EXPECT_TRUE(manager->showUserGuide);
}

TEST_F(PickUps, TheAdPromptShowsWithinTwoUnitsHidesBeyondAboutTwoPointOhFiveAndIgnoresTheDead) {
  GameAdGift& gift = Spawn<GameAdGift>("GameAdGift", {5, 0});
  Frame();
  EXPECT_TRUE(gift.RandomBooster->activeSelf());
  EXPECT_FALSE(gift.DefiniteBooster->activeSelf());
  struct Step {
    float distance;
    bool shown;
  };
  // 2.03 lies between the two thresholds: the prompt stays as it was.
  const Step steps[] = {{3, false},     {1.99f, true},  {2.03f, true},
                        {2.06f, false}, {2.03f, false}, {1.5f, true}};
  for (const Step& s : steps) {
    // Player and gift share the height 0, so the distance is purely horizontal: 1.99 puts him at x
    // = 3.01.
    player->transform().SetPosition({5 - s.distance, 0, 0});
    Frame();
    EXPECT_EQ(gift.WatchTips->activeSelf(), s.shown) << s.distance;
  }
  player->isPlaying = false;
  // Five units away, far past the hiding distance, so a living player would have made the prompt
  // vanish.
  player->transform().SetPosition({0, 0, 0});
  Frame();
  EXPECT_TRUE(gift.WatchTips->activeSelf());  // a dead player changes nothing
}

// The mapping is a static function, so a plain TEST without a level is enough.
TEST(GameAdGiftRules, InGameBoosterButtonsMapToTheirBoosterKinds) {
  EXPECT_EQ(GameAdGift::GetBoosterType(InGameBoosterType::HealthPack), BoosterType::HealthPack);
  EXPECT_EQ(GameAdGift::GetBoosterType(InGameBoosterType::BulletPack), BoosterType::BulletPack);
  EXPECT_EQ(GameAdGift::GetBoosterType(InGameBoosterType::Magnetic), BoosterType::Magnetic);
  EXPECT_EQ(GameAdGift::GetBoosterType(InGameBoosterType::RunShoes), BoosterType::RunShoes);
  EXPECT_EQ(GameAdGift::GetBoosterType(InGameBoosterType::Shield), BoosterType::Shield);
  EXPECT_EQ(GameAdGift::GetBoosterType(InGameBoosterType::None), BoosterType::None);
}

TEST_F(PickUps, TheFlagFinishesTheGameAndWalksThePlayerOnOnlyWhileHePlays) {
  GameFinishFlag& flag = Spawn<GameFinishFlag>("GameFinishFlag", {5, 0});
  Frame();
  player->isPlaying = false;  // dead, falling through it
  Touch(flag);
  EXPECT_FALSE(flag.reachDestination);
  EXPECT_EQ(manager->gameState, GameState::Playing);

  player->isPlaying = true;
  // Leaving first makes the next touch a new entry; he was still at the flag when he was set
  // playing again.
  Place(*player, {-40, 0});
  Frame(2);
  Touch(flag);
  EXPECT_TRUE(flag.reachDestination);
  EXPECT_EQ(manager->gameState, GameState::Finish);
  ASSERT_TRUE(flag.animator);
  EXPECT_EQ(flag.animator->CurrentStateName(), "kaimen");
  // Measured from here because the test gives him no input: more than 3 units in a second must
  // come from the flag's doing.
  const float x = player->transform().position().x;
  Run(1);
  EXPECT_GT(player->transform().position().x, x + 3);  // walking on by himself
  Run(0.5f);
  EXPECT_EQ(flag.animator->CurrentStateName(), "show");
}

}  // namespace
}  // namespace game
