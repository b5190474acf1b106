#include "game/core/lives_system.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/core/coins_system.hpp"
#include "game/core/game_player_prefs_keys.hpp"
#include "tests/game/core/core_fixture.hpp"

namespace game {
namespace {

using K = GamePlayerPrefsKeys;
using std::chrono::seconds;

class LivesTest : public testing::CoreTest {
 protected:
  // The lives and coins systems as the game manager's object carries them, and a bridge.
  void Open() {
    auto& object = engine().CreateGameObject("GameManager");
    lives = &object.AddComponent<LivesSystem>();
    coins = &object.AddComponent<CoinsSystem>();
    bridge = &engine().CreateGameObject("Bridge").AddComponent<testing::RecordingBridge>();
    lives->Subscribe(
        [this](seconds left, int n) {
          updates.push_back({left.count(), n});
        },
        [this](int n) { finishes.push_back(n); });
    updates.clear();
    finishes.clear();
    Frame();  // Start: the stored state is read
  }
  // What the game had stored when it closed.
  void Closed(int storedLives, std::optional<int> nextLifeIn, bool unlimited = false) {
    GamePlayerPrefs::SetInt(K::LivesNumber, storedLives);
    if (nextLifeIn) GamePlayerPrefs::SetDate(K::NextRewardLifeTime, Now() + seconds(*nextLifeIn));
    if (unlimited) GamePlayerPrefs::SetInt(K::InfiniteLifeEnabled, 1);
  }
  int StoredLives() { return GamePlayerPrefs::GetInt(K::LivesNumber, -1); }
  bool Unlimited() { return GamePlayerPrefs::HasKey(K::InfiniteLifeEnabled); }

  struct Update {
    long long left;
    int lives;
    bool operator==(const Update&) const = default;
  };
  LivesSystem* lives = nullptr;
  CoinsSystem* coins = nullptr;
  testing::RecordingBridge* bridge = nullptr;
  std::vector<Update> updates;
  std::vector<int> finishes;
};

TEST_F(LivesTest, LivesRegainedWhileAwayAreCreditedAtStart) {
  struct Case {
    const char* name;
    int lives;
    int nextLifeIn;  // seconds from closing to the next life
    bool unlimited;
    double away;  // seconds the game stayed closed
    int expectLives;
    std::optional<int> expectCountdown;  // nullopt: no countdown runs
    bool expectUnlimited;
  };
  const Case cases[] = {
      // 10 lives, next due in 100 s, reopened 1,350 s after that: 10 + 1 + 2, 600 - 150 left.
      {"credited", 10, 100, false, 100 + 1350, 13, 450, false},
      {"not yet due", 10, 100, false, 40, 10, 60, false},
      {"very long absence", 3, 100, false, 30 * 86400.0, 15, std::nullopt, false},
      {"exactly full", 13, 0, false, 1200, 15, std::nullopt, false},
      {"one short of full", 12, 0, false, 600 + 599, 14, 1, false},
      {"above the maximum is cut", 17, 0, false, 10, 15, std::nullopt, false},
      // Unlimited lives that ended while the game was closed: 15, no extra life.
      {"unlimited ended while away", 15, 900, true, 1000, 15, std::nullopt, false},
      {"unlimited still running", 12, 900, true, 400, 15, 500, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeEngine();
    GamePlayerPrefs::DeleteAll();
    Closed(c.lives, c.nextLifeIn, c.unlimited);
    Advance(c.away);
    Open();
    EXPECT_EQ(StoredLives(), c.expectLives);
    EXPECT_EQ(lives->isRunningCountdown, c.expectCountdown.has_value());
    if (c.expectCountdown) {
      EXPECT_EQ(lives->timeSpan, seconds(*c.expectCountdown));
      EXPECT_EQ(SecondsUntilStored(K::NextRewardLifeTime), *c.expectCountdown);
      EXPECT_EQ(updates.back(), (Update{*c.expectCountdown, c.expectLives}));
    }
    EXPECT_EQ(Unlimited(), c.expectUnlimited);
  }
}

TEST_F(LivesTest, LosingALevelCountsDownToTheNextLife) {
  Closed(15, std::nullopt);
  Open();
  EXPECT_FALSE(lives->isRunningCountdown);
  lives->RemoveLife();
  EXPECT_EQ(StoredLives(), 14);
  EXPECT_TRUE(lives->isRunningCountdown);
  EXPECT_EQ(updates.back(), (Update{600, 14}));
  Run(300);
  EXPECT_EQ(updates.back(), (Update{300, 14}));
  // The end is rewritten every second, so it survives a crash at any moment.
  EXPECT_EQ(SecondsUntilStored(K::NextRewardLifeTime), 300);
  Run(300);
  EXPECT_EQ(StoredLives(), 15);
  EXPECT_FALSE(lives->isRunningCountdown);
  EXPECT_EQ(finishes.back(), 15);
  Run(1200);  // full: nothing more happens
  EXPECT_EQ(StoredLives(), 15);
}

TEST_F(LivesTest, UnlimitedLivesGrantsDoNotAddUp) {
  struct Case {
    int leftOfRunningPeriod;  // 0: none runs
    int grant;
    int expectCountdown;
  };
  const Case cases[] = {
      {1800, 900, 1800},  // the longer period wins: nothing changes
      {300, 900, 900},    // restarts at the new length
      {900, 900, 900},
      {0, 900, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leftOfRunningPeriod);
    MakeEngine();
    GamePlayerPrefs::DeleteAll();
    Closed(4, std::nullopt);
    Open();
    if (c.leftOfRunningPeriod > 0) lives->AddInfiniteLife(c.leftOfRunningPeriod);
    Advance(0.5);  // grants are compared with the time actually left
    lives->AddInfiniteLife(c.grant);
    EXPECT_TRUE(Unlimited());
    EXPECT_EQ(StoredLives(), 15);
    EXPECT_TRUE(lives->isRunningCountdown);
    EXPECT_EQ(lives->timeSpan, seconds(c.expectCountdown));
    // Unlimited lives ignore losses.
    lives->RemoveLife();
    EXPECT_EQ(StoredLives(), 15);
  }
}

TEST_F(LivesTest, UnlimitedLivesEndingDuringPlayLeaveSixteen) {
  Closed(15, std::nullopt);
  Open();
  lives->AddInfiniteLife(5);
  Run(4);
  EXPECT_TRUE(Unlimited());
  EXPECT_EQ(updates.back(), (Update{1, 15}));
  Run(1);
  // The period's end brings a life like every countdown end: 15 + 1.
  EXPECT_EQ(StoredLives(), 16);
  EXPECT_FALSE(Unlimited());
  EXPECT_FALSE(lives->isRunningCountdown);
  EXPECT_EQ(finishes.back(), 16);
  // Losing one then leaves 15 and no countdown.
  lives->RemoveLife();
  EXPECT_EQ(StoredLives(), 15);
  EXPECT_FALSE(lives->isRunningCountdown);
}

TEST_F(LivesTest, RefillWithThreeLivesGivesEighteenForSixtyCoins) {
  GamePlayerPrefs::SetInt(K::CoinsNumber, 100);
  Closed(3, 200);
  Open();
  EXPECT_TRUE(lives->isRunningCountdown);
  lives->RefillLives();
  EXPECT_EQ(StoredLives(), 18);
  EXPECT_EQ(GamePlayerPrefs::GetInt(K::CoinsNumber, -1), 40);
  EXPECT_FALSE(lives->isRunningCountdown);
  EXPECT_EQ(finishes.back(), 18);
  ASSERT_EQ(bridge->reports.size(), 1u);
  EXPECT_EQ(bridge->reports[0], std::make_tuple(std::string("SpendVirtualCurrency"),
                                                std::string("RefillLives/Diamond"), 60));
}

TEST_F(LivesTest, LivesStayWithinZeroAndThirty) {
  Closed(1, std::nullopt);
  Open();
  lives->RemoveLife();
  lives->RemoveLife();
  EXPECT_EQ(StoredLives(), 0);
  lives->AddLife(100);
  EXPECT_EQ(StoredLives(), 30);
  EXPECT_FALSE(lives->isRunningCountdown);
}

TEST_F(LivesTest, SubscribersHearTheStateAtOnceInSubscriptionOrder) {
  Closed(15, std::nullopt);
  Open();
  std::vector<std::string> heard;
  lives->Subscribe([&](seconds, int n) { heard.push_back("a update " + std::to_string(n)); },
                   [&](int n) { heard.push_back("a finish " + std::to_string(n)); });
  EXPECT_EQ(heard, (std::vector<std::string>{"a finish 15"}));
  lives->RemoveLife();
  const SubscriptionId b =
      lives->Subscribe([&](seconds, int n) { heard.push_back("b update " + std::to_string(n)); },
                       [&](int n) { heard.push_back("b finish " + std::to_string(n)); });
  // A new subscriber makes the system report to everyone, the first subscriber first.
  EXPECT_EQ(heard,
            (std::vector<std::string>{"a finish 15", "a update 14", "a update 14", "b update 14"}));
  lives->Unsubscribe(b);
  heard.clear();
  Run(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"a update 14"}));

  // A widget destroyed without unsubscribing is not called again.
  auto& widget = engine().CreateGameObject("LivesWidget");
  int widgetCalls = 0;
  lives->Subscribe([&](seconds, int) { ++widgetCalls; }, [&](int) { ++widgetCalls; }, &widget);
  engine().Destroy(widget);
  Frame();
  widgetCalls = 0;
  Run(2);
  EXPECT_EQ(widgetCalls, 0);
}

TEST_F(LivesTest, ResumingFromAPauseRecomputesFromTheStoredEnd) {
  Closed(10, std::nullopt);
  Open();
  lives->RemoveLife();  // 9 lives, 600 s
  Run(500);
  engine().SendApplicationPause(true);
  EXPECT_TRUE(lives->needUpdateCountDownTime);
  Advance(100 + 1350);  // in the background; frames stop
  engine().SendApplicationPause(false);
  EXPECT_FALSE(lives->needUpdateCountDownTime);
  EXPECT_EQ(StoredLives(), 9 + 1 + 2);
  EXPECT_EQ(lives->timeSpan, seconds(450));
}

TEST_F(LivesTest, QuittingDuringALevelCostsALife) {
  Closed(10, 300);
  Open();
  engine().SendApplicationQuit();  // on the level map: free
  EXPECT_EQ(StoredLives(), 10);
  engine().CreateGameObject("GameScene");
  engine().SendApplicationQuit();
  EXPECT_EQ(StoredLives(), 9);
  lives->AddInfiniteLife(900);
  engine().SendApplicationQuit();  // unlimited lives: free
  EXPECT_EQ(StoredLives(), 15);
}

TEST_F(LivesTest, AnUnreadableStoredEndStartsAFreshCountdown) {
  GamePlayerPrefs::SetInt(K::LivesNumber, 7);
  GamePlayerPrefs::SetString(K::NextRewardLifeTime, "not a date");
  Open();
  EXPECT_EQ(StoredLives(), 7);
  EXPECT_TRUE(lives->isRunningCountdown);
  EXPECT_EQ(lives->timeSpan, seconds(600));
  EXPECT_EQ(LogLinesContaining("does not hold a date"), 1);
}

}  // namespace
}  // namespace game
