/*
 * Drives the bridge against a scripted plug-in and checks both directions: the calls and arguments
 * the bridge hands over, and the answers it passes back to the game's callbacks. Most tests build
 * a bridge with MakeBridge, register callbacks through a request or a public field, inject an
 * answer with Answer or AnswerMessage, and then run Frame, because those answers are delivered by
 * the main loop and not when they arrive. Record's entries are compared as a whole vector, so
 * order, number and content are checked together. Tables whose cases need fresh state rebuild the
 * engine and the host before the bridge. The two text-helper tests at the end need no engine.
 */
#include "game/platform/velzo_game.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "game/flow/game_manager.hpp"
#include "game/platform/android_plugin_callback.hpp"
#include "game/platform/online_price_table.hpp"
#include "game/platform/velzo_ad_position.hpp"
#include "game/platform/velzo_notification.hpp"
#include "tests/game/platform/bridge_fixture.hpp"

namespace game {
namespace {

using engine::PluginCallRecord;
using engine::PluginValue;
using P = VelzoAdPosition;

// What one callback received.
struct Received {
  // The label the test gave to Record, not something the plug-in sent, so it shows which
  // registered callback was run.
  std::string kind;
  bool ok;
  std::string detail;
  // Compares all three members, which lets EXPECT_EQ work on whole vectors of entries.
  bool operator==(const Received&) const = default;
};

// Adds a shared list of deliveries to the bridge fixture, so callbacks of different kinds write to
// one sequence and their relative order can be checked.
class VelzoGameTest : public testing::BridgeTest {
 protected:
  // The returned callback owns a copy of the label but reaches the list through the fixture
  // pointer. It therefore sees a list that was cleared after registration, and it must not run
  // once the fixture is gone.
  VelzoGame::AdAction Record(std::string kind) {
    return [this, kind](bool ok, const std::string& detail) {
      received.push_back({kind, ok, detail});
    };
  }
  // Grows in delivery order and is not emptied between frames. Tests that loop over cases clear it
  // themselves.
  std::vector<Received> received;
};

// Start-up ---------------------------------------------------------------------------------

TEST_F(VelzoGameTest, StartUpHandsThePlugInItsTenSettingsInOrderAndWaitsForIt) {
  // The setup function runs before the bridge starts up: values assigned here already appear in
  // the InitGame call. Fields set after MakeBridge returns would come too late for that call.
  VelzoGame& bridge = MakeBridge([](VelzoGame& b) {
    b.SKUS = {"coins.99", "coins.399"};
    b.SUBS_SKUS = {"vip.month"};
    b.androidAdMobInterstitialId = "inter";
    b.androidAdMobRewardedId = "rewarded";
    b.androidAdMobBannerId = "banner";
    b.androidAdMobNativeId = "native";
    b.androidVelzoAppId = "app";
    b.gpPublicKey = "public-key";
    b.dataCollectServerUrl = "https://collect.example/game/submit.action";
  });
  ASSERT_FALSE(host().Calls().empty());
  // InitGame has to be the very first call, so front() is compared and not just any matching
  // record. The arguments are positional, and swapping two of the text settings would still be a
  // well-formed call, so each one has its own distinct value here.
  EXPECT_EQ(
      host().Calls().front(),
      (PluginCallRecord{
          "InitGame",
          {engine::MakeTextArray({"coins.99", "coins.399"}), engine::MakeTextArray({"vip.month"}),
           "inter", "rewarded", "banner", "native", "app", "public-key",
           "https://collect.example/game/submit.action", engine::PluginCallbackObject{}}}));
  // Awake returned only once the plug-in had reported onInitOver.
  ASSERT_TRUE(bridge.mAndroidPluginCallback);
  // Read with load() because the plug-in can report from its own thread while start-up waits for
  // this flag.
  EXPECT_TRUE(bridge.mAndroidPluginCallback->isInitOver.load());
  EXPECT_TRUE(bridge.IsInitOver());
  EXPECT_EQ(VelzoGame::instance, &bridge);
  EXPECT_NE(bridge.GetComponent<VelzoNotification>(), nullptr);
  // The number has to come from the plug-in: without one the same query answers -1.
  EXPECT_EQ(bridge.GetVersionCode(), 42);
}

TEST_F(VelzoGameTest, DebugModeSendsTheTestServerInsteadOfTheDataCollectionServer) {
  MakeBridge([](VelzoGame& b) {
    b.isDebug = true;
    b.dataCollectServerUrl = "https://collect.example/game/submit.action";
    b.dataCollectTestServerUrl = "http://test.example/game/submit.action";
  });
  // Index 8 is the server slot, the ninth of the ten arguments, just before the callback object.
  // Both addresses are set above, so the check shows that debug mode picks between them and does
  // not merely fill a gap.
  const auto init = CallsOf("InitGame");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(init[0].args[8], PluginValue{"http://test.example/game/submit.action"});
}

TEST_F(VelzoGameTest, ASecondBridgeRemovesItselfAndLeavesTheFirstAsItWas) {
  VelzoGame& first = MakeBridge();
  // Kept from before the second bridge exists, to show later that the first still holds the very
  // same callback object and was not initialised again.
  const auto callback = first.mAndroidPluginCallback;
  VelzoGame& second = MakeBridge();
  EXPECT_EQ(VelzoGame::instance, &first);
  // The second bridge is still readable here because its removal only takes effect with the frame
  // below. After that Frame the reference must not be used.
  EXPECT_EQ(second.mAndroidPluginCallback, nullptr);
  EXPECT_EQ(second.GetComponent<VelzoNotification>(), nullptr);
  Frame();
  EXPECT_EQ(engine().FindObjectsOfType<VelzoGame>().size(), 1u);
  EXPECT_EQ(CallsOf("InitGame").size(), 1u);
  EXPECT_EQ(first.mAndroidPluginCallback, callback);

  // A full request and answer after the duplicate is gone shows that its removal did not unhook
  // the first bridge from the plug-in.
  first.ShowRewardedVideo(P::POSITION_FREE_LIFE, Record("reward"));
  Answer("onRewardedAdClosed", {true, "Sim"});
  Frame();
  EXPECT_EQ(received, (std::vector<Received>{{"reward", true, "Sim"}}));
}

// Calls and their arguments ----------------------------------------------------------------

TEST_F(VelzoGameTest, EachOperationCallsThePlugInWithItsArgumentsInOrder) {
  VelzoGame& bridge = MakeBridge();
  // The key has 32 characters. It must be set before the table runs, since JoinQQGroup makes no
  // call to the plug-in without one and the group case would find an empty record.
  ASSERT_TRUE(bridge.SetAndroidGroupKey("Ab-_0123456789abcdefghijklmnopqr"));
  // Written with world first while the expected map lists level first: the order of entries in
  // this literal plays no part in the result.
  const VelzoGame::Dictionary dict{{"world", "1"}, {"level", "5"}};
  struct Case {
    const char* name;
    std::function<void(VelzoGame&)> call;
    PluginCallRecord expected;
  };
  // Several expected records hold more than the caller passed, because the bridge fills in values.
  // UMPay(0.99, 60.0) is sent as 0.99, 60.0, 1, and UMPay(3.99, "Shield", 1.5) as 3.99, "Shield",
  // 1, 1.5, 1. A null title becomes "Bramblix", and a null dictionary is still sent as an empty
  // value, so the call keeps its two arguments. Empty callbacks are accepted by the requests.
  const Case cases[] = {
      {"rewarded query",
       [](VelzoGame& b) { b.IsRewardedVideoLoaded(); },
       {"IsRewardedVideoLoaded", {}}},
      {"rewarded show",
       [](VelzoGame& b) { b.ShowRewardedVideo(P::POSITION_FREE_LIFE, {}); },
       {"ShowRewardedVideo", {"FreeLife"}}},
      {"interstitial show",
       [](VelzoGame& b) { b.ShowInterstitial(P::POSITION_LEVEL_FINISH, {}); },
       {"ShowInterstitial", {"LevelFinish"}}},
      {"full-house show",
       [](VelzoGame& b) { b.ShowFullHouseAd(P::POSITION_IN_GAME, {}); },
       {"ShowFullHouseAd", {"InGame"}}},
      {"reload", [](VelzoGame& b) { b.LoadAllAds(); }, {"LoadAllAds", {}}},
      {"exit ad", [](VelzoGame& b) { b.ShowExitAd({}); }, {"ShowExitAd", {}}},
      {"banner",
       [](VelzoGame& b) { b.ShowBannerAd(P::POSITION_LEVEL_PAUSE); },
       {"ShowBannerAd", {"LevelPAUSE"}}},
      {"purchase", [](VelzoGame& b) { b.BuyItem("coins.399", {}); }, {"BuyItem", {"coins.399"}}},
      {"group",
       [](VelzoGame& b) { b.JoinQQGroup(); },
       {"JoinQQGroup", {"(secret)"}}},  // the key reaches the plug-in, never the record
      {"push topic", [](VelzoGame& b) { b.FCMSubscribing("news"); }, {"FCMSubscribing", {"news"}}},
      {"reminder, null title",
       [](VelzoGame& b) { b.CreateLocalNotification(90, std::nullopt, false, true, "Come", 2); },
       {"CreateLocalNotification", {90, "Bramblix", false, true, "Come", 2}}},
      {"reminder, own title",
       [](VelzoGame& b) { b.CreateLocalNotification(5, "Hey", true, false, "Back", 4); },
       {"CreateLocalNotification", {5, "Hey", true, false, "Back", 4}}},
      {"event", [](VelzoGame& b) { b.Event("AddLivesByCoins"); }, {"UMEvent", {"AddLivesByCoins"}}},
      {"event with label",
       [](VelzoGame& b) { b.Event("FailLevel", "1005"); },
       {"UMEvent", {"FailLevel", "1005"}}},
      {"event with dictionary",
       [&dict](VelzoGame& b) { b.Event("Level", dict); },
       {"UMEvent", {"Level", engine::PluginMap{{"level", "5"}, {"world", "1"}}}}},
      {"event with null dictionary",
       [](VelzoGame& b) { b.Event("Level", std::nullopt); },
       {"UMEvent", {"Level", PluginValue{}}}},
      {"start level", [](VelzoGame& b) { b.StartLevel("1005"); }, {"UMStartLevel", {"1005"}}},
      {"level up",
       [](VelzoGame& b) { b.LevelUp(1005, "normalLevel TimeLeft: 80"); },
       {"LevelUp", {1005, "normalLevel TimeLeft: 80"}}},
      {"earn",
       [](VelzoGame& b) { b.EarnVirtualCurrency("Diamond", 300); },
       {"EarnVirtualCurrency", {"Diamond", 300}}},
      {"spend",
       [](VelzoGame& b) { b.SpendVirtualCurrency("Revive", "Diamond", 60); },
       {"SpendVirtualCurrency", {"Revive", "Diamond", 60}}},
      {"pay for coins", [](VelzoGame& b) { b.UMPay(0.99, 60.0); }, {"UMPay", {0.99, 60.0, 1}}},
      {"pay for an item",
       [](VelzoGame& b) { b.UMPay(3.99, "Shield", 1.5); },
       {"UMPay", {3.99, "Shield", 1, 1.5, 1}}},
      {"use", [](VelzoGame& b) { b.UMUse("Shield", 2, 0.5); }, {"UMUse", {"Shield", 2, 0.5}}},
      {"bonus item",
       [](VelzoGame& b) { b.UMBonus("Shield", 2, 0.5, 3); },
       {"UMBonus", {"Shield", 2, 0.5, 3}}},
      {"bonus coins", [](VelzoGame& b) { b.UMBonus(50.0, 3); }, {"UMBonus", {50.0, 3}}},
  };
  for (const Case& c : cases) {
    // Clearing before each case makes the one-element comparison strict: a second call made by the
    // same operation fails the case just as a wrong argument does.
    host().ClearCalls();
    c.call(bridge);
    EXPECT_EQ(host().Calls(), (std::vector<PluginCallRecord>{c.expected})) << c.name;
  }
  // The record holds only a placeholder for the key, so the real argument has to be read from the
  // scripted host.
  EXPECT_EQ(scripted.LastBoolArgs(),
            (std::vector<engine::PluginValue>{std::string("Ab-_0123456789abcdefghijklmnopqr")}))
      << "the plug-in gets the group's key itself";
}

TEST_F(VelzoGameTest, WithoutAGroupKeyTheGroupIsNotAskedAndWrongKeysAreRefused) {
  VelzoGame& bridge = MakeBridge();
  host().ClearCalls();
  // The refusal happens inside the bridge: it answers false, and the call list stays empty.
  EXPECT_FALSE(bridge.JoinQQGroup());
  EXPECT_TRUE(host().Calls().empty());
  EXPECT_FALSE(bridge.SetAndroidGroupKey("too-short"));
  // This key has the accepted length of 32, so it is the exclamation mark that gets it refused,
  // while the one before it fails on length.
  EXPECT_FALSE(bridge.SetAndroidGroupKey("Ab-_0123456789abcdefghijklmnop!r"));
  EXPECT_FALSE(bridge.SetGroupUin("1234567"));
  // Eight characters like the accepted number below, but the last is a letter. The case before it
  // has only digits but is one short.
  EXPECT_FALSE(bridge.SetGroupUin("1234567a"));
  EXPECT_TRUE(bridge.SetGroupUin("12345678"));
  // Both strings are 64 characters long, so length cannot decide: g is not a hexadecimal digit and
  // F is.
  EXPECT_FALSE(bridge.SetIOSGroupKey(std::string(64, 'g')));
  EXPECT_TRUE(bridge.SetIOSGroupKey(std::string(64, 'F')));
  // The number and the iOS key accepted above do not count as a group key here, and the refused
  // Android keys left nothing behind.
  EXPECT_FALSE(bridge.HasGroupKey());
}

TEST_F(VelzoGameTest, TheGroupKeyNeverReachesTheLogEvenInDebugMode) {
  const std::string key = "Zz-_0123456789abcdefghijklmnopqr";
  // The key and number are set during setup, so the log lines written by start-up in debug mode
  // are covered as well as those of the join. An ASSERT_TRUE that fails in here leaves only this
  // function; the test body carries on.
  VelzoGame& bridge = MakeBridge([&](VelzoGame& b) {
    b.isDebug = true;
    ASSERT_TRUE(b.SetAndroidGroupKey(key));
    ASSERT_TRUE(b.SetGroupUin("87654321"));
  });
  // Makes the plug-in accept the join, so the search of the log covers a join that succeeded.
  scripted.SetBool("JoinQQGroup", true);
  EXPECT_TRUE(bridge.JoinQQGroup());
  Frame();
  EXPECT_EQ(LogLinesContaining(key), 0);
  EXPECT_EQ(LogLinesContaining("87654321"), 0);
}

// Delivery of the plug-in's answers --------------------------------------------------------

TEST_F(VelzoGameTest, AnswersReachTheGameOnTheNextFrameInTheFixedOrder) {
  VelzoGame& bridge = MakeBridge();
  // One callback of each kind is registered, so all four can fall due on the same frame. Answers
  // then arrive as exit, purchase, reward, interstitial, yet delivery runs interstitial, reward,
  // purchase, exit: the order depends on the kind and not on arrival.
  bridge.ShowInterstitial(P::POSITION_LEVEL_FAIL, Record("interstitial"));
  bridge.ShowRewardedVideo(P::POSITION_FREE_COINS, Record("reward"));
  bridge.BuyItem("coins.99", Record("purchase"));
  bridge.ShowExitAd([this] { received.push_back({"exit", true, ""}); });
  // The plug-in answers in the opposite order.
  Answer("OnExitAdClosed", {});
  Answer("onBuyItemResponse", {true, "coins.99"});
  Answer("onRewardedAdClosed", {true, "NetA"});
  Answer("onInterstitialAdClosed", {"NetB"});
  EXPECT_TRUE(received.empty()) << "nothing is delivered off the main loop";
  Frame();
  EXPECT_EQ(received, (std::vector<Received>{{"interstitial", true, "NetB"},
                                             {"reward", true, "NetA"},
                                             {"purchase", true, "coins.99"},
                                             {"exit", true, ""}}));
  // Each kind has a flag that says an answer is waiting. Delivery must lower it, or the next frame
  // would run the same callback again.
  const auto& cb = *bridge.mAndroidPluginCallback;
  EXPECT_FALSE(cb.callInterstitialAdAction || cb.callRewardAdAction || cb.callBuyItemAction ||
               cb.callExitAdAction);
  Frame();
  EXPECT_EQ(received.size(), 4u) << "each answer is delivered once";
}

TEST_F(VelzoGameTest, EachAnswerReachesItsCallbackWithWhatThePlugInReported) {
  struct Case {
    const char* name;
    // Chooses the request that registers the callback. It is separate from the answer's name
    // because full-house ads and interstitials are both closed by onInterstitialAdClosed.
    const char* request;  // "interstitial", "fullhouse", "reward", "purchase"
    const char* answer;
    std::vector<PluginValue> args;
    Received expected;
  };
  // The interstitial answer carries only a network name, so the bridge supplies the true itself,
  // and a null name arrives as an empty string. Reward and purchase answers bring their own flag,
  // which is passed on unchanged: a declined purchase still runs its callback, with false and the
  // product id.
  const Case cases[] = {
      // An interstitial that closed was shown: always ok.
      {"interstitial",
       "interstitial",
       "onInterstitialAdClosed",
       {"NetB"},
       {"interstitial", true, "NetB"}},
      {"interstitial, null network",
       "interstitial",
       "onInterstitialAdClosed",
       {PluginValue{}},
       {"interstitial", true, ""}},
      {"full-house ad",
       "fullhouse",
       "onInterstitialAdClosed",
       {"NetC"},
       {"fullhouse", true, "NetC"}},
      {"reward earned", "reward", "onRewardedAdClosed", {true, "Sim"}, {"reward", true, "Sim"}},
      {"reward closed early",
       "reward",
       "onRewardedAdClosed",
       {false, "Sim"},
       {"reward", false, "Sim"}},
      {"purchase paid",
       "purchase",
       "onBuyItemResponse",
       {true, "coins.99"},
       {"purchase", true, "coins.99"}},
      {"purchase declined",
       "purchase",
       "onBuyItemResponse",
       {false, "coins.99"},
       {"purchase", false, "coins.99"}},
  };
  for (const Case& c : cases) {
    // A bridge created beside a living one removes itself, so each case starts with a new engine.
    // The host has to be chosen before MakeBridge, because the bridge connects to it during
    // start-up.
    MakeEngine();
    UseHost(scripted);
    VelzoGame& bridge = MakeBridge();
    received.clear();
    const std::string request = c.request;
    if (request == "interstitial")
      bridge.ShowInterstitial(P::POSITION_LEVEL_FINISH, Record(request));
    if (request == "fullhouse") bridge.ShowFullHouseAd(P::POSITION_IN_GAME, Record(request));
    if (request == "reward") bridge.ShowRewardedVideo(P::POSITION_LEVEL_REVIVE, Record(request));
    if (request == "purchase") bridge.BuyItem("coins.99", Record(request));
    Answer(c.answer, c.args);
    Frame();
    EXPECT_EQ(received, (std::vector<Received>{c.expected})) << c.name;
  }
}

TEST_F(VelzoGameTest, APaidPurchaseWithoutACallbackWaitsForTheNextPurchaseCallback) {
  VelzoGame& bridge = MakeBridge([](VelzoGame& b) { b.isDebug = true; });
  Answer("onBuyItemResponse", {true, "coins.1499"});
  // Several frames pass, not one, to show that the answer outlives repeated delivery attempts that
  // find no callback.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_TRUE(Logged("Velzo error =======>coins.1499"));
  // The waiting flag stays raised, which is what keeps the paid purchase available. Lowering it
  // without a callback would lose the purchase.
  EXPECT_TRUE(bridge.mAndroidPluginCallback->callBuyItemAction);
  // The next purchase callback gets it, on the frame after it is registered.
  bridge.BuyItem("coins.99", Record("purchase"));
  // Registering a callback does not deliver on the spot. On the next frame the callback given for
  // coins.99 receives coins.1499, so game code has to act on the id it is handed and not on the
  // one it asked for.
  EXPECT_TRUE(received.empty());
  Frame();
  EXPECT_EQ(received, (std::vector<Received>{{"purchase", true, "coins.1499"}}));
}

TEST_F(VelzoGameTest, APurchaseCallbackThatThrowsIsLoggedAndDeliveryGoesOn) {
  VelzoGame& bridge = MakeBridge();
  // The exit callback is registered too because it comes after the purchase in the delivery order.
  // Its entry after a single Frame shows that the exception did not cut that frame's delivery
  // short.
  bridge.BuyItem("coins.99", [](bool, const std::string&) { throw std::runtime_error("boom"); });
  bridge.ShowExitAd([this] { received.push_back({"exit", true, ""}); });
  Answer("onBuyItemResponse", {true, "coins.99"});
  Answer("OnExitAdClosed", {});
  Frame();
  EXPECT_TRUE(Logged("error =======>paySUK boom"));
  EXPECT_EQ(received, (std::vector<Received>{{"exit", true, ""}}));
  // The flag is down although the callback threw, so the failed purchase is not delivered again on
  // the next frame.
  EXPECT_FALSE(bridge.mAndroidPluginCallback->callBuyItemAction);
}

TEST_F(VelzoGameTest, ASecondRequestReplacesTheCallbackAndACallbackStaysUntilReplaced) {
  VelzoGame& bridge = MakeBridge();
  // There is one callback slot for each kind of request, not a queue. The second request
  // overwrites the first, whose callback never runs, and the slot is not emptied by delivery, so
  // the later answer with false reaches it as well.
  bridge.ShowRewardedVideo(P::POSITION_FREE_LIFE, Record("first"));
  bridge.ShowRewardedVideo(P::POSITION_FREE_LIFE, Record("second"));
  Answer("onRewardedAdClosed", {true, "Sim"});
  Frame();
  // A later answer without a new request still finds the registered callback.
  Answer("onRewardedAdClosed", {false, "Other"});
  Frame();
  EXPECT_EQ(received, (std::vector<Received>{{"second", true, "Sim"}, {"second", false, "Other"}}));
}

TEST_F(VelzoGameTest, AnAnswerThatComesWhileItsCallbackRunsIsKeptForTheNextFrame) {
  VelzoGame& bridge = MakeBridge();
  // Limits the callback to one extra answer. Without it each delivery would post another one, and
  // the second frame would leave an answer waiting.
  bool askedAgain = false;
  bridge.ShowRewardedVideo(P::POSITION_FREE_LIFE, [&](bool ok, const std::string& detail) {
    received.push_back({"reward", ok, detail});
    if (askedAgain) return;
    askedAgain = true;
    // Raises the waiting flag again while the first answer is still being delivered. If delivery
    // lowered the flag after the callback returned, this answer would be wiped out. As it is, the
    // first frame delivers Sim and the second delivers Again.
    Answer("onRewardedAdClosed", {true, "Again"});  // the next video closes meanwhile
  });
  Answer("onRewardedAdClosed", {true, "Sim"});
  Frame();
  Frame();
  EXPECT_EQ(received, (std::vector<Received>{{"reward", true, "Sim"}, {"reward", true, "Again"}}));
}

TEST_F(VelzoGameTest, MalformedAnswersAreLoggedAndChangeNothing) {
  VelzoGame& bridge = MakeBridge();
  // A callback is registered on purpose, so that a malformed answer passed on by mistake would
  // show up in the list.
  bridge.ShowRewardedVideo(P::POSITION_FREE_LIFE, Record("reward"));
  // The four answers fail in different ways: text where a flag belongs, no arguments at all, a
  // text and a number where two text arrays belong, and a name the bridge does not know.
  Answer("onRewardedAdClosed", {"yes", "Sim"});
  Answer("onRewardedAdClosed", {});
  Answer("onSkuDetailsResponse", {"coins.99", 3});
  Answer("onNoSuchCallback", {1});
  Frame();
  EXPECT_TRUE(received.empty());
  // The message names the types that came and not their values, so both arguments appear simply as
  // text.
  EXPECT_TRUE(Logged("onRewardedAdClosed came with (text, text)"));
  EXPECT_TRUE(Logged("onNoSuchCallback"));
  EXPECT_EQ(bridge.OnlinePrices->Size(), 0u);
}

// Prices -----------------------------------------------------------------------------------

TEST_F(VelzoGameTest, PriceAnswersKeepTheFirstPriceAndSkipNullPairs) {
  VelzoGame& bridge = MakeBridge([](VelzoGame& b) { b.isDebug = true; });
  using engine::PluginTextArray;
  // Products and prices are paired by index. The first pair is stored. The second has no product
  // and is logged as null, and the third has no price and is logged under its product id. As
  // coins.699 was only skipped, the next answer can still give it €6,99, while coins.99 keeps
  // €0,99 and ignores €1,99.
  Answer("onSkuDetailsResponse", {PluginTextArray{"coins.99", std::nullopt, "coins.699"},
                                  PluginTextArray{"€0,99", "€3,99", std::nullopt}});
  Answer("onSkuDetailsResponse",
         {PluginTextArray{"coins.99", "coins.699"}, PluginTextArray{"€1,99", "€6,99"}});
  // In the text form the price is the third tab-separated field and the product the fourth. The
  // first-price rule holds across both forms, so €9,99 does not replace the €0,99 that came in the
  // array answer.
  AnswerMessage("OnRequstProductInfoResponse", "x\ty\t€9,99\tcoins.99");
  AnswerMessage("OnRequstProductInfoResponse", "x\ty\t€14,99\tcoins.1499");
  AnswerMessage("OnRequstProductInfoResponse", "x\t€29,99\tcoins.2999");  // too few fields
  Frame();
  // The whole table is compared, which also shows that the message with only three fields added
  // nothing for coins.2999.
  EXPECT_EQ(bridge.OnlinePrices->Snapshot(),
            (std::map<std::string, std::string>{
                {"coins.99", "€0,99"}, {"coins.699", "€6,99"}, {"coins.1499", "€14,99"}}));
  EXPECT_TRUE(Logged("Velzo callback onSkuDetailsResponse Error: null"));
  EXPECT_TRUE(Logged("Velzo callback onSkuDetailsResponse Error: coins.699"));
}

// Text messages of the other mobile platform -----------------------------------------------

TEST_F(VelzoGameTest, TextMessagesCallTheirPendingCallbackOnceWithTheSplitFields) {
  struct Case {
    const char* message;
    const char* text;
    std::optional<Received> expected;  // nullopt: not called, and still pending
  };
  // The first field alone decides success, so "0\t1" and an empty text both give false. Ad
  // messages carry no network name, and the callback gets a fixed text instead. A purchase needs a
  // second field, which may be empty: "1\t" splits into two fields and is delivered, "1" has one
  // and is ignored, and a third field is dropped.
  const Case cases[] = {
      {"onRewardedAdClosed", "1", Received{"reward", true, "RewardedAd"}},
      {"onRewardedAdClosed", "0\t1", Received{"reward", false, "RewardedAd"}},
      {"onRewardedAdClosed", "", Received{"reward", false, "RewardedAd"}},
      {"onInterstitialAdClosed", "1", Received{"interstitial", true, "InterstitialAd"}},
      {"onInterstitialAdClosed", "0", Received{"interstitial", false, "InterstitialAd"}},
      {"onBuyItemResponse", "1\tcoins.99", Received{"purchase", true, "coins.99"}},
      {"onBuyItemResponse", "0\tcoins.99\textra", Received{"purchase", false, "coins.99"}},
      {"onBuyItemResponse", "1\t", Received{"purchase", true, ""}},
      {"onBuyItemResponse", "1", std::nullopt},
  };
  for (const Case& c : cases) {
    MakeEngine();
    UseHost(scripted);
    VelzoGame& bridge = MakeBridge();
    received.clear();
    // These messages use callbacks assigned straight to the bridge's fields, without a request to
    // the plug-in.
    bridge.showRewardAdAction = Record("reward");
    bridge.showInterstitialAdAction = Record("interstitial");
    bridge.buyItemAction = Record("purchase");
    AnswerMessage(c.message, c.text);
    EXPECT_TRUE(received.empty()) << "handled on the main loop";
    Frame();
    // A second frame gives a repeated delivery the chance to show up. The expected list has
    // exactly one entry.
    Frame();
    const std::string label = std::string(c.message) + " \"" + c.text + "\"";
    if (!c.expected) {
      EXPECT_TRUE(received.empty()) << label;
      // The ignored message must leave the callback in place, so that a complete one can still be
      // answered. Only the purchase field is checked, since the one case without a delivery is a
      // purchase.
      EXPECT_TRUE(bridge.buyItemAction) << label;
      continue;
    }
    EXPECT_EQ(received, (std::vector<Received>{*c.expected})) << label;
    const std::string kind = c.expected->kind;
    // Looks up the field that belongs to the delivered kind. Callbacks in these fields are used up
    // by one message, unlike those registered through requests, which stay until replaced.
    const bool cleared = kind == "reward"         ? !bridge.showRewardAdAction
                         : kind == "interstitial" ? !bridge.showInterstitialAdAction
                                                  : !bridge.buyItemAction;
    EXPECT_TRUE(cleared) << label;
  }
}

TEST_F(VelzoGameTest, AuthorizationStatusMessagesPassTheParsedNumber) {
  VelzoGame& bridge = MakeBridge();
  std::vector<int> statuses;
  bridge.getAuthorizationStatusAction = [&](int s) { statuses.push_back(s); };
  // Handled at once, with no Frame in between. Text that is not a number, or is empty, does not
  // run the callback at all, so the game is not handed a made-up status such as 0.
  bridge.GetAuthorizationStatus("3");
  bridge.GetAuthorizationStatus("three");
  bridge.GetAuthorizationStatus("");
  EXPECT_EQ(statuses, std::vector<int>{3});
}

// The reward-ad pattern --------------------------------------------------------------------

TEST_F(VelzoGameTest, TheRewardAdPatternTriesVideoThenInterstitialThenTellsThePlayer) {
  struct Case {
    const char* name;
    bool rewardedLoaded;
    bool interstitialLoaded;
    bool debugMode;
    const char* shows;                    // the plug-in call that shows an ad, or "toast"
    std::vector<PluginValue> answerArgs;  // for the ad's closing answer
    int expectGrants;
    std::vector<PluginValue> expectEvent;  // empty: no analytics event
  };
  const Case cases[] = {
      {"video watched",
       true,
       true,
       false,
       "ShowRewardedVideo",
       {true, "Sim"},
       1,
       {"WatchVideoAds", "AddLives"}},
      {"video closed early", true, true, false, "ShowRewardedVideo", {false, "Sim"}, 0, {}},
      {"interstitial fallback",
       false,
       true,
       false,
       "ShowInterstitial",
       {"Sim"},
       1,
       {"WatchInterstitialAds", "AddLives"}},
      {"nothing loaded", false, false, false, "toast", {}, 0, {}},
      {"debug grants at once", false, false, true, "none", {}, 1, {}},
  };
  for (const Case& c : cases) {
    MakeEngine();
    UseHost(scripted);
    VelzoGame& bridge = MakeBridge();
    std::vector<std::tuple<std::string, int, float>> toasts;
    bridge.showToast = [&](const std::string& m, int position, float seconds) {
      toasts.emplace_back(m, position, seconds);
    };
    // A static flag of the game manager, separate from the bridge's own isDebug. It is not tied to
    // the engine, so every case has to set it, including those that want it off.
    GameManager::isDebugMode = c.debugMode;
    scripted.SetBool("IsRewardedVideoLoaded", c.rewardedLoaded);
    scripted.SetBool("IsInterstitialLoaded", c.interstitialLoaded);
    // Drops the start-up calls, so that the debug case can demand an empty list and the toast case
    // can look at the last call.
    host().ClearCalls();
    int grants = 0;
    bridge.ShowRewardAd(
        P::POSITION_FREE_LIFE, VideoType::AddLives, [&] { ++grants; }, true);
    const std::string shows = c.shows;
    // Only an ad that was shown can close, so the toast and debug cases get no answer. In the ad
    // cases the reward hangs on this answer: a video closed with false grants nothing.
    if (shows == "ShowRewardedVideo") Answer("onRewardedAdClosed", c.answerArgs);
    if (shows == "ShowInterstitial") Answer("onInterstitialAdClosed", c.answerArgs);
    Frame();
    EXPECT_EQ(grants, c.expectGrants) << c.name;
    if (shows == "toast") {
      EXPECT_EQ(toasts, (std::vector<std::tuple<std::string, int, float>>{
                            {"Ad not ready yet!", 1, VelzoGame::kToastSeconds}}))
          << c.name;
      // With nothing loaded, the bridge ends by asking the plug-in to load ads again, so that a
      // later attempt may succeed.
      EXPECT_EQ(CallNames().back(), "LoadAllAds") << c.name;
    } else {
      EXPECT_TRUE(toasts.empty()) << c.name;
    }
    if (shows.starts_with("Show")) {
      ASSERT_EQ(CallsOf(shows).size(), 1u) << c.name;
      // The fallback passes on the position given for the video, so both ad kinds are shown for
      // the same place in the game.
      EXPECT_EQ(CallsOf(shows)[0].args, std::vector<PluginValue>{"FreeLife"}) << c.name;
    }
    if (shows == "none") {
      // Debug mode does not even ask whether an ad is loaded; the reward is granted without
      // touching the plug-in.
      EXPECT_TRUE(host().Calls().empty()) << c.name;
    }
    const auto events = CallsOf("UMEvent");
    if (c.expectEvent.empty()) {
      EXPECT_TRUE(events.empty()) << c.name;
    } else {
      // A granted ad reports exactly one event, whose first value tells video from interstitial
      // and whose second is the kind of reward.
      ASSERT_EQ(events.size(), 1u) << c.name;
      EXPECT_EQ(events[0].args, c.expectEvent) << c.name;
    }
  }
  // The last case leaves the static flag on. Left that way, it would make later tests in this
  // process grant rewards without showing ads.
  GameManager::isDebugMode = false;
}

// Without the plug-in ----------------------------------------------------------------------

TEST_F(VelzoGameTest, WithoutThePlugInQueriesAnswerFalseRequestsDoNothingAndExitQuits) {
  // Has to come before MakeBridge, which would otherwise connect to the plug-in during start-up
  // and create the callback object.
  UseHost(none);
  VelzoGame& bridge = MakeBridge();
  EXPECT_EQ(bridge.mAndroidPluginCallback, nullptr);
  EXPECT_FALSE(bridge.IsInitOver());
  EXPECT_FALSE(bridge.IsRewardedVideoLoaded());
  EXPECT_FALSE(bridge.IsInterstitialLoaded());
  EXPECT_FALSE(bridge.IsFullHouseAdLoaded());
  EXPECT_FALSE(bridge.IsPayUser());
  EXPECT_FALSE(bridge.IsRateUs());
  EXPECT_FALSE(bridge.JoinQQGroup());
  EXPECT_EQ(bridge.FCMRegistrationToken(), std::nullopt);
  EXPECT_EQ(bridge.GetVersionCode(), -1);

  bridge.ShowRewardedVideo(P::POSITION_FREE_LIFE, Record("reward"));
  bridge.BuyItem("coins.99", Record("purchase"));
  bridge.Event("FailLevel", "1005");
  bridge.CreateLocalNotification(60, std::nullopt, false, false, "m", 1);
  std::vector<std::string> toasts;
  // Both loaded queries answer false without a plug-in, so the reward request runs through to its
  // last step, the toast, and grants nothing.
  bridge.showToast = [&](const std::string& m, int, float) { toasts.push_back(m); };
  int grants = 0;
  bridge.ShowRewardAd(P::POSITION_FREE_COINS, VideoType::AddCoins, [&] { ++grants; });
  Frame();
  EXPECT_TRUE(host().Calls().empty());
  EXPECT_TRUE(received.empty());
  EXPECT_EQ(grants, 0);
  EXPECT_EQ(toasts, std::vector<std::string>{"Ad not ready yet!"});

  EXPECT_FALSE(engine().quitRequested());
  bool exitCalled = false;
  bridge.ShowExitAd([&] { exitCalled = true; });
  // The quit is requested inside ShowExitAd itself, with no frame needed. The callback is not run,
  // since no exit ad will ever close.
  EXPECT_TRUE(engine().quitRequested());
  EXPECT_FALSE(exitCalled);
}

TEST_F(VelzoGameTest, WithThePlugInTheExitAdOnlyAsksThePlugIn) {
  VelzoGame& bridge = MakeBridge();
  bool exitCalled = false;
  bridge.ShowExitAd([&] { exitCalled = true; });
  // Runs a frame first, so that a quit requested late would also be seen. With a plug-in, what
  // happens after the exit ad is left to the game's callback.
  Frame();
  EXPECT_FALSE(engine().quitRequested());
  Answer("OnExitAdClosed", {});
  Frame();
  EXPECT_TRUE(exitCalled);
}

// The log ----------------------------------------------------------------------------------

TEST_F(VelzoGameTest, TheBridgeLogsOnlyInDebugModeWithItsPrefix) {
  {
    // Kept in its own block so that this reference is out of scope before MakeEngine replaces the
    // engine it belongs to.
    VelzoGame& quiet = MakeBridge();
    quiet.ShowRewardedVideo(P::POSITION_FREE_LIFE, Record("reward"));
    Answer("onRewardedAdClosed", {true, "Sim"});
    Frame();
    quiet.VelzoLog("anything {0}", {"at all"});
    // The count covers start-up, the delivered answer and the direct VelzoLog call. All three are
    // silent while isDebug is off.
    EXPECT_EQ(LogLinesContaining("Velzo "), 0);
  }
  MakeEngine();
  UseHost(scripted);
  VelzoGame& loud = MakeBridge([](VelzoGame& b) { b.isDebug = true; });
  loud.ShowRewardedVideo(P::POSITION_FREE_LIFE, Record("reward"));
  Answer("onRewardedAdClosed", {false, "Sim"});
  // The number needs 64 bits. In the log it comes before the flag, the reverse of the order in
  // which the two arguments arrive.
  Answer("onSubsItemStateUpdate", {true, std::int64_t{1766400000000}});
  Frame();
  // Placeholders are filled by index and not by position: {1} takes y and {0} takes x. There is no
  // third argument, so {2} is left as written.
  loud.VelzoLog("a {1} and {0}, {2} stays", {"x", "y"});
  for (const char* line :
       {"Velzo Start initialization", "Velzo callback onInitOver", "Velzo End initialization",
        "Velzo Start", "Velzo callback onRewardedAdClosed: False",
        "Velzo callback onSubsItemStateUpdate 1766400000000_True", "Velzo a y and x, {2} stays"})
    EXPECT_TRUE(Logged(line)) << line;
}

// Helpers ----------------------------------------------------------------------------------

TEST(VelzoGameText, DictionariesAreWrittenAsQuotedPairsWithoutEscaping) {
  using D = VelzoGame::Dictionary;
  EXPECT_EQ(VelzoGame::MyDictionaryToJson(D{}), "{}");
  // The exact spacing is part of the expected text: a space after each colon, none after the comma
  // between pairs.
  EXPECT_EQ(VelzoGame::MyDictionaryToJson(D{{"a", "1"}, {"b", "2"}}), R"({"a": "1","b": "2"})");
  EXPECT_EQ(VelzoGame::MyDictionaryToJson(D{{"say", "\"hi\""}}), R"({"say": ""hi""})");
}

TEST(VelzoGameText, MessagesSplitOnTabsKeepingEmptyFields) {
  using V = std::vector<std::string>;
  // The number of fields is the number of tabs plus one, so an empty message is one empty field
  // and "\t\tx\t" gives four. Code that counts fields relies on this, for example to tell a
  // purchase message with an empty product from one that has none.
  EXPECT_EQ(VelzoGame::SplitMessage(""), V{""});
  EXPECT_EQ(VelzoGame::SplitMessage("1\tcoins.99"), (V{"1", "coins.99"}));
  EXPECT_EQ(VelzoGame::SplitMessage("\t\tx\t"), (V{"", "", "x", ""}));
}

}  // namespace
}  // namespace game
