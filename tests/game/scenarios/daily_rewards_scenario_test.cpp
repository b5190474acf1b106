// The daily features of the world page, played in the real game through its driver with the
// simulated plug-in: a day claimed from the check-in calendar is paid once, a spin of the lucky
// wheel for coins pays the segment it stops on, and a daily challenge stage played to its flag
// pays its reward.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "support/driver_scenario.hpp"

namespace {

using testing_support::DriverScenario;
using Json = nlohmann::json;

// tools/levels/scenarios.py: Tuesday's first stage, a short flat run to the flag at x 20.
constexpr const char* kChallengeMod =
    BRAMBLIX_SOURCE_DIR "/tests/game/scenarios/fixtures/daily_challenge";
constexpr const char* kWidgets = "LevelScene/Content/WidgetPanel/";

class DailyRewards : public DriverScenario {
 protected:
  explicit DailyRewards(const char* seed = "5")
      : DriverScenario({"--sdk", "simulated", "--mod", kChallengeMod, "--seed", seed}) {}

  int PrefInt(const std::string& key, int fallback = 0) {
    Json v = Ask({{"op", "prefs_get"}, {"key", key}, {"type", "int"}})["value"];
    return v.is_null() ? fallback : v.get<int>();
  }
  void SetPref(const std::string& key, int value) {
    Ask({{"op", "prefs_set"}, {"key", key}, {"type", "int"}, {"value", value}});
  }
  void Tap(const std::string& path) { Ask({{"op", "tap"}, {"path", path}}); }
  // A player at level 14 of world 1 on the world page.
  void OntoTheWorldPage() {
    SetPref("WorldLevelReached_1", 14);
    Step(120);
    // The first start's unlimited lives are over: a reward of unlimited lives shows.
    Ask({{"op", "prefs_delete"}, {"key", "infinited_life_enabled"}});
    Tap("HomeScene/Content/PlayButton");
    Step(90);
    ASSERT_EQ(Scene(), "Level");
  }
  bool Active(const std::string& path) {
    return Ask({{"op", "tree"}, {"path", path}})["tree"][0]["active"].get<bool>();
  }
  int Stock(const char* booster) { return PrefInt(std::string("number_boosters_") + booster); }
};

TEST_F(DailyRewards, ADayClaimedFromTheWorldPagesCalendarIsPaidOnce) {
  Ask({{"op", "clock"}, {"set", "2026-12-21T10:00:00"}});  // day 21 gives 150 coins
  SetPref("coins_number", 40);
  OntoTheWorldPage();
  const std::string widget = std::string(kWidgets) + "DailyCheckInWidget(Clone)";
  EXPECT_TRUE(Active(widget + "/RedDot"));
  Tap(widget + "/Button");
  Step(60);
  const std::string claim = "LevelScene/DailyCheckInDialog(Clone)/Frame/CheckInButton";
  Tap(claim);
  Step(1);
  Tap(claim);
  Step(240);
  EXPECT_EQ(PrefInt("checkIn_20261221"), 1);
  EXPECT_EQ(PrefInt("coins_number"), 40 + 150);
  EXPECT_FALSE(Active(widget + "/RedDot"));
  Tap(claim);
  Step(240);
  EXPECT_EQ(PrefInt("coins_number"), 40 + 150) << "a day pays once";
}

TEST_F(DailyRewards, ASpinOfTheWheelForCoinsPaysTheSegmentItStopsOn) {
  SetPref("coins_number", 500);
  OntoTheWorldPage();
  Tap(std::string(kWidgets) + "LuckyWheelWidget(Clone)/Button");
  Step(60);
  Tap("LevelScene/LuckyWheelDialog(Clone)/CostSpinButton");
  Step(5);
  EXPECT_EQ(PrefInt("coins_number"), 450);
  Step(10 * 60);  // the 8 s turn, then the reward's flight

  // Exactly one of the wheel's rewards has been paid.
  const std::map<std::string, int> boosters{
      {"HealthPack", 1}, {"Shield", 1}, {"Magnetic", 1}, {"BulletPack", 1}, {"RunShoes", 1}};
  int paid = 0;
  for (const auto& [kind, amount] : boosters) paid += Stock(kind.c_str()) == amount;
  const int coins = PrefInt("coins_number");
  if (coins == 450 + 20 || coins == 450 + 60 || coins == 450 + 120) ++paid;
  paid += PrefInt("infinited_life_enabled") == 1;  // half an hour of unlimited lives
  EXPECT_EQ(paid, 1) << "coins " << coins;
  bool reported = false;
  for (const Json& c : SdkCalls())
    reported |= c["method"] == "SpendVirtualCurrency" &&
                c["args"] == Json::array({"spinLuckyWheel", "Diamond", 50});
  EXPECT_TRUE(reported);
}

// A spin for coins on the world page, the game stopped two seconds into the eight-second turn
// (killed, or closed as a player closes it), then started again on the same saves, twice: the
// spin is paid at the first start, and only then.
class WheelCutShort : public DailyRewards {
 protected:
  // A seed whose spin gives a booster: its stock is written as the game closes.
  WheelCutShort() : DailyRewards("1") {}
  void SpinAndStop(bool kill) {
    SetPref("coins_number", 500);
    OntoTheWorldPage();
    Tap(std::string(kWidgets) + "LuckyWheelWidget(Clone)/Button");
    Step(60);
    Tap("LevelScene/LuckyWheelDialog(Clone)/CostSpinButton");
    Step(120);
    EXPECT_EQ(PrefInt("coins_number"), 450);
    if (kill)
      game_.Kill();
    else
      EXPECT_EQ(game_.Finish(), 0) << "the game closes cleanly mid-spin";
  }
  void ExpectPaidOnceAfterRestarts() {
    const std::map<std::string, int> boosters{
        {"HealthPack", 1}, {"Shield", 1}, {"Magnetic", 1}, {"BulletPack", 1}, {"RunShoes", 1}};
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE(start);
      testing_support::DriverProcess again(
          {"--data-dir", data_.path().string(), "--sdk", "simulated", "--clock", kClock});
      const auto pref = [&](const std::string& key) {
        const Json v = again.Ask({{"op", "prefs_get"}, {"key", key}, {"type", "int"}})["value"];
        return v.is_null() ? 0 : v.get<int>();
      };
      again.Ask({{"op", "step"}, {"frames", 30}});
      int paid = 0;
      for (const auto& [kind, amount] : boosters) paid += pref("number_boosters_" + kind) == amount;
      const int coins = pref("coins_number");
      if (coins == 450 + 20 || coins == 450 + 60 || coins == 450 + 120) ++paid;
      paid += pref("infinited_life_enabled") == 1;
      EXPECT_EQ(paid, 1) << "coins " << coins;
      EXPECT_EQ(again.Finish(), 0);
    }
  }
};

TEST_F(WheelCutShort, AGameKilledWhileTheWheelTurnsPaysTheSpinOnceAtItsNextStart) {
  SpinAndStop(true);
  ExpectPaidOnceAfterRestarts();
}

TEST_F(WheelCutShort, AGameClosedWhileTheWheelTurnsPaysTheSpinOnce) {
  SpinAndStop(false);
  ExpectPaidOnceAfterRestarts();
}

TEST_F(DailyRewards, AChallengeStagePlayedToItsFlagPaysItsReward) {
  OntoTheWorldPage();
  Tap(std::string(kWidgets) + "DailyChallengeWidget(Clone)/Button");
  Step(60);
  Tap("LevelScene/DailyChallengeDialog(Clone)/Frame/Stage1/PlayButton1");
  Step(120);
  ASSERT_EQ(Scene(), "Game");
  EXPECT_EQ(Get("GameManager", "dailyChallengeStage"), 1);
  EXPECT_EQ(
      Ask({{"op", "prefs_get"}, {"key", "daily_challenge_number"}, {"type", "string"}})["value"],
      "20261222:1")
      << "a free play, counted";
  for (int i = 0; i < 30 && Get("GameManager", "gameState") != "Playing"; ++i) Step(10);
  if (Get("GameManager", "gameState") != "Playing") Call("GameManager", "StartGame");
  ASSERT_TRUE(HoldKeyUntil("Right", [&] { return Get("GameManager", "gameState") == "Finish"; }));

  // The win pays the stage's reward (more for three stars), then the level map brings the
  // challenge back.
  for (int i = 0; i < 60 && Stock("HealthPack") == 0; ++i) Step(10);
  const int healthPacks = Stock("HealthPack");
  EXPECT_TRUE(healthPacks == 1 || healthPacks == 2) << healthPacks;
  EXPECT_EQ(Stock("Shield"), healthPacks);
  EXPECT_EQ(PrefInt("infinited_life_enabled"), 1);
  Ask({{"op", "load_scene"}, {"name", "Level"}});
  Step(60);
  EXPECT_TRUE(Active("LevelScene/DailyChallengeDialog(Clone)"));
  EXPECT_EQ(Get("GameManager", "dailyChallengeStage"), -1);
}

}  // namespace
