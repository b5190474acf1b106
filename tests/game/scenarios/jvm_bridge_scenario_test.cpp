// The SDK bridge in the real game with `--sdk jvm`: the plug-in's Java stand-in in a Java VM
// inside the game, reached through JNI as on a phone.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/driver_process.hpp"

namespace {

using testing_support::DriverProcess;
using testing_support::TempDir;
using Json = nlohmann::json;

Json CallBridge(DriverProcess& game, const char* method) {
  const Json answer = game.Ask(
      {{"op", "call"}, {"path", "VelzoGame"}, {"component", "VelzoGame"}, {"method", method}});
  EXPECT_EQ(answer["ok"], true) << answer.dump();
  return answer.value("value", Json());
}

bool LogHas(DriverProcess& game, const std::string& part) {
  const Json lines = game.Ask({{"op", "log"}, {"lines", 200}})["lines"];  // a copy, not a temporary
  for (const Json& line : lines)
    if (line.get<std::string>().find(part) != std::string::npos) return true;
  return false;
}

#if BRAMBLIX_HAVE_JVM

TEST(JvmBridgeScenario, TheJavaStandInIsStartedWithTheTenArgumentsAndAnswersThroughJni) {
  TempDir data;
  DriverProcess game({"--data-dir", data.path(), "--sdk", "jvm"});
  game.Ask({{"op", "step"}, {"frames", 5}});
  const Json calls = game.Ask({{"op", "sdk_calls"}})["calls"];
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0]["method"], "InitGame");
  ASSERT_EQ(calls[0]["args"].size(), 10u) << calls[0].dump();
  EXPECT_EQ(calls[0]["args"][9], (Json{{"$callback", true}}));

  // onInitOver comes back from the stand-in's own thread through the callback natives, in real
  // time: a busy machine may take a few frames more.
  bool initOver = false;
  for (int i = 0; i < 250 && !initOver; ++i) {
    initOver = CallBridge(game, "IsInitOver") == true;
    if (!initOver) {
      game.Ask({{"op", "step"}, {"frames", 1}});
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  EXPECT_TRUE(initOver);
  EXPECT_EQ(CallBridge(game, "GetVersionCode"), 7);  // through the stand-in's package manager
  EXPECT_EQ(CallBridge(game, "IsRewardedVideoLoaded"), true);
  EXPECT_EQ(CallBridge(game, "IsPayUser"), false);
  // An answer the driver has the plug-in send goes through the Java callback object too.
  EXPECT_EQ(game.Ask({{"op", "sdk_answer"},
                      {"method", "onSubsItemStateUpdate"},
                      {"args", {true, 1767225600}}})["ok"],
            true);
  // The answer thread gets a moment to act on it before the log is read.
  for (int i = 0; i < 10; ++i) {
    game.Ask({{"op", "step"}, {"frames", 2}});
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
  EXPECT_FALSE(LogHas(game, "Plug-in call"));
  EXPECT_EQ(game.Finish(), 0);
}

TEST(JvmBridgeScenario, WithoutAJavaVmTheGameSaysSoAndGoesOnWithoutThePlugIn) {
  TempDir data;
  ASSERT_EQ(setenv("BRAMBLIX_LIBJVM", "/nonexistent/libjvm.so", 1), 0);  // the child's only
  DriverProcess game({"--data-dir", data.path(), "--sdk", "jvm"});
  unsetenv("BRAMBLIX_LIBJVM");
  game.Ask({{"op", "step"}, {"frames", 5}});
  EXPECT_TRUE(LogHas(game, "--sdk jvm: no Java VM (libjvm.so) found"));
  EXPECT_EQ(CallBridge(game, "IsInitOver"), false);
  EXPECT_EQ(CallBridge(game, "IsRewardedVideoLoaded"), false);
  EXPECT_EQ(CallBridge(game, "GetVersionCode"), -1);
  EXPECT_EQ(game.Finish(), 0);
}

#else

TEST(JvmBridgeScenario, ABuildWithoutAJdkSaysSoAndGoesOnWithoutThePlugIn) {
  TempDir data;
  DriverProcess game({"--data-dir", data.path(), "--sdk", "jvm"});
  game.Ask({{"op", "step"}, {"frames", 5}});
  EXPECT_TRUE(LogHas(game, "this build has no Java VM support"));
  EXPECT_EQ(CallBridge(game, "IsInitOver"), false);
}

#endif

}  // namespace
