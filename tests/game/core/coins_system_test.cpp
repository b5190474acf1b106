/*
 * Buys and spends coins, then checks the stored balance, what a listener heard and what a
 * recording bridge was told. The system and the bridge sit on separate objects of one engine, and
 * the listener is subscribed before a test body runs. The balance is read and preset through the
 * player prefs, not through the system.
 */
#include "game/core/coins_system.hpp"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "game/core/game_player_prefs_keys.hpp"
#include "tests/game/core/core_fixture.hpp"

namespace game {
namespace {

class CoinsTest : public testing::CoreTest {
 protected:
  CoinsTest() {
    coins = &engine().CreateGameObject("GameManager").AddComponent<CoinsSystem>();
    bridge = &engine().CreateGameObject("Bridge").AddComponent<testing::RecordingBridge>();
    coins->Subscribe([this](int c) { heard.push_back(c); });
  }
  // The default of -1 tells a balance that was never stored from a stored 0.
  int Stored() { return GamePlayerPrefs::GetInt(GamePlayerPrefsKeys::CoinsNumber, -1); }

  CoinsSystem* coins = nullptr;
  testing::RecordingBridge* bridge = nullptr;
  std::vector<int> heard;
};

TEST_F(CoinsTest, BuyingCreditsStoresReportsAndTellsListeners) {
  EXPECT_TRUE(heard.empty());  // subscribing does not call the listener
  coins->BuyCoins(2);
  coins->BuyCoins(0);  // golds that made no coin: stored, not reported
  coins->BuyCoins(300);
  EXPECT_EQ(Stored(), 302);
  // Listeners get the new balance, not the amount bought: 0 + 2 = 2, 2 + 0 = 2, 2 + 300 = 302.
  EXPECT_EQ(heard, (std::vector<int>{2, 2, 302}));
  using R = std::tuple<std::string, std::string, int>;
  EXPECT_EQ(bridge->reports, (std::vector<R>{{"EarnVirtualCurrency", "Diamond", 2},
                                             {"EarnVirtualCurrency", "Diamond", 300}}));
}

TEST_F(CoinsTest, SpendingNeverLeavesLessThanZero) {
  struct Case {
    int balance;
    int spend;
    int expect;
  };
  const Case cases[] = {{100, 60, 40}, {50, 60, 0}, {0, 1, 0}, {7, 7, 0}};
  for (const Case& c : cases) {
    // Presetting the store makes each row independent of the one before; spending 60 from 50 must
    // then store 0, not -10.
    GamePlayerPrefs::SetInt(GamePlayerPrefsKeys::CoinsNumber, c.balance);
    coins->SpendCoins(c.spend);
    EXPECT_EQ(Stored(), c.expect) << c.balance << " - " << c.spend;
    EXPECT_EQ(heard.back(), c.expect);
  }
  EXPECT_TRUE(bridge->reports.empty());  // callers report their spending themselves
}

}  // namespace
}  // namespace game
