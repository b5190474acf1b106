// The bridge's thread path: the simulated plug-in answers from its own thread while the main
// loop runs frames and reads the price table. Run under ThreadSanitizer (the tsan preset).
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/engine.hpp"
#include "engine/platform/fake_clock.hpp"
#include "engine/platform/platform_services.hpp"
#include "engine/platform/simulated_plugin_host.hpp"
#include "game/platform/android_plugin_callback.hpp"
#include "game/platform/online_price_table.hpp"
#include "game/platform/velzo_ad_position.hpp"
#include "game/platform/velzo_game.hpp"

namespace game {
namespace {

TEST(BridgeThreads, AnswersFromThePlugInThreadReachTheMainLoopWhileItPolls) {
  engine::Log hostLog{engine::LogLevel::Off, false};
  engine::FakeClock clock;
  engine::SimulatedPluginSettings settings;
  settings.adShowSeconds = 0;  // ads close at once, on the plug-in's thread
  settings.purchaseSeconds = 0;
  engine::SimulatedPluginHost host(hostLog, clock, std::nullopt, settings);

  engine::EngineConfig config;
  config.logToStderr = false;
  engine::Engine engine(config);
  auto services = std::make_unique<engine::PlatformServices>();
  services->clock = &clock;
  services->plugin = &host;
  engine.AddModule(std::move(services));

  engine::Template t;
  t.name = "VelzoGame";
  t.build = [](engine::GameObject& root) { root.AddComponent<VelzoGame>(); };
  engine::GameObject& object = engine.Instantiate(t, nullptr, [](engine::GameObject& o) {
    VelzoGame& b = *o.GetComponent<VelzoGame>();
    b.SKUS = {"coins.99", "coins.399"};
    b.isDebug = true;  // the plug-in thread writes to the log too
  });
  VelzoGame& bridge = *object.GetComponent<VelzoGame>();
  ASSERT_TRUE(bridge.IsInitOver());

  constexpr int kRounds = 120;
  int delivered = 0;
  int rewards = 0, interstitials = 0, purchases = 0, exits = 0;
  const auto onAd = [&](int& count) {
    return [&count, &delivered](bool, const std::string&) {
      ++count;
      ++delivered;
    };
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (int round = 0; round < kRounds; ++round) {
    // A price for a new product arrives from the plug-in's thread meanwhile.
    host.Answer("onSkuDetailsResponse",
                {engine::PluginTextArray{"product." + std::to_string(round)},
                 engine::PluginTextArray{"$" + std::to_string(round)}});
    switch (round % 4) {
      case 0:
        bridge.ShowRewardedVideo(VelzoAdPosition::POSITION_FREE_LIFE, onAd(rewards));
        break;
      case 1:
        bridge.ShowInterstitial(VelzoAdPosition::POSITION_LEVEL_FINISH, onAd(interstitials));
        break;
      case 2:
        bridge.BuyItem("coins.399", onAd(purchases));
        break;
      default:
        bridge.ShowExitAd([&] {
          ++exits;
          ++delivered;
        });
        break;
    }
    while (delivered <= round && std::chrono::steady_clock::now() < deadline) {
      engine.Frame(1.0f / 60.0f);
      (void)bridge.OnlinePrices->Find("product." + std::to_string(round));
      (void)bridge.OnlinePrices->Size();
      std::this_thread::yield();
    }
    ASSERT_EQ(delivered, round + 1) << "the plug-in's answer of round " << round << " never came";
  }
  EXPECT_EQ(rewards, kRounds / 4);
  EXPECT_EQ(interstitials, kRounds / 4);
  EXPECT_EQ(purchases, kRounds / 4);
  EXPECT_EQ(exits, kRounds / 4);

  // Every price answer posted has arrived once the plug-in's queue is through; the two coin
  // packs came with start-up.
  while (bridge.OnlinePrices->Size() < kRounds + 2 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  EXPECT_EQ(bridge.OnlinePrices->Size(), static_cast<std::size_t>(kRounds + 2));
  EXPECT_EQ(bridge.OnlinePrices->Find("coins.399"), std::optional<std::string>("US$3.99"));
}

}  // namespace
}  // namespace game
