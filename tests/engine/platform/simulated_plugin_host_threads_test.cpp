// The plug-in's thread against the game's: built once under ThreadSanitizer (the "tsan" preset)
// to show that calls, answers, records and state reads share nothing unguarded.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/platform/fake_clock.hpp"
#include "engine/platform/simulated_plugin_host.hpp"
#include "tests/engine/platform/queue_sink.hpp"

namespace engine {
namespace {

using test_support::QueueSink;

// With no delays the answers come while the game's calls are still being made, which is the
// overlap these tests want.
SimulatedPluginSettings Instant() {
  SimulatedPluginSettings s;
  s.adShowSeconds = 0;
  s.purchaseSeconds = 0;
  return s;
}

std::vector<PluginValue> InitArgs() {
  return {PluginTextArray{"coins.99"}, PluginTextArray{}, "", "", "", "", "", "", "",
          PluginCallbackObject{}};
}

// A callback object that, like the game's, asks the plug-in again from the plug-in's thread.
class AskingSink : public QueueSink {
 public:
  void OnPluginCall(std::string_view method, const std::vector<PluginValue>& args) override {
    // Loaded once into a local, so the test thread may clear the pointer between the check and the
    // calls. Asking from inside the callback would deadlock a host that held a plain mutex while
    // delivering.
    if (PluginHost* host = host_.load()) {
      host->CallBool("IsRewardedVideoLoaded");
      host->Calls();
    }
    // Queued only after the questions are done, so a test woken by this answer knows they were
    // asked.
    QueueSink::OnPluginCall(method, args);
  }
  void Attach(PluginHost* host) { host_.store(host); }

 private:
  // Written by the test's thread and read by the plug-in's, hence atomic. The sink does not own
  // the host.
  std::atomic<PluginHost*> host_{nullptr};
};

TEST(SimulatedPluginHostThreads, GameCallsAndPlugInAnswersInterleaveSafely) {
  constexpr int kPurchases = 200;
  Log log(LogLevel::Info, false);
  FakeClock clock;
  auto sink = std::make_shared<AskingSink>();
  {
    SimulatedPluginHost host(log, clock, std::nullopt, Instant());
    sink->Attach(&host);
    host.SetCallback(sink);
    host.Call("InitGame", InitArgs());

    std::atomic<bool> done{false};
    // A third thread that only reads, competing with the game's calls and the plug-in's answers
    // for the same state.
    std::jthread reader([&] {
      while (!done.load()) {
        (void)host.State();
        (void)host.Calls();
        (void)clock.Now();
      }
    });
    for (int i = 0; i < kPurchases; ++i) {
      host.Call("BuyItem", {"coins.99"});
      host.Call("ShowRewardedVideo", {"LevelStart"});
      host.Call("UMEvent", {"Tick", std::to_string(i)});
      clock.Advance(1);
      // Changes the settings ten times in the run, at purchases 0, 20 and so on up to 180, while
      // answers are being produced.
      if (i % 20 == 0) host.Configure(Instant());
    }
    // Each WaitFor takes one answer off the queue, so 200 successes mean that no purchase answer
    // was lost.
    for (int i = 0; i < kPurchases; ++i)
      ASSERT_TRUE(sink->WaitFor("onBuyItemResponse").has_value()) << "purchase " << i;
    ASSERT_TRUE(sink->WaitFor("onInitOver").has_value());
    done = true;
    reader.join();
    // Cleared before the host leaves its scope, because the sink lives on after it.
    sink->Attach(nullptr);
    EXPECT_TRUE(host.CallBool("IsPayUser"));
  }
}

TEST(SimulatedPluginHostThreads, HostsComeAndGoWhileTheirThreadIsBusy) {
  Log log(LogLevel::Info, false);
  FakeClock clock;
  auto sink = std::make_shared<QueueSink>();
  for (int round = 0; round < 50; ++round) {
    SimulatedPluginHost host(log, clock, std::nullopt, Instant());
    host.SetCallback(sink);
    host.Call("InitGame", InitArgs());
    host.Call("ShowInterstitial", {"LevelFinish"});
    host.Answer("onRewardedAdClosed", {true, "Sim"});
    // Odd rounds keep the callback, so the host is destroyed both with and without one set.
    if (round % 2 == 0) host.SetCallback(nullptr);  // while answers may be on their way
  }
  // Nothing about the answers is asserted, as their number depends on timing; the test is that
  // fifty rounds end without a crash, hang or reported race.
  SUCCEED();
}

}  // namespace
}  // namespace engine
