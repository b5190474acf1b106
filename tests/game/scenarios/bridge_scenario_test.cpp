// The SDK bridge in the real game, with the simulated plug-in, driven from outside.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/driver_process.hpp"

namespace {

using testing_support::DriverProcess;
using testing_support::TempDir;
using Json = nlohmann::json;

// Picks one method's entries out of the full call log, in the order they were made. Each use asks
// the game again, so the result is a snapshot: calls made later need a fresh one. A refused
// request fails the test with the whole answer printed, but does not stop it.
Json CallsOf(DriverProcess& game, const std::string& method) {
  const Json answer = game.Ask({{"op", "sdk_calls"}});
  EXPECT_EQ(answer["ok"], true) << answer.dump();
  Json out = Json::array();
  for (const Json& call : answer["calls"])
    if (call["method"] == method) out.push_back(call);
  return out;
}

TEST(BridgeScenario, TheSimulatedPlugInIsStartedWithItsTenArgumentsInOrder) {
  TempDir data;
  DriverProcess game({"--data-dir", data.path(), "--sdk", "simulated"});
  // Copied into a named value because the answer itself is a temporary; init and args below are
  // references into this copy.
  const Json calls = game.Ask({{"op", "sdk_calls"}})["calls"];
  // Has to stop the test here: indexing an empty array through a const reference is not checked.
  ASSERT_FALSE(calls.empty());
  const Json& init = calls[0];
  EXPECT_EQ(init["method"], "InitGame");
  const Json& args = init["args"];
  // Exactly ten, since the checks below index up to args[9] without a bounds check.
  ASSERT_EQ(args.size(), 10u) << init.dump();
  // The coin packs' product ids, then the (no) subscriptions.
  ASSERT_TRUE(args[0].is_array());
  EXPECT_EQ(args[0].size(), 6u);
  EXPECT_EQ(args[0][0], "com.tallowfen.quillmoor.coins.99");
  EXPECT_EQ(args[1], Json::array());
  // Ad-unit ids, app id, store key and server address: texts, then the callback object.
  for (int i = 2; i <= 8; ++i) EXPECT_TRUE(args[i].is_string()) << i;
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(args[9], (Json{{"$callback", true}}));

  const Json ready = game.Ask({{"op", "call"},
                               {"path", "VelzoGame"},
                               {"component", "VelzoGame"},
                               {"method", "IsInitOver"}});
  EXPECT_EQ(ready["value"], true) << ready.dump();
}

TEST(BridgeScenario, BuyingCoinsIsReportedAsEarnedDiamonds) {
  TempDir data;
  DriverProcess game({"--data-dir", data.path(), "--sdk", "simulated"});
  game.Ask({{"op", "step"}, {"frames", 5}});
  const Json bought = game.Ask({{"op", "call"},
                                {"path", "GameManager"},
                                {"component", "CoinsSystem"},
                                {"method", "BuyCoins"},
                                {"args", {300}}});
  ASSERT_EQ(bought["ok"], true) << bought.dump();
  const Json earned = CallsOf(game, "EarnVirtualCurrency");
  // One purchase gives one report; a second entry would mean the coins were reported twice.
  ASSERT_EQ(earned.size(), 1u);
  EXPECT_EQ(earned[0]["args"], (Json{"Diamond", 300}));
  // The balance equals the purchase, 300, because the fresh data directory holds no earlier coins.
  EXPECT_EQ(game.Ask({{"op", "prefs_get"}, {"key", "coins_number"}, {"type", "int"}})["value"],
            300);
  // Ends the game before its event file is read, so that no line is still being written.
  EXPECT_EQ(game.Finish(), 0);

  // The simulated plug-in keeps its analytics in the data directory.
  std::ifstream events(data.path() / "sdk-events.jsonl");
  bool found = false;
  for (std::string line; std::getline(events, line);) {
    // With exceptions off, a malformed line parses to a discarded value; is_object() then skips it
    // before any field is looked up.
    const Json event = Json::parse(line, nullptr, false);
    found |= event.is_object() && event["method"] == "EarnVirtualCurrency" &&
             event["args"] == Json{"Diamond", 300};
  }
  EXPECT_TRUE(found);
}

TEST(BridgeScenario, RemindersWaitWhileTheGameIsAwayAndGoWhenItComesBack) {
  TempDir data;
  // The fixed clock makes the delay below predictable: 23:30 to 23:30 the next day is 24 * 3600 =
  // 86400 seconds.
  DriverProcess game(
      {"--data-dir", data.path(), "--sdk", "simulated", "--clock", "2026-12-22T23:30:00"});
  game.Ask({{"op", "step"}, {"frames", 2}});
  ASSERT_EQ(game.Ask({{"op", "app"}, {"event", "focus_lost"}})["ok"], true);
  const Json reminders = CallsOf(game, "CreateLocalNotification");
  ASSERT_FALSE(reminders.empty());
  // The day-after reminder first: 23:30 tomorrow is not night, so exactly a day.
  EXPECT_EQ(reminders[0]["args"], (Json{86400, "Bramblix", false, false,
                                        "Bramblix are waiting for you! Come and play now!", 1}));

  // The log only grows, so the return is judged by the difference from this count, whatever was
  // cancelled earlier.
  const auto cancels = CallsOf(game, "CancelNotifications").size();
  game.Ask({{"op", "app"}, {"event", "focus_gained"}});
  EXPECT_EQ(CallsOf(game, "CancelNotifications").size(), cancels + 1);
  // An unchanged count shows that coming back schedules nothing new; cancelled reminders stay in
  // the log.
  EXPECT_EQ(CallsOf(game, "CreateLocalNotification").size(), reminders.size());
}

TEST(BridgeScenario, WithoutThePlugInNothingIsCalled) {
  TempDir data;
  DriverProcess game({"--data-dir", data.path()});
  game.Ask({{"op", "step"}, {"frames", 5}});
  // Losing focus and buying coins both reach the plug-in in the tests above, which gives the empty
  // log below its meaning.
  game.Ask({{"op", "app"}, {"event", "focus_lost"}});
  game.Ask({{"op", "call"},
            {"path", "GameManager"},
            {"component", "CoinsSystem"},
            {"method", "BuyCoins"},
            {"args", {60}}});
  EXPECT_EQ(game.Ask({{"op", "sdk_calls"}})["calls"], Json::array());
  const Json loaded = game.Ask({{"op", "call"},
                                {"path", "VelzoGame"},
                                {"component", "VelzoGame"},
                                {"method", "IsRewardedVideoLoaded"}});
  EXPECT_EQ(loaded["value"], false) << loaded.dump();
}

}  // namespace
