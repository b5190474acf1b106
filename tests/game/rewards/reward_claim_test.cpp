// A reward on its way is written down until it is credited: a game that stops before (quit,
// killed) pays it at its next start, once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/game_player_prefs.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "game/rewards/reward_claim.hpp"
#include "tests/game/rewards/daily_rewards_fixture.hpp"

namespace game::testing {
namespace {

using K = GamePlayerPrefsKeys;

class RewardClaimTest : public DailyRewardsTest {
 protected:
  static std::string Owed() { return GamePlayerPrefs::GetString(K::RewardsOwed, "<none>"); }
  static bool Unlimited() { return GamePlayerPrefs::GetInt(K::InfiniteLifeEnabled, 0) == 1; }
};

TEST_F(RewardClaimTest, AClaimIsWrittenDownUntilItIsCreditedAndOnlyThenForgotten) {
  GamePlayerPrefs::SetInt(K::CoinsNumber, 100);
  auto coins = std::make_unique<RewardClaim>(BoosterType::Coin, 20);
  auto shields = std::make_unique<RewardClaim>(BoosterType::Shield, 2);
  EXPECT_EQ(Owed(), "1=Coin:20;2=Shield:2");
  EXPECT_EQ(Coins(), 100) << "nothing credited before it lands";

  EXPECT_TRUE(coins->Pay());
  EXPECT_FALSE(coins->Pay()) << "paid once";
  EXPECT_EQ(Coins(), 120);
  EXPECT_EQ(Owed(), "2=Shield:2");

  const auto again = std::make_unique<RewardClaim>(BoosterType::Coin, 5);
  EXPECT_EQ(Owed(), "2=Shield:2;3=Coin:5") << "a new entry never takes a waiting one's number";

  shields.reset();  // let go unpaid (its dialog went first): paid then
  EXPECT_EQ(Stock("Shield"), 2);
  EXPECT_EQ(Owed(), "3=Coin:5");

  // Nothing to credit writes nothing down.
  RewardClaim nothing(BoosterType::Coin, 0);
  RewardClaim none(BoosterType::None, 3);
  EXPECT_EQ(Owed(), "3=Coin:5");
}

TEST_F(RewardClaimTest, WhatAnEarlierRunLeftOwedIsPaidOnceAtTheNextStart) {
  struct Case {
    const char* name;
    const char* owed;
    int coins;  // added to 100
    int shields;
    bool unlimited;
  };
  const std::vector<Case> table{
      {"three kinds", "1=Coin:20;2=Lives:1800;5=Shield:3", 20, 3, true},
      {"broken entries are dropped", "junk;3=Coin:x;=Coin:4;4=Dragon:5;7=:2;6=Coin:60", 60, 0,
       false},
      {"an empty list", "", 0, 0, false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    GamePlayerPrefs::SetInt(K::CoinsNumber, 100);
    GamePlayerPrefs::DeleteKey(std::string(K::NumberBoosterPrefix) + "Shield");
    GamePlayerPrefs::DeleteKey(K::InfiniteLifeEnabled);
    GamePlayerPrefs::SetString(K::RewardsOwed, c.owed);
    StartAgain();
    EXPECT_EQ(Coins(), 100 + c.coins);
    EXPECT_EQ(Stock("Shield"), c.shields);
    EXPECT_EQ(Unlimited(), c.unlimited);
    EXPECT_EQ(Owed(), "<none>");
    StartAgain();
    EXPECT_EQ(Coins(), 100 + c.coins) << "not paid again";
    EXPECT_EQ(Stock("Shield"), c.shields);
  }
}

TEST_F(RewardClaimTest, AClaimThatCannotBeCreditedNowWaitsForTheNextStart) {
  GamePlayerPrefs::SetInt(K::CoinsNumber, 100);
  auto claim = std::make_unique<RewardClaim>(BoosterType::Coin, 60);
  // The game closing: its manager (and the coins with it) go before the reward dialog.
  engine().Destroy(GameManager::Instance->gameObject());
  Run(kFrame, kFrame);
  EXPECT_FALSE(claim->Pay());
  EXPECT_EQ(Coins(), 100);
  EXPECT_EQ(Owed(), "1=Coin:60");
  StartAgain();
  EXPECT_EQ(Coins(), 160);
  EXPECT_EQ(Owed(), "<none>");
}

}  // namespace
}  // namespace game::testing
