// Headless runs with the simulated plug-in are scripts: the plug-in's answers come after a
// number of game frames, so the same script gives the same answers in the same frames however
// busy the machine is.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/driver_process.hpp"

namespace {

using testing_support::DriverProcess;
using testing_support::TempDir;
using Json = nlohmann::json;

// Keeps a few cores of the machine busy while it lives.
class BusyMachine {
 public:
  BusyMachine() {
    const unsigned n = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
    for (unsigned i = 0; i < n; ++i)
      burners_.emplace_back([this] {
        volatile unsigned long spin = 0;
        while (!stop_.load(std::memory_order_relaxed)) spin = spin + 1;
      });
  }
  ~BusyMachine() {
    stop_ = true;
    for (auto& t : burners_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> burners_;
};

Json Ask(DriverProcess& game, const Json& request) {
  Json answer = game.Ask(request);
  EXPECT_EQ(answer["ok"], true) << request.dump() << " -> " << answer.dump();
  return answer;
}

// Into 1-1, then leaving from the pause dialog: the interstitial due on leaving shows, and the
// level is left (a life taken) when the plug-in reports it closed. Answers, frame by frame from
// the leaving tap on, the lives, whether an interstitial is loaded and the scene.
Json LeaveThroughTheInterstitial() {
  TempDir data;
  DriverProcess game({"--data-dir", data.path().string(), "--seed", "3", "--sdk", "simulated",
                      "--clock", "2026-12-22T10:00:00"});
  Ask(game, {{"op", "step"}, {"frames", 5}});
  Ask(game, {{"op", "prefs_delete"}, {"key", "infinited_life_enabled"}});
  Ask(game, {{"op", "prefs_set"}, {"key", "lives_number"}, {"type", "int"}, {"value", 10}});
  Ask(game, {{"op", "load_scene"}, {"name", "Game"}});
  for (int i = 0; i < 36; ++i) {
    const Json state =
        Ask(game, {{"op", "get"}, {"component", "GameManager"}, {"field", "gameState"}});
    if (state["value"] == "Playing") break;
    Ask(game, {{"op", "step"}, {"frames", 10}});
  }
  Ask(game, {{"op", "tap"}, {"path", "Canvas/GameUi/PauseButton"}});
  Ask(game, {{"op", "step"}, {"frames", 5}});
  Ask(game, {{"op", "tap"}, {"path", "Canvas/PauseDialog(Clone)/Frame/LeaveButton"}});
  Ask(game, {{"op", "step"}, {"frames", 5}});
  Ask(game, {{"op", "tap"}, {"path", "Canvas/QuitLevelDialog(Clone)/Frame/AcceptButton"}});

  Json timeline = Json::array();
  for (int i = 0; i < 60; ++i) {
    const Json step = Ask(game, {{"op", "step"}, {"frames", 1}});
    const Json lives =
        Ask(game, {{"op", "prefs_get"}, {"key", "lives_number"}, {"type", "int"}})["value"];
    const Json loaded = Ask(
        game,
        {{"op", "call"}, {"component", "VelzoGame"}, {"method", "IsInterstitialLoaded"}})["value"];
    timeline.push_back({step["frame"], lives, loaded});
  }
  EXPECT_EQ(game.Finish(), 0);
  return timeline;
}

TEST(SimulatedPlugInTimingScenario, TwoRunsOnABusyMachineGetTheSameAnswersInTheSameFrames) {
  BusyMachine busy;
  const Json first = LeaveThroughTheInterstitial();
  const Json second = LeaveThroughTheInterstitial();
  EXPECT_EQ(first, second);

  // The ad was on screen for half a second of game time, then its answer left the level.
  ASSERT_EQ(first.size(), 60u);
  EXPECT_EQ(first.front()[1], 10);
  EXPECT_EQ(first.back()[1], 9);
  EXPECT_EQ(first.back()[2], true) << "the next interstitial loads once the first has closed";
  int answeredAt = -1;
  for (std::size_t i = 0; i < first.size() && answeredAt < 0; ++i)
    if (first[i][1] == 9) answeredAt = static_cast<int>(i);
  EXPECT_GE(answeredAt, 28) << first.dump();
  EXPECT_LE(answeredAt, 32) << first.dump();
}

}  // namespace
