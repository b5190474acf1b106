/*
 * Drives the simulated plug-in host through its string-named calls and checks what comes back by
 * three routes: direct return values and state, answers delivered to a queueing callback object
 * from another thread, and lines in an events file. The fixture gives each test a fixed clock, the
 * UTC zone, its own temporary directory and a sink that outlives the host. Tests that need ads or
 * purchases send the start-up call first and take its two answers, so that later checks of the
 * queue see only their own. Delays are zero, an hour or counted in frames, so no result hangs on
 * real timing.
 */
#include "engine/platform/simulated_plugin_host.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/fake_clock.hpp"
#include "engine/platform/local_time.hpp"
#include "tests/engine/platform/queue_sink.hpp"

namespace engine {
namespace {

using namespace std::chrono_literals;
using test_support::QueueSink;

// JoinQQGroup accepts this key and refuses "not-a-key"; the tests also search the events file for
// it.
const char* const kGroupKey = "abcdefghijklmnopqrstuvwxyz012_-A";  // 32 characters

// The start-up call as the bridge makes it.
std::vector<PluginValue> InitArgs(std::vector<std::string> skus = {"com.game.coins.99",
                                                                   "com.game.coins.399"},
                                  std::vector<std::string> subs = {}) {
  // The order is fixed: two text arrays, seven texts, then the callback object. The products named
  // in the arrays are the ones that can be bought later.
  return {MakeTextArray(skus),
          MakeTextArray(subs),
          "inter",
          "rewarded",
          "banner",
          "native",
          "app",
          "key",
          "https://collect.example/game/submit.action",
          PluginCallbackObject{}};
}

// Holds one host at a time along with what it works on. A test may start several hosts in turn;
// they share the log, clock, directory and sink, so anything left in the queue by one is still
// there for the next.
class SimulatedPluginHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) oldZone_ = tz;
    // The old zone was saved just above, since the environment belongs to the whole process and
    // later tests would otherwise inherit UTC.
    setenv("TZ", "UTC", 1);  // the events are stamped with local time
    tzset();
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/bramblix-sim-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // The host goes first, so that its thread has ended and nothing can write into the directory
    // while it is being removed.
    host_.reset();
    std::filesystem::remove_all(dir_);
    // An unset TZ differs from an empty one, so a variable that was absent before is removed again
    // rather than set to nothing.
    if (oldZone_) {
      setenv("TZ", oldZone_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    // The C library keeps the zone it last read; without this call the restored variable might not
    // take effect.
    tzset();
  }

  // No waiting: ads close and the store answers at once.
  static SimulatedPluginSettings Instant() {
    SimulatedPluginSettings s;
    s.adShowSeconds = 0;
    s.purchaseSeconds = 0;
    return s;
  }

  // Replaces the fixture's host and returns a reference to it, which is valid until the next Start
  // or reset. The new host is built before the assignment destroys an old one, so a test that
  // needs the first gone must reset it itself.
  SimulatedPluginHost& Start(SimulatedPluginSettings settings = Instant(), bool withDir = true) {
    host_ = std::make_unique<SimulatedPluginHost>(
        log_, clock_, withDir ? std::optional(dir_) : std::nullopt, std::move(settings));
    // The callback is set before any call is made, so the start-up answers have somewhere to go.
    host_->SetCallback(sink_);
    return *host_;
  }

  // Waits for both start-up answers and takes them off the queue. A test can then treat an empty
  // Waiting() as proof that its own calls were not answered.
  SimulatedPluginHost& StartInitialised(SimulatedPluginSettings settings = Instant()) {
    SimulatedPluginHost& host = Start(std::move(settings));
    host.Call("InitGame", InitArgs());
    EXPECT_TRUE(sink_->WaitFor("onInitOver").has_value());
    EXPECT_TRUE(sink_->WaitFor("onSkuDetailsResponse").has_value());
    return host;
  }

  // Everything the plug-in answered up to now has arrived once this has.
  void Drain() {
    // Works because answers that are due arrive in the order they were posted. An answer with a
    // delay still running, such as the close of an hour-long ad, is not waited for.
    host_->Answer("marker", {});
    ASSERT_TRUE(sink_->WaitFor("marker").has_value());
  }

  // Reads the file afresh, one JSON value to a line. A missing file gives an empty list, while a
  // line that is not valid JSON throws and fails the test.
  std::vector<nlohmann::json> Events() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(dir_ / "sdk-events.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  // Searches only the newest 200 lines, so a test that logs more than that could miss an early
  // message.
  bool Logged(std::string_view part) const {
    for (const auto& line : log_.LastLines(200))
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  // Empty when TZ was not set at all, which TearDown tells apart from a value.
  std::optional<std::string> oldZone_;
  Log log_{LogLevel::Debug, false};
  FakeClock clock_{*ParseLocalIso("2026-12-22T22:00:00Z")};  // 22:00 local under TZ=UTC
  std::filesystem::path dir_;
  std::shared_ptr<QueueSink> sink_ = std::make_shared<QueueSink>();
  // Declared last and so destroyed first, before the log, clock and sink that it uses.
  std::unique_ptr<SimulatedPluginHost> host_;
};

TEST_F(SimulatedPluginHostTest, StartUpIsAnsweredFromThePlugInThreadWithLocalizedPrices) {
  SimulatedPluginSettings settings = Instant();
  settings.prices["com.game.coins.399"] = "3,49 €";
  SimulatedPluginHost& host = Start(settings);
  // Products and subscriptions go in as two arrays but come back as one list, products first, with
  // a second list of prices matching it by position.
  host.Call("InitGame", InitArgs({"com.game.coins.99", "com.game.coins.399"}, {"com.game.vip"}));

  const auto init = sink_->WaitFor("onInitOver");
  ASSERT_TRUE(init.has_value());
  EXPECT_TRUE(init->args.empty());
  EXPECT_NE(init->thread, std::this_thread::get_id());
  const auto prices = sink_->WaitFor("onSkuDetailsResponse");
  ASSERT_TRUE(prices.has_value());
  // Both answers have to come from one and the same plug-in thread, not merely from some thread
  // other than the test's.
  EXPECT_EQ(prices->thread, init->thread);
  // A set price, one read from the id, and a product without either reported with no price.
  EXPECT_EQ(prices->args,
            (std::vector<PluginValue>{
                PluginTextArray{"com.game.coins.99", "com.game.coins.399", "com.game.vip"},
                PluginTextArray{"US$0.99", "3,49 €", std::nullopt}}));
  EXPECT_TRUE(host.State().initialised);
  EXPECT_TRUE(host.Present());
}

TEST_F(SimulatedPluginHostTest, AdsAreReadyAfterStartUpAndCloseWithTheirAnswers) {
  SimulatedPluginHost& host = Start();
  EXPECT_FALSE(host.CallBool("IsRewardedVideoLoaded"));  // nothing loads before start-up
  host.Call("InitGame", InitArgs());
  ASSERT_TRUE(sink_->WaitFor("onInitOver").has_value());
  EXPECT_TRUE(host.CallBool("IsRewardedVideoLoaded"));
  EXPECT_TRUE(host.CallBool("IsInterstitialLoaded"));
  EXPECT_TRUE(host.CallBool("IsFullHouseAdLoaded"));

  struct Case {
    const char* show;
    const char* closed;
    std::vector<PluginValue> answer;
  };
  // The full-house ad has no answer of its own: it closes with the interstitial's name and
  // arguments, so the game cannot tell the two apart by the callback.
  const Case cases[] = {
      {"ShowRewardedVideo", "onRewardedAdClosed", {true, "Sim"}},
      {"ShowInterstitial", "onInterstitialAdClosed", {"Sim"}},
      {"ShowFullHouseAd", "onInterstitialAdClosed", {"Sim"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.show);
    host.Call(c.show, {"LevelFinish"});
    const auto closed = sink_->WaitFor(c.closed);
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(closed->args, c.answer);
    EXPECT_NE(closed->thread, std::this_thread::get_id());
  }
  host.Call("ShowExitAd");
  // WaitFor compares names exactly, so the capital O, unlike the small one in the other answers,
  // is part of what is checked.
  ASSERT_TRUE(sink_->WaitFor("OnExitAdClosed").has_value());
  // Each ad loads the next once closed.
  EXPECT_TRUE(host.CallBool("IsRewardedVideoLoaded"));
  EXPECT_TRUE(host.State().showing.empty());
}

TEST_F(SimulatedPluginHostTest, AnAdOnScreenIsNotReadyAndAnotherRequestIsIgnored) {
  SimulatedPluginSettings settings = Instant();
  settings.adShowSeconds = 3600;  // stays on screen for the whole test
  SimulatedPluginHost& host = StartInitialised(settings);
  host.Call("ShowRewardedVideo", {"LevelRevive"});
  EXPECT_EQ(host.State().showing, "RewardedVideo");
  EXPECT_FALSE(host.CallBool("IsRewardedVideoLoaded"));
  EXPECT_TRUE(host.CallBool("IsInterstitialLoaded"));
  host.Call("ShowInterstitial", {"LevelFinish"});
  // The marker overtakes the close of the video, which is an hour away. An empty queue after it
  // shows that the ignored interstitial got no answer either, not even a close.
  Drain();
  EXPECT_TRUE(sink_->Waiting().empty());
  EXPECT_TRUE(Logged("Interstitial asked for while RewardedVideo is on screen"));
}

TEST_F(SimulatedPluginHostTest, FailingAds) {
  {
    SCOPED_TRACE("a video closed before its end earns nothing");
    SimulatedPluginSettings settings = Instant();
    settings.rewardEarned = false;
    SimulatedPluginHost& host = StartInitialised(settings);
    host.Call("ShowRewardedVideo", {"FreeCoins"});
    const auto closed = sink_->WaitFor("onRewardedAdClosed");
    ASSERT_TRUE(closed.has_value());
    // The close is still reported when no reward is earned; the first argument alone carries that,
    // so the game must read it before paying out.
    EXPECT_EQ(closed->args, (std::vector<PluginValue>{false, "Sim"}));
  }
  {
    SCOPED_TRACE("ads that do not load are never ready; showing one anyway closes it at once");
    SimulatedPluginSettings settings = Instant();
    settings.adsLoad = false;
    SimulatedPluginHost& host = StartInitialised(settings);
    // Asking again does not help while the setting still says that ads fail, so both queries below
    // stay false.
    host.Call("LoadAllAds");
    EXPECT_FALSE(host.CallBool("IsRewardedVideoLoaded"));
    EXPECT_FALSE(host.CallBool("IsInterstitialLoaded"));
    // The game waits for a close after every show, so a show with nothing loaded must be answered
    // too or the game would hang.
    host.Call("ShowRewardedVideo", {"FreeLife"});
    const auto closed = sink_->WaitFor("onRewardedAdClosed");
    ASSERT_TRUE(closed.has_value());
    EXPECT_EQ(closed->args, (std::vector<PluginValue>{false, ""}));
    host.Call("ShowInterstitial", {"LevelFail"});
    ASSERT_TRUE(sink_->WaitFor("onInterstitialAdClosed").has_value());
  }
  {
    SCOPED_TRACE("LoadAllAds loads what failed before");
    SimulatedPluginSettings settings = Instant();
    settings.adsLoad = false;
    SimulatedPluginHost& host = StartInitialised(settings);
    settings.adsLoad = true;
    host.Configure(settings);
    // Configure changes what the next load will do and loads nothing itself, so the ad is still
    // not ready until LoadAllAds runs.
    EXPECT_FALSE(host.CallBool("IsRewardedVideoLoaded"));
    host.Call("LoadAllAds");
    EXPECT_TRUE(host.CallBool("IsRewardedVideoLoaded"));
  }
}

TEST_F(SimulatedPluginHostTest, PurchasesAreAnsweredAndMakeThePlayerAPayingOne) {
  struct Case {
    const char* what;
    bool storeSays;
    const char* sku;
    bool paid;
  };
  // InitArgs registers only the .99 and .399 products, so .5 fails although the store is set to
  // accept.
  const Case cases[] = {
      {"a registered product", true, "com.game.coins.399", true},
      {"the store declines", false, "com.game.coins.399", false},
      {"a product the game never registered", true, "com.game.coins.5", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimulatedPluginSettings settings = Instant();
    settings.purchasesSucceed = c.storeSays;
    // A new host for each case, since a purchase that succeeds makes the player a paying one and
    // would spoil the check on the next line.
    SimulatedPluginHost& host = StartInitialised(settings);
    EXPECT_FALSE(host.CallBool("IsPayUser"));
    host.Call("BuyItem", {c.sku});
    const auto answer = sink_->WaitFor("onBuyItemResponse");
    ASSERT_TRUE(answer.has_value());
    // The product id comes back even when the purchase fails, so the game can match the answer to
    // its request.
    EXPECT_EQ(answer->args, (std::vector<PluginValue>{c.paid, c.sku}));
    EXPECT_NE(answer->thread, std::this_thread::get_id());
    EXPECT_EQ(host.CallBool("IsPayUser"), c.paid);
  }
}

TEST_F(SimulatedPluginHostTest, QueriesAnswerFromItsState) {
  SimulatedPluginHost& host = StartInitialised();
  EXPECT_FALSE(host.CallBool("IsRateUs"));
  host.Call("RateUs");
  EXPECT_TRUE(host.CallBool("IsRateUs"));
  EXPECT_TRUE(host.CallBool("JoinQQGroup", {kGroupKey}));
  EXPECT_FALSE(host.CallBool("JoinQQGroup", {"not-a-key"}));
  EXPECT_EQ(host.CallString("FCMRegistrationToken"), "simulated-push-token");
  host.Call("ShowBannerAd", {"InGame"});
  EXPECT_EQ(host.State().banner, "InGame");
  host.Call("HideBannerAd", {"InGame"});
  EXPECT_EQ(host.State().banner, std::nullopt);
  EXPECT_EQ(host.VersionCode(), 1);

  // This is a copy: the edits below reach the host only through Configure.
  SimulatedPluginSettings settings = host.Settings();
  settings.pushToken.clear();
  settings.joinGroupSucceeds = false;
  host.Configure(settings);
  // A cleared token is answered with no value at all, not with an empty text.
  EXPECT_EQ(host.CallString("FCMRegistrationToken"), std::nullopt);
  EXPECT_FALSE(host.CallBool("JoinQQGroup", {kGroupKey}));
}

TEST_F(SimulatedPluginHostTest, CallsItDoesNotKnowAreLoggedRecordedAndOtherwiseIgnored) {
  SimulatedPluginHost& host = StartInitialised();
  host.Call("ShowRewardedVideo", {5});  // placement must be text
  host.Call("UMPay", {0.99, 100.0});    // the int 1 is missing
  // Wrong in its last argument only: the id is the double 1.0 where an int is expected. Numbers
  // are not converted to fit.
  host.Call("CreateLocalNotification", {60, "t", true, false, "m", 1.0});
  EXPECT_FALSE(host.CallBool("LoadAllAds"));  // answers nothing, asked for a bool
  host.Call("ShowRewardVideo", {"LevelStart"});
  Drain();
  EXPECT_TRUE(sink_->Waiting().empty());
  EXPECT_TRUE(host.State().notifications.empty());
  EXPECT_TRUE(Logged("ShowRewardedVideo takes (text), but was called with (int)"));
  EXPECT_TRUE(Logged("UMPay takes (double, double, int) or (double, text, int, double, int)"));
  EXPECT_TRUE(Logged("LoadAllAds answers nothing, but was called for a bool"));
  EXPECT_TRUE(Logged("there is no method ShowRewardVideo"));
  // Calls are recorded before they are judged, so the refused ones count as well. The marker from
  // Drain is an answer, not a call, and does not.
  EXPECT_EQ(host.Calls().size(), 6u);  // InitGame and the five above, as made
  // The malformed UMPay and CreateLocalNotification would each have left a line here had they been
  // accepted.
  EXPECT_TRUE(Events().empty());
}

TEST_F(SimulatedPluginHostTest, AnalyticsPushTopicsAndRemindersGoToTheEventsFile) {
  SimulatedPluginHost& host = StartInitialised();
  host.Call("UMEvent", {"FinishLevel", "1005"});
  host.Call("UMEvent", {"Shop", PluginMap{{"pack", "2"}}});
  host.Call("UMEvent", {"Shop", PluginValue{}});  // a null dictionary
  host.Call("UMPay", {0.99, 100.0, 1});
  host.Call("ShowRewardedVideo", {"LevelStart"});  // not an event
  EXPECT_TRUE(host.CallBool("JoinQQGroup", {kGroupKey}));
  host.Call("FCMSubscribing", {"news"});
  // Moves the stamp of the later lines to 22:01:00. The reminder is due 86400 seconds after that,
  // at 22:01:00 on the next day.
  clock_.Advance(60);
  host.Call("CreateLocalNotification",
            {86400, "Bramblix", false, false, "Bramblix are waiting for you!", 1});
  host.Call("CancelNotifications");

  const auto lines = Events();
  // Nine calls follow start-up, and seven are events: the video and the group request leave no
  // line.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], nlohmann::json::parse(R"({"time": "2026-12-22T22:00:00",
      "method": "UMEvent", "args": ["FinishLevel", "1005"]})"));
  EXPECT_EQ(lines[1]["args"], nlohmann::json::parse(R"(["Shop", {"pack": "2"}])"));
  EXPECT_EQ(lines[2]["args"], nlohmann::json::parse(R"(["Shop", null])"));
  EXPECT_EQ(lines[3]["args"], nlohmann::json::parse("[0.99, 100.0, 1]"));
  EXPECT_EQ(lines[4]["method"], "FCMSubscribing");
  EXPECT_EQ(lines[5], nlohmann::json::parse(R"({"time": "2026-12-22T22:01:00",
      "method": "CreateLocalNotification", "fireAt": "2026-12-23T22:01:00",
      "args": [86400, "Bramblix", false, false, "Bramblix are waiting for you!", 1]})"));
  EXPECT_EQ(lines[6]["method"], "CancelNotifications");
  // The group key is no event, and never written down.
  std::ifstream in(dir_ / "sdk-events.jsonl");
  // Searches the raw text rather than the parsed lines, so the key would be found in whatever
  // field it stood.
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all.find(kGroupKey), std::string::npos);
}

TEST_F(SimulatedPluginHostTest, EventsAreAppendedToWhatEarlierRunsWrote) {
  Start();
  host_->Call("UMStartLevel", {"1001"});
  // Ends the first run before the second begins, so two hosts do not have the same file in use at
  // once.
  host_.reset();
  Start();
  host_->Call("UMFinishLevel", {"1001"});
  const auto lines = Events();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["method"], "UMStartLevel");
  EXPECT_EQ(lines[1]["method"], "UMFinishLevel");
}

TEST_F(SimulatedPluginHostTest, WithoutADataDirectoryNoEventsAreKept) {
  SimulatedPluginHost& host = Start(Instant(), false);
  // No InitGame comes first here: events are handled without start-up, so only the absent
  // directory keeps this one from being written.
  host.Call("UMEvent", {"FinishLevel", "1005"});
  EXPECT_EQ(host.EventsFile(), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "sdk-events.jsonl"));
}

TEST_F(SimulatedPluginHostTest, AnEventsFileThatCannotBeWrittenIsLoggedNotFatal) {
  // Opening a folder for writing fails whatever the user's rights, whereas a read-only file would
  // still open for root.
  std::filesystem::create_directories(dir_ / "sdk-events.jsonl");  // a folder in its place
  SimulatedPluginHost& host = Start();
  host.Call("UMEvent", {"FinishLevel", "1005"});
  EXPECT_TRUE(Logged("cannot write"));
  // The same host must go on answering after the failed write.
  host.Call("InitGame", InitArgs());
  EXPECT_TRUE(sink_->WaitFor("onInitOver").has_value());
}

TEST_F(SimulatedPluginHostTest, RemindersReplaceTheirIdAndCancellingWithdrawsAll) {
  SimulatedPluginHost& host = StartInitialised();
  host.Call("CreateLocalNotification", {3600, "Bramblix", false, false, "first", 2});
  host.Call("CreateLocalNotification", {7200, "Bramblix", false, false, "second", 2});
  host.Call("CreateLocalNotification", {60, "Bramblix", false, false, "other", 3});
  auto reminders = host.State().notifications;
  ASSERT_EQ(reminders.size(), 2u);
  // The index is the reminder's id, not a position: after three calls there are two entries, ids 2
  // and 3, and id 2 holds the later text.
  EXPECT_EQ(reminders[2].message, "second");
  EXPECT_EQ(reminders[2].fireAt, clock_.Now() + 7200s);
  host.Call("CancelNotifications");
  EXPECT_TRUE(host.State().notifications.empty());
}

TEST_F(SimulatedPluginHostTest, GoesCleanlyWithAnAdStillOnScreenAndAnswersQueued) {
  SimulatedPluginSettings settings = Instant();
  settings.adShowSeconds = 3600;
  settings.purchaseSeconds = 3600;
  SimulatedPluginHost& host = StartInitialised(settings);
  host.Call("ShowRewardedVideo", {"LevelRevive"});
  host.Call("BuyItem", {"com.game.coins.99"});
  // Enough answers that some may still be queued when the host goes. How many get through varies
  // from run to run, so the checks below do not count them.
  for (int i = 0; i < 50; ++i) host.Answer("onInitOver", {});
  host_.reset();  // must not wait an hour, nor deliver anything after this
  const auto left = sink_->Waiting();
  EXPECT_EQ(std::count(left.begin(), left.end(), "onRewardedAdClosed"), 0);
  EXPECT_EQ(std::count(left.begin(), left.end(), "onBuyItemResponse"), 0);
  // A second reading must match the first, since an answer delivered after the destructor returned
  // would have lengthened the list.
  EXPECT_EQ(sink_->Waiting(), left);
}

// Headless runs: every answer but "onInitOver" (which the game waits for) comes at the frame its
// delay reaches at 60 frames a second, from the plug-in thread, and is there when the frame
// begins.
TEST_F(SimulatedPluginHostTest, CountingFramesEachAnswerComesInItsFrame) {
  SimulatedPluginSettings settings;
  settings.adShowSeconds = 0.5;
  settings.purchaseSeconds = 0.25;
  host_ = std::make_unique<SimulatedPluginHost>(log_, clock_, std::nullopt, settings);
  host_->SetCallback(sink_);
  // Set before the start-up call, so that the price answer is already counted in frames.
  host_->CountDelaysInFrames(60);
  host_->Call("InitGame", InitArgs());
  const auto init = sink_->WaitFor("onInitOver");
  ASSERT_TRUE(init.has_value());
  EXPECT_NE(init->thread, std::this_thread::get_id());

  struct Case {
    const char* request;
    const char* answer;
    int frames;
  };
  // Frames are the delay times 60: 0.5 s gives 30 and 0.25 s gives 15. An answer with no delay
  // still waits for the next frame, hence 1. The rows run in order on one host, and each takes its
  // answer before the next begins.
  const Case cases[] = {
      {"", "onSkuDetailsResponse", 1},                  // posted with the start-up answer
      {"ShowRewardedVideo", "onRewardedAdClosed", 30},  // 0.5 s on screen
      {"BuyItem", "onBuyItemResponse", 15},             // 0.25 s at the store
      {"ShowInterstitial", "onInterstitialAdClosed", 30},
      {"answer", "marker", 1},  // the driver's "sdk_answer"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const std::string request = c.request;
    if (request == "ShowRewardedVideo" || request == "ShowInterstitial")
      host_->Call(request, {std::string("Test")});
    else if (request == "BuyItem")
      host_->Call(request, {std::string("com.game.coins.99")});
    else if (request == "answer")
      host_->Answer("marker", {});
    // Runs all frames but the last and demands an empty queue after each, so an answer one frame
    // early fails. With a count of 1 the loop is skipped.
    for (int frame = 1; frame < c.frames; ++frame) {
      host_->AdvanceFrame();
      ASSERT_EQ(sink_->Waiting(), std::vector<std::string>{}) << "frame " << frame;
    }
    host_->AdvanceFrame();
    // Already delivered when the frame begins: no waiting on real time.
    ASSERT_EQ(sink_->Waiting(), std::vector<std::string>{c.answer});
    // A timeout of zero checks the queue once and does not sleep, so this passes only if
    // AdvanceFrame had already seen the answer delivered.
    const auto answer = sink_->WaitFor(c.answer, std::chrono::seconds(0));
    ASSERT_TRUE(answer.has_value());
    EXPECT_NE(answer->thread, std::this_thread::get_id());
  }
}

}  // namespace
}  // namespace engine
