/*
 * Checks the plug-in host used when there is no plug-in, in both directions. Calls from the game
 * are recorded in order and get empty answers; answers scripted by a test go through a queue to
 * another thread, which hands them to the callback sink. Since delivery is asynchronous, tests
 * wait on the sink or the log before they check what arrived.
 */
#include "engine/platform/plugin_host.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/none_plugin_host.hpp"
#include "tests/engine/platform/queue_sink.hpp"

namespace engine {
namespace {

using test_support::QueueSink;

// Looks at the last 100 lines only, so a message pushed out by later ones counts as not logged.
bool Logged(const Log& log, std::string_view part) {
  for (const auto& line : log.LastLines(100))
    if (line.find(part) != std::string::npos) return true;
  return false;
}

class NonePluginHostTest : public ::testing::Test {
 protected:
  // Declared before host_, which takes it by constructor argument: members are built in this order
  // and destroyed in reverse, so the log outlives the host.
  Log log_{LogLevel::Debug, false};
  NonePluginHost host_{log_};
  std::shared_ptr<QueueSink> sink_ = std::make_shared<QueueSink>();
};

TEST_F(NonePluginHostTest, RecordsEveryCallInOrderAndAnswersAsWithoutAPlugIn) {
  host_.Call("UMStartLevel", {"1005"});
  EXPECT_FALSE(host_.CallBool("IsRewardedVideoLoaded"));
  EXPECT_EQ(host_.CallString("FCMRegistrationToken"), std::nullopt);
  host_.Call("UMPay", {0.99, 100.0, 1});
  host_.Call("UMEvent", {"Fail", PluginValue{}});
  // Queries are recorded like plain calls, with an empty argument list when none was given. The
  // numbers keep their kinds: 0.99 and 100.0 are doubles, 1 is an int.
  EXPECT_EQ(host_.Calls(), (std::vector<PluginCallRecord>{
                               {"UMStartLevel", {"1005"}},
                               {"IsRewardedVideoLoaded", {}},
                               {"FCMRegistrationToken", {}},
                               {"UMPay", {0.99, 100.0, 1}},
                               {"UMEvent", {"Fail", PluginValue{}}},
                           }));
  EXPECT_FALSE(host_.Present());
  EXPECT_EQ(host_.VersionCode(), -1);
  host_.ClearCalls();
  EXPECT_TRUE(host_.Calls().empty());
}

TEST_F(NonePluginHostTest, AnswersAreDeliveredFromAnotherThreadInTheOrderGiven) {
  host_.SetCallback(sink_);
  host_.Answer("onRewardedAdClosed", {true, "Sim"});
  host_.AnswerMessage("onBuyItemResponse", "1\tcoins.99");
  host_.Answer("onInitOver", {});
  const auto first = sink_->WaitFor("onRewardedAdClosed");
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->args, (std::vector<PluginValue>{true, "Sim"}));
  EXPECT_NE(first->thread, std::this_thread::get_id());
  const auto message = sink_->WaitFor("onBuyItemResponse");
  ASSERT_TRUE(message.has_value());
  // This flag tells an answer sent as one message from one sent with arguments; the text arrives
  // whole, tab included.
  EXPECT_TRUE(message->message);
  EXPECT_EQ(message->text, "1\tcoins.99");
  ASSERT_TRUE(sink_->WaitFor("onInitOver").has_value());
  EXPECT_EQ(first->thread, message->thread);  // one plug-in thread, not one per answer
  // Answers are the plug-in's doing, not calls the game made.
  EXPECT_TRUE(host_.Calls().empty());
}

TEST_F(NonePluginHostTest, AnAnswerWithNoCallbackObjectIsDroppedWithAWarning) {
  host_.Answer("onInitOver", {});
  // The callback object is looked up when the answer is delivered: wait for that first.
  for (int i = 0; i < 5000 && !Logged(log_, "onInitOver dropped"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  host_.SetCallback(sink_);
  // Answers arrive in the order given, so once the marker is here an earlier onInitOver would be
  // too; an empty sink then shows that it was dropped and not merely late.
  host_.Answer("marker", {});
  ASSERT_TRUE(sink_->WaitFor("marker").has_value());
  EXPECT_TRUE(sink_->Waiting().empty());
  EXPECT_TRUE(Logged(log_, "onInitOver dropped"));
}

TEST_F(NonePluginHostTest, KeepsOnlyTheNewestRecordsOfAVeryLongSession) {
  // The bound is inclusive, which makes one call more than is kept: record "0" falls out, "1"
  // becomes the oldest and the last one carries kKeptCalls itself.
  for (std::size_t i = 0; i <= PluginHost::kKeptCalls; ++i)
    host_.Call("UMEvent", {std::to_string(i)});
  const auto calls = host_.Calls();
  ASSERT_EQ(calls.size(), PluginHost::kKeptCalls);
  EXPECT_EQ(calls.front().args, std::vector<PluginValue>{"1"});
  EXPECT_EQ(calls.back().args, std::vector<PluginValue>{std::to_string(PluginHost::kKeptCalls)});
}

TEST(NonePluginHost, GoesCleanlyWithAnswersStillQueued) {
  Log log(LogLevel::Debug, false);
  auto sink = std::make_shared<QueueSink>();
  {
    // The inner scope destroys the host while the log and the sink live on, so the sink can still
    // be read afterwards.
    NonePluginHost host(log);
    host.SetCallback(sink);
    for (int i = 0; i < 100; ++i) host.Answer("onInitOver", {});
  }
  // Whatever was delivered came before the host went; nothing arrives after.
  const auto delivered = sink->Waiting().size();
  // How many of the 100 answers got through depends on thread timing, so only the upper limit is
  // fixed.
  EXPECT_LE(delivered, 100u);
  EXPECT_EQ(sink->Waiting().size(), delivered);
}

}  // namespace
}  // namespace engine
