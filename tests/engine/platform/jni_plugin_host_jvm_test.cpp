// The JNI plug-in host against a real Java VM (Debian's OpenJDK, -Xcheck:jni on) and the
// plug-in's Java stand-in: the calls arrive in Java by name with their Java types, the answers
// come back through the callback object's native methods, failures are warnings, and nothing
// is left holding a reference.
#include "engine/platform/jni_plugin_host.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "support/jvm/test_jvm.hpp"
#include "tests/engine/platform/queue_sink.hpp"

namespace engine {
namespace {

using test_support::QueueSink;
using testing_support::TestJvm;

bool Logged(const Log& log, std::string_view part) {
  for (const auto& line : log.LastLines(200))
    if (line.find(part) != std::string::npos) return true;
  return false;
}

std::string LogText(const Log& log) {
  std::string out;
  for (const auto& line : log.LastLines(200)) out += line + "\n";
  return out;
}

// Gives each test its own activity and host on one shared VM. Calls go out through host_ and are
// read back as text from the Java activity; answers arrive in sink_, often from another thread.
// After each test the VM's output is searched for JNI complaints, so wrong use of JNI fails a test
// whose own expectations all hold.
class JniPluginHostJvmTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(jvm_.vm(), nullptr);
    // The VM's output runs on from test to test, so its length now marks where this test's part
    // begins.
    outputFrom_ = TestJvm::Output().size();
    activity_ = jvm_.NewActivity();
    host_ = std::make_unique<JniPluginHost>(log_, jvm_.vm(), activity_);
    ASSERT_TRUE(host_->Present()) << LogText(log_);
    // Set before any call, so no answer can come without a place to go.
    host_->SetCallback(sink_);
  }
  void TearDown() override {
    host_.reset();
    // Null if SetUp stopped early; googletest runs TearDown even then.
    if (activity_) jvm_.env()->DeleteGlobalRef(activity_);
    EXPECT_EQ(TestJvm::JniComplaints(outputFrom_), std::vector<std::string>{});
  }
  std::vector<std::string> JavaCalls() { return jvm_.Calls(activity_); }
  void ClearJavaCalls() { jvm_.CallVoid(activity_, "clearCalls", "()V"); }
  void Drain() { jvm_.CallVoid(activity_, "drain", "()V"); }
  void FailOn(const char* method) {
    JNIEnv* env = jvm_.env();
    jstring name = env->NewStringUTF(method);
    jvm_.CallVoid(activity_, "failOn", "(Ljava/lang/String;)V", name);
    // The test's thread stays in native code, so local references aren't freed by a return to Java
    // and must be dropped by hand.
    env->DeleteLocalRef(name);
  }

  // HotSpot allows one VM per process, so the tests share this one.
  TestJvm& jvm_ = TestJvm::Get();
  std::size_t outputFrom_ = 0;
  Log log_{LogLevel::Debug, false};
  jobject activity_ = nullptr;
  std::unique_ptr<JniPluginHost> host_;
  std::shared_ptr<QueueSink> sink_ = std::make_shared<QueueSink>();
};

// Each call the bridge makes, and how the Java side receives it.
struct JavaCall {
  // Selects the host method: Call for no answer, CallBool for a bool, CallString for text.
  enum class Form { Plain, Bool, Text } form;
  const char* method;
  std::vector<PluginValue> args;
  // The call as the Java side writes it down, with the Java type of each argument, such as "int
  // 1005".
  const char* arrived;
};

// Runs a table of calls through the host and compares what Java received. The C++ type of an
// argument decides its Java type, so 60.0 must arrive as a double and 1 as an int. Overloads are
// told apart by number and type: UMEvent takes one text, two texts, or a text and a map, and an
// empty PluginValue in second place must pick the Map version although null would also fit a
// String.
TEST_F(JniPluginHostJvmTest, EveryCallOfTheBridgeArrivesInJavaByNameWithItsArgumentsInOrder) {
  using F = JavaCall::Form;
  const PluginTextArray skus = MakeTextArray({"coins.99", "coins.399"});
  const std::vector<JavaCall> table = {
      {F::Plain,
       "InitGame",
       {skus, PluginTextArray{}, "int-id", "rew-id", "ban-id", "nat-id", "app-id", "pub-key",
        "http://127.0.0.1:8780/game/submit.action", PluginCallbackObject{}},
       "InitGame(String[] [coins.99, coins.399], String[] [], String \"int-id\", String "
       "\"rew-id\", String \"ban-id\", String \"nat-id\", String \"app-id\", String \"pub-key\", "
       "String \"http://127.0.0.1:8780/game/submit.action\", VelzoPluginCallback)"},
      {F::Bool, "IsRewardedVideoLoaded", {}, "IsRewardedVideoLoaded()"},
      {F::Plain, "ShowRewardedVideo", {"LevelStart"}, "ShowRewardedVideo(String \"LevelStart\")"},
      {F::Bool, "IsInterstitialLoaded", {}, "IsInterstitialLoaded()"},
      {F::Plain, "ShowInterstitial", {"LevelFinish"}, "ShowInterstitial(String \"LevelFinish\")"},
      {F::Bool, "IsFullHouseAdLoaded", {}, "IsFullHouseAdLoaded()"},
      {F::Plain, "ShowFullHouseAd", {"LevelFail"}, "ShowFullHouseAd(String \"LevelFail\")"},
      {F::Plain, "LoadAllAds", {}, "LoadAllAds()"},
      {F::Plain, "ShowExitAd", {}, "ShowExitAd()"},
      {F::Plain, "ShowBannerAd", {"InGame"}, "ShowBannerAd(String \"InGame\")"},
      {F::Plain, "HideBannerAd", {"Über 🎮 €"}, "HideBannerAd(String \"Über 🎮 €\")"},
      {F::Plain, "BuyItem", {"coins.399"}, "BuyItem(String \"coins.399\")"},
      {F::Bool, "IsPayUser", {}, "IsPayUser()"},
      {F::Plain, "RateUs", {}, "RateUs()"},
      {F::Bool, "IsRateUs", {}, "IsRateUs()"},
      {F::Plain, "MoreGame", {}, "MoreGame()"},
      {F::Bool, "JoinQQGroup", {"k-e_y"}, "JoinQQGroup(String \"k-e_y\")"},
      {F::Text, "FCMRegistrationToken", {}, "FCMRegistrationToken()"},
      {F::Plain, "FCMSubscribing", {"news"}, "FCMSubscribing(String \"news\")"},
      {F::Plain, "FCMUnSubscribing", {"news"}, "FCMUnSubscribing(String \"news\")"},
      {F::Plain,
       "CreateLocalNotification",
       {3600, "Bramblix", true, false, "Lives are full", 2},
       "CreateLocalNotification(int 3600, String \"Bramblix\", boolean true, boolean false, "
       "String \"Lives are full\", int 2)"},
      {F::Plain, "CancelNotifications", {}, "CancelNotifications()"},
      {F::Plain, "UMEvent", {"AddLivesByCoins"}, "UMEvent(String \"AddLivesByCoins\")"},
      {F::Plain,
       "UMEvent",
       {"FinishLevel", "1005"},
       "UMEvent(String \"FinishLevel\", String \"1005\")"},
      {F::Plain,
       "UMEvent",
       {"Shop", PluginMap{{"pack", "coins.99"}}},
       "UMEvent(String \"Shop\", HashMap {pack=coins.99})"},
      {F::Plain, "UMEvent", {"Shop", PluginValue{}}, "UMEvent(String \"Shop\", Map null)"},
      {F::Plain, "UMStartLevel", {"1005"}, "UMStartLevel(String \"1005\")"},
      {F::Plain, "UMFinishLevel", {"1005"}, "UMFinishLevel(String \"1005\")"},
      {F::Plain, "UMFailLevel", {"30002"}, "UMFailLevel(String \"30002\")"},
      {F::Plain,
       "LevelUp",
       {1005, "normalLevel TimeLeft: 30"},
       "LevelUp(int 1005, String \"normalLevel TimeLeft: 30\")"},
      {F::Plain,
       "FirebaseLogEvent",
       {"NextGame", "01_05"},
       "FirebaseLogEvent(String \"NextGame\", String \"01_05\")"},
      {F::Plain,
       "EarnVirtualCurrency",
       {"Diamond", 300},
       "EarnVirtualCurrency(String \"Diamond\", int 300)"},
      {F::Plain,
       "SpendVirtualCurrency",
       {"Revive", "Diamond", 60},
       "SpendVirtualCurrency(String \"Revive\", String \"Diamond\", int 60)"},
      {F::Plain, "UMPay", {0.99, 60.0, 1}, "UMPay(double 0.99, double 60.0, int 1)"},
      {F::Plain,
       "UMPay",
       {3.99, "coins", 1, 3.99, 1},
       "UMPay(double 3.99, String \"coins\", int 1, double 3.99, int 1)"},
      {F::Plain, "UMUse", {"Shield", 2, 1.5}, "UMUse(String \"Shield\", int 2, double 1.5)"},
      {F::Plain,
       "UMBuyItem",
       {"Shield", 2, 1.5},
       "UMBuyItem(String \"Shield\", int 2, double 1.5)"},
      {F::Plain,
       "UMBonus",
       {"Gold", 5, 0.5, 3},
       "UMBonus(String \"Gold\", int 5, double 0.5, int 3)"},
      {F::Plain, "UMBonus", {100.0, 3}, "UMBonus(double 100.0, int 3)"},
  };
  for (const JavaCall& c : table) {
    SCOPED_TRACE(c.arrived);
    // The comparison below expects a list of exactly one call, so the previous row has to be
    // cleared first.
    ClearJavaCalls();
    switch (c.form) {
      case F::Plain:
        host_->Call(c.method, c.args);
        break;
      case F::Bool:
        host_->CallBool(c.method, c.args);
        break;
      case F::Text:
        EXPECT_EQ(host_->CallString(c.method, c.args), "jvm-stand-in-token");
        break;
    }
    EXPECT_EQ(JavaCalls(), std::vector<std::string>{c.arrived});
  }
  // The host's warnings about failed calls begin with these words, so none of the rows may have
  // produced one.
  EXPECT_FALSE(Logged(log_, "Plug-in call")) << LogText(log_);
  // Every call is also on the record, in order, as with every host.
  EXPECT_EQ(host_->Calls().size(), table.size());
}

TEST_F(JniPluginHostJvmTest, TheBoolQueriesAnswerWhatThePlugInSays) {
  EXPECT_TRUE(host_->CallBool("IsRewardedVideoLoaded"));
  // False first and true after RateUs, so the answer really comes from the plug-in's state and not
  // from a default.
  EXPECT_FALSE(host_->CallBool("IsRateUs"));
  host_->Call("RateUs");
  EXPECT_TRUE(host_->CallBool("IsRateUs"));
  EXPECT_TRUE(host_->CallBool("JoinQQGroup", {"key"}));
  EXPECT_FALSE(host_->CallBool("JoinQQGroup", {""}));
}

TEST_F(JniPluginHostJvmTest,
       InitGameHandsOverTheCallbackObjectWhoseAnswersComeFromThePlugInThread) {
  // The last argument is only a marker on the C++ side; Java receives a real callback object in
  // its place, as the InitGame row of the call table shows.
  host_->Call("InitGame", {MakeTextArray({"coins.99", "coins.1499", "starter"}), PluginTextArray{},
                           "", "", "", "", "", "", "", PluginCallbackObject{}});
  const auto init = sink_->WaitFor("onInitOver");
  ASSERT_TRUE(init.has_value());
  // The answer comes on another thread than the test's, so a sink must cope with being called from
  // elsewhere.
  EXPECT_NE(init->thread, std::this_thread::get_id());
  const auto prices = sink_->WaitFor("onSkuDetailsResponse");
  ASSERT_TRUE(prices.has_value());
  // A product without a price comes as a null element, as the plug-in sends it.
  EXPECT_EQ(prices->args,
            (std::vector<PluginValue>{MakeTextArray({"coins.99", "coins.1499", "starter"}),
                                      PluginTextArray{"US$0.99", "US$14.99", std::nullopt}}));
  // An ad shown is answered through the same object.
  host_->Call("ShowRewardedVideo", {"LevelRevive"});
  const auto closed = sink_->WaitFor("onRewardedAdClosed");
  ASSERT_TRUE(closed.has_value());
  EXPECT_EQ(closed->args, (std::vector<PluginValue>{true, "JvmStandIn"}));
}

TEST_F(JniPluginHostJvmTest, AnswersFromAJavaThreadComeBackInTheOrderSent) {
  host_->Call("InitGame", {PluginTextArray{}, PluginTextArray{}, "", "", "", "", "", "", "",
                           PluginCallbackObject{}});
  // Takes the answers of InitGame out of the sink first. Left there, its onInitOver would be
  // mistaken for the end mark of the burst.
  ASSERT_TRUE(sink_->WaitFor("onInitOver").has_value());
  ASSERT_TRUE(sink_->WaitFor("onSkuDetailsResponse").has_value());
  constexpr int kAnswers = 500;
  jvm_.CallVoid(activity_, "answerBurst", "(I)V", static_cast<jint>(kAnswers));
  for (int i = 0; i < kAnswers; ++i) {
    const auto answer = sink_->WaitFor("onBuyItemResponse");
    ASSERT_TRUE(answer.has_value()) << i;
    // Each answer carries its number, so a lost, doubled or swapped one fails here: the third must
    // be true with "sku.2".
    ASSERT_EQ(answer->args, (std::vector<PluginValue>{i % 2 == 0, "sku." + std::to_string(i)}));
  }
  EXPECT_TRUE(sink_->WaitFor("onInitOver").has_value());  // the burst's end mark, last
}

// Sends answers from the C++ side through the Java callback object, whose native methods lead back
// into the sink. The round trip must keep 64-bit numbers, missing array elements, non-ASCII text
// and null.
TEST_F(JniPluginHostJvmTest, AnswerCallsTheJavaCallbackObjectWhoseNativesReachTheGame) {
  host_->Answer("onSubsItemStateUpdate", {true, std::int64_t{1767225600123}});
  host_->Answer("onSkuDetailsResponse",
                {PluginTextArray{"a", std::nullopt}, PluginTextArray{"€1,99", "2"}});
  host_->Answer("onInterstitialAdClosed", {PluginValue{}});
  host_->Answer("OnExitAdClosed", {});
  const auto subs = sink_->WaitFor("onSubsItemStateUpdate");
  ASSERT_TRUE(subs.has_value());
  EXPECT_EQ(subs->args, (std::vector<PluginValue>{true, std::int64_t{1767225600123}}));
  EXPECT_NE(subs->thread, std::this_thread::get_id());
  const auto prices = sink_->WaitFor("onSkuDetailsResponse");
  ASSERT_TRUE(prices.has_value());
  EXPECT_EQ(prices->args, (std::vector<PluginValue>{PluginTextArray{"a", std::nullopt},
                                                    PluginTextArray{"€1,99", "2"}}));
  const auto closed = sink_->WaitFor("onInterstitialAdClosed");
  ASSERT_TRUE(closed.has_value());
  EXPECT_EQ(closed->args, (std::vector<PluginValue>{PluginValue{}}));  // Java's null
  EXPECT_TRUE(sink_->WaitFor("OnExitAdClosed").has_value());

  // A number that fits in an int (as the driver reads one from JSON) is widened into a long
  // parameter, and into a double one, as Java would.
  host_->Answer("onSubsItemStateUpdate", {false, 1767225});
  const auto widened = sink_->WaitFor("onSubsItemStateUpdate");
  ASSERT_TRUE(widened.has_value());
  // Sent as an int, expected as a 64-bit value: the Java parameter's type decides what comes back.
  EXPECT_EQ(widened->args, (std::vector<PluginValue>{false, std::int64_t{1767225}}));
  ClearJavaCalls();
  // All three are ints here; the first two meet double parameters and the third an int, so just
  // those two change.
  host_->Call("UMPay", {1, 60, 1});
  EXPECT_EQ(JavaCalls(), std::vector<std::string>{"UMPay(double 1.0, double 60.0, int 1)"});

  // Not a method of the callback interface: a warning, and the next answer still comes.
  host_->Answer("onSomethingElse", {1});
  host_->Answer("onInitOver", {});
  EXPECT_TRUE(sink_->WaitFor("onInitOver").has_value());
  EXPECT_TRUE(Logged(log_, "Plug-in call onSomethingElse(int): the plug-in has no public method"))
      << LogText(log_);
  // Nothing is left over, so no answer was delivered twice and the refused one never reached the
  // sink.
  EXPECT_EQ(sink_->Waiting(), std::vector<std::string>{});
}

// Makes calls fail in three ways: by an exception, by a name or argument types that fit nothing,
// and by the wrong return type. The caller gets a warning in the log and a neutral answer, and the
// host must stay usable.
TEST_F(JniPluginHostJvmTest, AThrowingOrMissingMethodIsAWarningNamingTheCallAndPlayGoesOn) {
  FailOn("ShowRewardedVideo");
  FailOn("IsPayUser");
  host_->Call("ShowRewardedVideo", {"LevelStart"});
  EXPECT_TRUE(Logged(log_,
                     "Plug-in call ShowRewardedVideo(text): threw "
                     "java.lang.IllegalStateException: told to fail"))
      << LogText(log_);
  EXPECT_FALSE(host_->CallBool("IsPayUser"));  // a query that throws answers as without it
  EXPECT_TRUE(Logged(log_, "Plug-in call IsPayUser(): threw java.lang.IllegalStateException"));

  struct Missing {
    const char* method;
    std::vector<PluginValue> args;
    const char* logged;
  };
  // Argument types count as much as the name. A 64-bit 5 isn't narrowed to the int that LevelUp
  // takes, even though the value would fit. UMPay is there with three and five arguments but not
  // with two.
  const std::vector<Missing> missing = {
      {"NoSuchMethod", {1}, "Plug-in call NoSuchMethod(int): the plug-in has no public method"},
      {"ShowRewardedVideo", {5}, "Plug-in call ShowRewardedVideo(int): the plug-in has no"},
      {"UMPay", {0.99, 60.0}, "Plug-in call UMPay(double, double): the plug-in has no"},
      {"LevelUp", {std::int64_t{5}, "x"}, "Plug-in call LevelUp(long, text): the plug-in has no"},
  };
  for (const Missing& m : missing) {
    host_->Call(m.method, m.args);
    EXPECT_TRUE(Logged(log_, m.logged)) << m.logged << "\n" << LogText(log_);
  }
  // A method that is there but answers something else than asked for.
  EXPECT_FALSE(host_->CallBool("ShowBannerAd", {"InGame"}));
  EXPECT_TRUE(Logged(log_,
                     "Plug-in call ShowBannerAd(text): the plug-in has no public method of "
                     "this name taking these arguments answering a bool"));
  // A bool method isn't turned into text: the result is empty, not "true".
  EXPECT_EQ(host_->CallString("IsRewardedVideoLoaded"), std::nullopt);

  // Play goes on: the same host still reaches the plug-in.
  ClearJavaCalls();
  // JNI forbids most calls while a Java exception is pending, so this also shows that the earlier
  // exceptions were cleared.
  EXPECT_TRUE(host_->CallBool("IsRewardedVideoLoaded"));
  host_->Call("LoadAllAds");
  EXPECT_EQ(JavaCalls(), (std::vector<std::string>{"IsRewardedVideoLoaded()", "LoadAllAds()"}));
}

TEST_F(JniPluginHostJvmTest, TheFailureOfACallWithSecretsNeverQuotesThem) {
  // Marks the method by name, before the call; the text it is given must then stay out of the log
  // even when Java quotes it in an exception.
  host_->MarkSecretArguments("JoinQQGroup");
  FailOn("JoinQQGroup");
  FailOn("UMStartLevel");
  EXPECT_FALSE(host_->CallBool("JoinQQGroup", {"SECRET-group-key-0123456789abcdef"}));
  host_->Call("UMStartLevel", {"1005"});
  const std::string log = LogText(log_);
  // The warning keeps the argument type and the exception's class but drops its message, which
  // would quote the arguments.
  EXPECT_NE(log.find("Plug-in call JoinQQGroup(text): threw java.lang.IllegalStateException;"),
            std::string::npos)
      << log;
  EXPECT_EQ(log.find("SECRET"), std::string::npos) << log;
  // Other calls keep the exception's message, which helps find the fault.
  EXPECT_NE(log.find("told to fail UMStartLevel(String \"1005\")"), std::string::npos) << log;
}

TEST_F(JniPluginHostJvmTest, TheVersionCodeComesFromThePackageManager) {
  EXPECT_EQ(host_->VersionCode(), 7);
  jvm_.CallVoid(activity_, "setVersionCode", "(I)V", static_cast<jint>(1042));
  // The second read must see the new number, so the host can't keep the first one for later.
  EXPECT_EQ(host_->VersionCode(), 1042);
}

TEST_F(JniPluginHostJvmTest, ACallFromAThreadTheVmDoesNotKnowIsAttachedOnlyForTheCall) {
  bool answer = false;
  // Starts as the value that would mean still attached, so the test can't pass unless the thread
  // has really set it.
  jint afterwards = JNI_OK;
  std::thread game([&] {
    answer = host_->CallBool("IsRewardedVideoLoaded");
    host_->Call("UMEvent", {"FromAThread", "1"});
    void* env = nullptr;
    // Attachment belongs to a thread, so this has to be asked on the same one. GetEnv only reports
    // and doesn't attach.
    afterwards = jvm_.vm()->GetEnv(&env, JNI_VERSION_1_6);
  });
  // Joined before the two results are read, which would otherwise be a data race.
  game.join();
  EXPECT_TRUE(answer);
  EXPECT_EQ(afterwards, JNI_EDETACHED);
  EXPECT_EQ(JavaCalls().back(), "UMEvent(String \"FromAThread\", String \"1\")");
}

// Makes a short round to warm up, counts the VM's global references, makes a long round and counts
// again. A leak per call would grow with the 10,000 calls, while setup costs fall into the first
// round.
TEST_F(JniPluginHostJvmTest, TenThousandCallsAndAnswersLeaveNoReferenceBehind) {
  host_->Call("InitGame", {PluginTextArray{}, PluginTextArray{}, "", "", "", "", "", "", "",
                           PluginCallbackObject{}});
  ASSERT_TRUE(sink_->WaitFor("onSkuDetailsResponse").has_value());
  const auto round = [&](int calls) {
    for (int i = 0; i < calls; ++i) {
      // Five kinds of call take turns, so maps, texts, returned strings, arrays with callback
      // objects and ints each come up 2,000 times in the long round.
      switch (i % 5) {
        case 0:
          host_->Call("UMEvent", {"Shop", PluginMap{{"pack", "coins." + std::to_string(i)}}});
          break;
        case 1:
          host_->CallBool("JoinQQGroup", {"key-" + std::to_string(i)});
          break;
        case 2:
          host_->CallString("FCMRegistrationToken");
          break;
        case 3:
          host_->Call("InitGame", {MakeTextArray({"a" + std::to_string(i)}), PluginTextArray{}, "",
                                   "", "", "", "", "", "", PluginCallbackObject{}});
          break;
        case 4:
          host_->Call("LevelUp", {i, "level " + std::to_string(i)});
          break;
      }
      // One answer per hundred calls: 10 in the short round, 100 in the long one. The loop at the
      // end of the round takes out the same number.
      if (i % 100 == 0) host_->Answer("onBuyItemResponse", {true, "sku"});
    }
    EXPECT_EQ(host_->VersionCode(), 7);
    Drain();
    for (int i = 0; i < calls; i += 100) ASSERT_TRUE(sink_->WaitFor("onBuyItemResponse"));
  };
  // A first round, and a first count (which sets up the VM's management beans).
  round(1000);
  jvm_.GlobalRefs();
  const int globalBefore = jvm_.GlobalRefs();

  constexpr int kCalls = 10000;
  round(kCalls);

  JNIEnv* env = jvm_.env();
  // Shows that the Java side really counted the arguments; otherwise the zero below could mean
  // that nothing was tracked.
  EXPECT_GE(jvm_.CallInt(activity_, "passedArguments", "()I"), kCalls);
  // Every text, array and map the game made is collectable once its call is over.
  EXPECT_EQ(jvm_.CallInt(activity_, "liveArguments", "()I"), 0);
  // A reference kept per call would show as thousands; the VM itself may take one or two of
  // its own meanwhile (compiling the code the calls run through).
  EXPECT_LE(jvm_.GlobalRefs() - globalBefore, 2);
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_FALSE(Logged(log_, "Plug-in call")) << LogText(log_);
}

TEST_F(JniPluginHostJvmTest, AHostThatGoesWhileThePlugInAnswersDropsTheLateAnswersSafely) {
  host_->Call("InitGame", {PluginTextArray{}, PluginTextArray{}, "", "", "", "", "", "", "",
                           PluginCallbackObject{}});
  ASSERT_TRUE(sink_->WaitFor("onSkuDetailsResponse").has_value());
  // Counted while the host still holds its references, so the count afterwards must be lower.
  const int globalBefore = jvm_.GlobalRefs();
  jvm_.CallVoid(activity_, "answerBurst", "(I)V", static_cast<jint>(20000));
  ASSERT_TRUE(sink_->WaitFor("onBuyItemResponse").has_value());  // the burst is under way
  host_.reset();  // waits for the answer in native code, if one is; the rest find no host
  Drain();
  EXPECT_LT(jvm_.GlobalRefs(), globalBefore);  // the host's own references went with it
}

// Stands outside the fixture, whose SetUp demands a host that is present.
TEST(JniPluginHostJvm, WithoutThePlugInsClassesTheHostIsNotPresentAndAnswersAsWithoutIt) {
  TestJvm& jvm = TestJvm::Get();
  ASSERT_NE(jvm.vm(), nullptr);
  const std::size_t from = TestJvm::Output().size();
  Log log{LogLevel::Debug, false};
  {
    jobject activity = jvm.NewActivity();
    JniPluginHost host(log, jvm.vm(), activity, "com.nowhere.NoCallback");
    EXPECT_FALSE(host.Present());
    EXPECT_FALSE(host.CallBool("IsRewardedVideoLoaded"));
    EXPECT_EQ(host.VersionCode(), -1);
    EXPECT_TRUE(Logged(log, "the callback class com.nowhere.NoCallback is not there"));
    // The test's reference goes while the host is still alive, so the host's destructor must not
    // depend on it.
    jvm.env()->DeleteGlobalRef(activity);
  }
  {
    // An "activity" that has none of the plug-in's methods: each call is a warning.
    jobject plain = jvm.NewPlainObject();
    JniPluginHost host(log, jvm.vm(), plain);
    // Presence hangs on the callback class, not on the activity's methods, so a plain object still
    // counts as present.
    EXPECT_TRUE(host.Present());
    EXPECT_FALSE(host.CallBool("IsRewardedVideoLoaded"));
    EXPECT_EQ(host.VersionCode(), -1);
    EXPECT_TRUE(Logged(log, "Plug-in call getPackageManager(): the plug-in has no public method"));
    jvm.env()->DeleteGlobalRef(plain);
  }
  // A failed class or method lookup in JNI leaves an exception pending; carrying on without
  // clearing it would be reported here.
  EXPECT_EQ(TestJvm::JniComplaints(from), std::vector<std::string>{});
}

}  // namespace
}  // namespace engine
