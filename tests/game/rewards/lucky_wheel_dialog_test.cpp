/*
 * Plays the lucky wheel from the press of a button to the reward: a spin is paid with 50 coins or
 * with a watched ad, turns for 8 s, stops on the drawn segment and opens a reward dialog. The draw
 * is random, so the tests work out what was won from the wheel's final angle or from the
 * written-down debt, and compare that with what is shown or credited. Others cover the limit of
 * three ad spins a day, too few coins, a game stopped in the middle of a spin, and attempts to
 * close the wheel while it turns.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/transform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game/core/player_info_manager.hpp"
#include "game/rewards/lucky_wheel_dialog.hpp"
#include "game/rewards/lucky_wheel_item.hpp"
#include "tests/game/rewards/daily_rewards_fixture.hpp"

namespace game::testing {
namespace {

using engine::PluginValue;
using K = GamePlayerPrefsKeys;

class LuckyWheelTest : public DailyRewardsTest {
 protected:
  LuckyWheelDialog& OpenWheel() { return Open<LuckyWheelDialog>(LuckyWheelDialog::kPath); }
  static float Angle(LuckyWheelDialog& d) { return d.wheel->transform().localRotation(); }
  // The height of the coin button, which moves once the ad spins of the day are used up.
  static float CostY(LuckyWheelDialog& d) {
    return engine::RectTransform::Of(*d.costSpinBtn).anchoredPosition().y;
  }
  static void SetAdSpinsToday(int n) {
    GamePlayerPrefs::SetString(
        K::SpinLuckyWheelByVideoNumber,
        StoredDate::DayText(engine::ToLocal(PlayerInfoManager::Now())) + ":" + std::to_string(n));
  }
  // Spins to the end: the 8 s of the turn and the reward after it.
  void SpinToTheEnd() { Run(LuckyWheelDialog::kIdleAfterSeconds + 0.1, kFrame); }
};

TEST_F(LuckyWheelTest, EveryDrawLandsOnItsSegmentAtItsFinalAngle) {
  struct Case {
    int draw, segment;
    float angle;
  };
  // The 18 draws are spread unevenly over ten segments: segment 9 takes three (14 to 16), segments
  // 7, 8 and 10 take one each and the others two. Angles start at ten full turns and go 36 degrees
  // further per segment, so segment 9 ends at -3600 - 8 * 36 = -3888.
  const std::vector<Case> table{
      {0, 1, -3600},  {1, 1, -3600},  {2, 2, -3636},   {3, 2, -3636},  {4, 3, -3672},
      {5, 3, -3672},  {6, 4, -3708},  {7, 4, -3708},   {8, 5, -3744},  {9, 5, -3744},
      {10, 6, -3780}, {11, 6, -3780}, {12, 7, -3816},  {13, 8, -3852}, {14, 9, -3888},
      {15, 9, -3888}, {16, 9, -3888}, {17, 10, -3924},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.draw);
    EXPECT_EQ(LuckyWheelDialog::SegmentOfDraw(c.draw), c.segment);
    EXPECT_FLOAT_EQ(LuckyWheelDialog::FinalAngle(c.segment), c.angle);
  }
}

TEST_F(LuckyWheelTest, TheSegmentsShowTheWheelsTable) {
  LuckyWheelDialog& wheel = OpenWheel();
  std::vector<std::string> amounts;
  std::vector<float> scales;
  // The children are read in segment order, so a position in these lists is the segment number
  // less one: the ninth entry, "0.5h", is the Lives reward at -3888.
  for (engine::Transform* spoke : wheel.luckyWheelItemGroup->transform().children()) {
    auto* item = spoke->gameObject().GetComponent<LuckyWheelItem>();
    ASSERT_NE(item, nullptr);
    amounts.push_back(item->amonutText->text());
    scales.push_back(item->iconImage->transform().localScale().x);
  }
  EXPECT_EQ(amounts, (std::vector<std::string>{"x1", "x20", "x1", "x1", "x1", "x1", "x120", "x1",
                                               "0.5h", "x60"}));
  // The six booster icons are drawn at 0.6; the coin and life icons keep their full size.
  EXPECT_EQ(scales, (std::vector<float>{0.6f, 1, 0.6f, 0.6f, 0.6f, 0.6f, 1, 0.6f, 1, 1}));
  EXPECT_EQ(wheel.spinCostText->text(), "x50");
  EXPECT_EQ(wheel.freeText->text(), "(0/3)");
}

TEST_F(LuckyWheelTest, ACoinSpinStopsOnTheDrawnSegmentAndPaysItsRewardEvenOnTheSecondTurn) {
  GamePlayerPrefs::SetInt(K::CoinsNumber, 1000);
  LuckyWheelDialog& wheel = OpenWheel();
  // Looked up by exact value, which works because whole angles of this size are exact in a float.
  // A wheel resting even slightly off a segment's angle is not found, and the test fails.
  const std::map<float, std::pair<std::string, int>> rewardAt{
      {-3600, {"HealthPack", 1}}, {-3636, {"Coin", 20}},      {-3672, {"Shield", 1}},
      {-3708, {"Magnetic", 1}},   {-3744, {"BulletPack", 1}}, {-3780, {"RunShoes", 1}},
      {-3816, {"Coin", 120}},     {-3852, {"HealthPack", 1}}, {-3888, {"Lives", 1800}},
      {-3924, {"Coin", 60}}};
  // The same wheel is spun again and again. Later spins must end in the same range of -3600 to
  // -3924 instead of adding their turns to the previous angle.
  for (int spin = 1; spin <= 4; ++spin) {
    SCOPED_TRACE(spin);
    // Forgets the calls of the previous spin, so that the count of one below belongs to this
    // press.
    scripted.ClearCalls();
    const int coins = Coins();
    Press(wheel.gameObject(), "CostSpinButton");
    EXPECT_TRUE(wheel.spinning);
    // The price is taken at the press, not when the wheel stops.
    EXPECT_EQ(Coins(), coins - 50);
    ASSERT_EQ(CallsOf("SpendVirtualCurrency").size(), 1u);
    EXPECT_EQ(CallsOf("SpendVirtualCurrency")[0].args,
              (std::vector<PluginValue>{"spinLuckyWheel", "Diamond", 50}));
    EXPECT_TRUE(Reported({"SpinLuckyWheelByCoins"}));
    Press(wheel.gameObject(), "CostSpinButton");  // ignored while it turns
    wheel.OnFreeSpinButtonPressed();
    EXPECT_EQ(Coins(), coins - 50);
    SpinToTheEnd();
    EXPECT_FALSE(wheel.spinning);
    const auto reward = rewardAt.find(Angle(wheel));
    ASSERT_NE(reward, rewardAt.end()) << "stopped between segments at " << Angle(wheel);
    auto shown = TopReward();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->kind, reward->second.first);
    EXPECT_EQ(shown->amount, reward->second.second);
    CloseRewards();
  }
  EXPECT_EQ(PlayerInfoManager::TodayCount(K::SpinLuckyWheelByVideoNumber), 0)
      << "coin spins are not ad spins";
}

TEST_F(LuckyWheelTest, AGameStoppedWhileTheWheelTurnsPaysTheSpinOnceAfterARestart) {
  // Each moment lies after the price is taken and before the reward is credited, so the restart
  // has to make good the reward.
  for (const double stopAfter : {0.5, 7.9, 8.3}) {  // turning; about to stop; reward flying
    SCOPED_TRACE(stopAfter);
    GamePlayerPrefs::SetInt(K::CoinsNumber, 500);
    // Clears what an earlier round may have won, because the checks below compare whole amounts
    // and not differences.
    GamePlayerPrefs::DeleteKey(K::InfiniteLifeEnabled);
    for (const char* kind : {"HealthPack", "Shield", "Magnetic", "BulletPack", "RunShoes"})
      GamePlayerPrefs::DeleteKey(std::string(K::NumberBoosterPrefix) + kind);
    MakeLevelMap();
    LuckyWheelDialog& wheel = OpenWheel();
    Press(wheel.gameObject(), "CostSpinButton");
    Run(stopAfter, kFrame);
    // What the wheel will give, written down at the press: "1=Kind:amount".
    const std::string owed = GamePlayerPrefs::GetString(K::RewardsOwed, "");
    // For "1=Coin:20" eq is 1 and colon is 6, which gives the kind "Coin" and the amount 20.
    // Searching for the first signs is enough, as a single spin is owed: the round before ended
    // with the key gone.
    const std::size_t eq = owed.find('='), colon = owed.find(':');
    ASSERT_TRUE(eq != std::string::npos && colon != std::string::npos) << owed;
    const std::string kind = owed.substr(eq + 1, colon - eq - 1);
    const int amount = std::stoi(owed.substr(colon + 1));
    EXPECT_EQ(Coins(), 450);

    // The first start pays the debt; the second one must find nothing left, or the amounts below
    // would be too high.
    StartAgain();
    StartAgain();
    // The kind depends on the draw. Coins are added to the 450 left after the price, Lives set the
    // flag, and boosters go into their stock.
    if (kind == "Coin") {
      EXPECT_EQ(Coins(), 450 + amount);
    } else {
      EXPECT_EQ(Coins(), 450);
      if (kind == "Lives")
        EXPECT_EQ(GamePlayerPrefs::GetInt(K::InfiniteLifeEnabled, 0), 1);
      else
        EXPECT_EQ(Stock(kind.c_str()), amount) << kind;
    }
    EXPECT_FALSE(GamePlayerPrefs::HasKey(K::RewardsOwed));
  }
}

TEST_F(LuckyWheelTest, ShortOfCoinsTheCoinShopOpensInsteadAndNothingIsSpent) {
  // One coin less than the price of 50.
  GamePlayerPrefs::SetInt(K::CoinsNumber, 49);
  LuckyWheelDialog& wheel = OpenWheel();
  Press(wheel.gameObject(), "CostSpinButton");
  Run(3 * kFrame, kFrame);
  EXPECT_EQ(Opened(), std::vector<std::string>{"BuyCoinsDialog(Clone)"});
  EXPECT_EQ(Coins(), 49);
  EXPECT_TRUE(CallsOf("SpendVirtualCurrency").empty());
  Top<BaseDialog>()->Close();
  // Gives the wheel a few frames to come back once the shop has closed.
  Run(3 * kFrame, kFrame);
  EXPECT_EQ(Opened(), std::vector<std::string>{"LuckyWheelDialog(Clone)"}) << "back after the shop";
}

TEST_F(LuckyWheelTest, TheThirdAdSpinOfTheDayGreysTheAdButtonAndAFourthIsRefused) {
  AdsLoaded(true, false);
  LuckyWheelDialog& wheel = OpenWheel();
  const float costY = CostY(wheel);
  for (int spin = 1; spin <= 3; ++spin) {
    SCOPED_TRACE(spin);
    scripted.ClearCalls();
    Press(wheel.gameObject(), "FreeSpinButton");
    ASSERT_EQ(CallsOf("ShowRewardedVideo").size(), 1u);
    EXPECT_EQ(CallsOf("ShowRewardedVideo")[0].args, std::vector<PluginValue>{"LuckyWheel"});
    EXPECT_FALSE(wheel.spinning) << "nothing before the ad's answer";
    // The first value tells whether the ad was watched to its end; only true starts the spin.
    Answer("onRewardedAdClosed", {true, "Sim"});
    EXPECT_TRUE(wheel.spinning);
    EXPECT_TRUE(Reported({"WatchVideoAds", "SpineLuckyWheel"}));
    // During the turn the count still stands at spin - 1, so the first spin shows 0 until the
    // wheel has stopped.
    EXPECT_EQ(PlayerInfoManager::TodayCount(K::SpinLuckyWheelByVideoNumber), spin - 1)
        << "counted when the spin ends";
    SpinToTheEnd();
    EXPECT_EQ(PlayerInfoManager::TodayCount(K::SpinLuckyWheelByVideoNumber), spin);
    EXPECT_EQ(wheel.freeText->text(), "(" + std::to_string(spin) + "/3)");
    CloseRewards();
    // After the third spin the ad button turns grey and the coin button moves to the place it has
    // when alone. Before that both look as they did at the start.
    const bool usedUp = spin == 3;
    EXPECT_EQ(wheel.freeSpinImage->material,
              usedUp ? wheel.uiGrayMaterial : wheel.spriteDefaultMaterial);
    EXPECT_FLOAT_EQ(CostY(wheel), usedUp ? LuckyWheelDialog::kCoinButtonAloneY : costY);
  }
  scripted.ClearCalls();
  // Press invokes the click handler directly, whatever the button looks like, so it is the handler
  // that must refuse and show the message.
  Press(wheel.gameObject(), "FreeSpinButton");
  EXPECT_TRUE(CallsOf("ShowRewardedVideo").empty());
  EXPECT_FALSE(wheel.spinning);
  EXPECT_EQ(Toasts(LuckyWheelDialog::kNoSpinsLeftMessage), 1);
}

TEST_F(LuckyWheelTest, AnAdThatEndsEarlyOrIsNotThereSpinsNothing) {
  AdsLoaded(true, false);
  LuckyWheelDialog& wheel = OpenWheel();
  Press(wheel.gameObject(), "FreeSpinButton");
  Answer("onRewardedAdClosed", {false, "Sim"});
  EXPECT_FALSE(wheel.spinning);
  AdsLoaded(false, false);
  scripted.ClearCalls();
  Press(wheel.gameObject(), "FreeSpinButton");
  EXPECT_FALSE(wheel.spinning);
  EXPECT_EQ(Toasts(LuckyWheelDialog::kAdNotReadyMessage), 1);
  // Pressing without an ad ready also asks for the ads to be loaded.
  EXPECT_EQ(CallsOf("LoadAllAds").size(), 1u);
  GameManager::isDebugMode = true;  // debug mode spins without an ad
  Press(wheel.gameObject(), "FreeSpinButton");
  EXPECT_TRUE(wheel.spinning);
}

TEST_F(LuckyWheelTest, WhileTheWheelTurnsNeitherItsButtonNorTheBackKeyClosesIt) {
  GamePlayerPrefs::SetInt(K::CoinsNumber, 100);
  LuckyWheelDialog& wheel = OpenWheel();
  Press(wheel.gameObject(), "CostSpinButton");
  EXPECT_FALSE(wheel.closeButton->activeSelf());
  // Called directly, since hiding the button alone would not show that the handler refuses to
  // close.
  wheel.OnCloseButtonPressed();
  PressKey(SDL_SCANCODE_ESCAPE);
  Run(1, kFrame);
  EXPECT_EQ(Top<LuckyWheelDialog>(), &wheel);
  // Runs past the end whatever has already elapsed, as the wheel is one second into its turn.
  SpinToTheEnd();
  CloseRewards();
  EXPECT_TRUE(wheel.closeButton->activeSelf());
  // The same key that was ignored during the turn closes the wheel once the reward is gone,
  // leaving no dialog open.
  PressKey(SDL_SCANCODE_ESCAPE);
  Run(3 * kFrame, kFrame);
  EXPECT_TRUE(Opened().empty());
}

}  // namespace
}  // namespace game::testing
